// PNG bytes to and from Image (RGBA8).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/image.h"
#include "platform/services/result.h"

namespace engine {

// Sizes a decoded picture may have. The header is checked against these before any
// pixel memory is allocated, so a tiny file claiming a huge picture costs nothing.
struct PngLimits {
    std::uint32_t max_width = 16384;
    std::uint32_t max_height = 16384;
    std::uint64_t max_pixels = 64ull << 20;  // 64 Mpixels
};

// Decodes any PNG (every colour type and bit depth, interlaced or not) into RGBA8.
// Data that is not a PNG, is truncated or damaged, or exceeds `limits` gives an error.
Result<Image> decode_png(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});

// Encodes an RGBA8 image. The default compression level is low because screenshots are
// encoded during play; 0 stores, 9 compresses hardest.
Result<std::vector<std::uint8_t>> encode_png(const Image& image, int compression_level = 2);

}  // namespace engine

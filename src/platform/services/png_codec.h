// PNG bytes to and from Image (RGBA8).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/image.h"
#include "platform/services/result.h"

namespace engine {

// Sizes a picture may have. The header is checked against these before any pixel memory
// is allocated, so a tiny file claiming a huge picture costs nothing.
struct PngLimits {
    std::uint32_t max_width = 16384;
    std::uint32_t max_height = 16384;
    std::uint64_t max_pixels = 64ull << 20;  // 64 Mpixels
    // Decoded-size budget: a picture of more pixels than this is scaled down while it is
    // decoded, row by row, by the smallest whole factor that brings it within (each output
    // pixel the average of a square of input pixels), so the decoded picture never takes
    // more than 4 bytes a pixel of the budget. 0: no budget, always full size. Interlaced
    // pictures over the budget are refused (their rows arrive in seven passes).
    std::uint64_t budget_pixels = 0;
};

// The whole factor a picture of `width` x `height` is divided by to fit `budget_pixels`
// (1 when it fits or there is no budget).
std::uint32_t png_scale_factor(std::uint32_t width, std::uint32_t height, std::uint64_t budget_pixels);

// Decodes any PNG (every colour type and bit depth, interlaced or not) into RGBA8.
// Data that is not a PNG, is truncated or damaged, or exceeds `limits` gives an error.
Result<Image> decode_png(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});

// Encodes an RGBA8 image. The default compression level is low because screenshots are
// encoded during play; 0 stores, 9 compresses hardest.
Result<std::vector<std::uint8_t>> encode_png(const Image& image, int compression_level = 2);

}  // namespace engine

// libFuzzer target: arbitrary bytes as a gallery picture. Decoding must report errors,
// never crash, and never give a picture beyond the gallery's decoded-size budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gallery/picture_loader.h"
#include "platform/services/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = engine::decode_png(std::span(data, size), gallery_picture_limits());
    if (picture.ok()) {
        const auto& img = picture.value;
        if (img.width <= 0 || img.height <= 0) std::abort();
        if (std::uint64_t(img.width) * std::uint64_t(img.height) > kGalleryBudgetPixels) std::abort();
        if (img.rgba.size() != std::size_t(img.width) * std::size_t(img.height) * 4) std::abort();
    }
    return 0;
}

#include "platform/services/png_codec.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

// libpng reports errors by longjmp to the setjmp point in the function that drives it.
// To keep that well defined in C++, the driving functions below hold no objects with
// destructors of their own: everything lives in a state object owned by the caller, and
// libpng's structures are released by that object's destructor on every path.

namespace engine {
namespace {

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error && error->empty()) *error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}  // warnings do not stop decoding

struct ReadState {
    std::string error;
    std::span<const std::uint8_t> input;
    std::size_t offset = 0;
    Image image;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> row;      // one full-width row, when scaling down
    std::vector<std::uint32_t> sums;    // per output pixel and channel, for the current band
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void read_from_memory(png_structp png, png_bytep out, png_size_t size) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (size > state->input.size() - state->offset) png_error(png, "data is truncated");
    std::memcpy(out, state->input.data() + state->offset, size);
    state->offset += size;
}

bool decode_into(ReadState& s, const PngLimits& limits) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_set_read_fn(s.png, &s, read_from_memory);
    png_set_user_limits(s.png, limits.max_width, limits.max_height);
    png_read_info(s.png, s.info);

    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (width > limits.max_width || height > limits.max_height ||
        std::uint64_t{width} * height > limits.max_pixels) {
        png_error(s.png, "picture is larger than the pixel limit");
    }

    // Normalise every colour type and bit depth to 8-bit RGBA.
    const int colour = png_get_color_type(s.png, s.info);
    png_set_expand(s.png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_scale_16(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(s.png, s.info, PNG_INFO_tRNS)) {
        png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != std::size_t{width} * 4) {
        png_error(s.png, "unexpected row layout after conversion");
    }

    const std::uint32_t f = png_scale_factor(width, height, limits.budget_pixels);
    if (f > 1) {
        if (png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE) {
            png_error(s.png, "interlaced picture is larger than the decoded-size budget");
        }
        // Averages each f x f square of the picture into one pixel, reading one row at a
        // time: memory stays at the output picture plus one row.
        const std::uint32_t out_w = (width + f - 1) / f, out_h = (height + f - 1) / f;
        s.image.width = static_cast<int>(out_w);
        s.image.height = static_cast<int>(out_h);
        s.image.rgba.resize(std::size_t{out_w} * out_h * 4);
        s.row.resize(std::size_t{width} * 4);
        s.sums.assign(std::size_t{out_w} * 4, 0);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(s.png, s.row.data(), nullptr);
            for (png_uint_32 x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c) s.sums[std::size_t{x / f} * 4 + c] += s.row[std::size_t{x} * 4 + c];
            if ((y + 1) % f != 0 && y + 1 != height) continue;
            const std::uint32_t band = y % f + 1;  // rows in this band (the last may be short)
            std::uint8_t* out = s.image.rgba.data() + std::size_t{y / f} * out_w * 4;
            for (std::uint32_t ox = 0; ox < out_w; ++ox) {
                const std::uint32_t cols = std::min(f, width - ox * f);
                const std::uint32_t n = cols * band;
                for (int c = 0; c < 4; ++c) {
                    std::uint32_t& sum = s.sums[std::size_t{ox} * 4 + c];
                    out[std::size_t{ox} * 4 + c] = static_cast<std::uint8_t>((sum + n / 2) / n);
                    sum = 0;
                }
            }
        }
        return true;
    }

    s.image.width = static_cast<int>(width);
    s.image.height = static_cast<int>(height);
    s.image.rgba.resize(std::size_t{width} * height * 4);
    s.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) s.rows[y] = s.image.rgba.data() + std::size_t{y} * width * 4;
    png_read_image(s.png, s.rows.data());
    return true;
}

struct WriteState {
    std::string error;
    std::vector<std::uint8_t> output;
    std::vector<png_bytep> rows;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void write_to_memory(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    bool stored = true;
    try {  // an exception must not unwind through libpng's C frames
        state->output.insert(state->output.end(), data, data + size);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

void flush_nothing(png_structp) {}

bool encode_into(WriteState& s, const Image& image, int level) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_set_write_fn(s.png, &s, write_to_memory, flush_nothing);
    png_set_compression_level(s.png, level);
    // Screenshots are large and compressed cheaply; one cheap filter keeps encoding fast, and
    // "up" suits rendered scenes, whose rows repeat the row above in large flat regions.
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, level <= 3 ? PNG_FILTER_UP : PNG_ALL_FILTERS);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(s.png, s.info);
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The IHDR chunk must come first: length 13, type, width, height. Anything malformed here
// is left for libpng to report.
std::string check_header_size(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    if (bytes.size() < 24 || be32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return {};
    const std::uint32_t width = be32(&bytes[16]);
    const std::uint32_t height = be32(&bytes[20]);
    if (width > limits.max_width || height > limits.max_height ||
        std::uint64_t{width} * height > limits.max_pixels) {
        return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels exceeds the limit of " + std::to_string(limits.max_width) + "x" +
               std::to_string(limits.max_height) + " and " + std::to_string(limits.max_pixels) + " pixels";
    }
    return {};
}

}  // namespace

std::uint32_t png_scale_factor(std::uint32_t width, std::uint32_t height, std::uint64_t budget_pixels) {
    if (budget_pixels == 0) return 1;
    std::uint32_t f = 1;
    while ((std::uint64_t{width} + f - 1) / f * ((std::uint64_t{height} + f - 1) / f) > budget_pixels) ++f;
    return f;
}

Result<Image> decode_png(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    Result<Image> result;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        result.error = "not a PNG file";
        return result;
    }
    // Check the size in the header before libpng reads further, so that a short file
    // claiming a huge picture is refused as too large rather than as truncated.
    if (const std::string too_big = check_header_size(bytes, limits); !too_big.empty()) {
        result.error = "PNG: " + too_big;
        return result;
    }
    ReadState s;
    s.input = bytes;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.error, on_error, on_warning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info) {
        result.error = "PNG: out of memory";
        return result;
    }
    bool decoded = false;
    try {
        decoded = decode_into(s, limits);
    } catch (const std::bad_alloc&) {
        s.error = "out of memory";
    }
    if (!decoded) {
        result.error = "PNG: " + (s.error.empty() ? std::string("decoding failed") : s.error);
        return result;
    }
    result.value = std::move(s.image);
    return result;
}

Result<std::vector<std::uint8_t>> encode_png(const Image& image, int compression_level) {
    Result<std::vector<std::uint8_t>> result;
    if (image.empty() || image.width > 0x7fffffff / 4 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        result.error = "PNG: image size does not match its pixel data";
        return result;
    }
    WriteState s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.error, on_error, on_warning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info) {
        result.error = "PNG: out of memory";
        return result;
    }
    // libpng takes non-const row pointers but does not write through them when encoding.
    s.rows.resize(static_cast<std::size_t>(image.height));
    auto* pixels = const_cast<std::uint8_t*>(image.rgba.data());
    for (std::size_t y = 0; y < s.rows.size(); ++y) s.rows[y] = pixels + y * std::size_t(image.width) * 4;
    s.output.reserve(image.rgba.size() / 4);
    if (!encode_into(s, image, std::clamp(compression_level, 0, 9))) {
        result.error = "PNG: " + (s.error.empty() ? std::string("encoding failed") : s.error);
        return result;
    }
    result.value = std::move(s.output);
    return result;
}

}  // namespace engine

/*
 * Tests the PNG encoder and decoder against each other and against files made without the encoder.
 * Pictures from gradient go through encode and decode and must return unchanged. Layouts the
 * encoder does not write are built by make_png, which drives libpng directly, and header_only
 * assembles bare headers that claim arbitrary sizes. The rest covers refusals, which must carry an
 * error and no pixels, and the decoded-size budget, which shrinks large pictures by a whole
 * factor.
 */
#include "platform/services/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <string>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each channel its own pattern, so swapped channels, rows or columns show up. Values wrap at
// 256: in the 257 x 64 picture the pixel at x = 255, y = 0 has alpha 0 but red 249, so a codec
// that drops the colour of transparent pixels fails the round trip.
Image gradient(int w, int h) {
    Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 7);
            p[1] = std::uint8_t(y * 13);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(255 - x - y);
        }
    return img;
}

// Writes a PNG of any layout with libpng directly, to feed the decoder formats our own
// encoder never produces.
struct PngSpec {
    int width, height, colour, depth;
    // All rows have the same length, each padded to whole bytes; make_png finds that length by
    // dividing by the height.
    Bytes raw;  // packed rows as stored in the file
    std::vector<png_color> palette = {};
    // May be shorter than the palette; entries beyond its end are opaque.
    std::vector<png_byte> palette_alpha = {};
    std::optional<png_color_16> colour_key = {};
    int interlace = PNG_INTERLACE_NONE;
};

// Write callback for libpng: the io pointer is the Bytes object handed to png_set_write_fn, and
// each call adds one more piece to its end.
void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Kept apart from make_png because libpng reports errors by longjmp. The buffers and row pointers
// belong to the caller, so a jump back here skips no destructor of this function and the caller
// can still free the libpng structs.
bool write_png(png_structp png, png_infop info, PngSpec& spec, Bytes& out, std::vector<png_bytep>& rows) {
    // Must come before the calls below, since an error in any of them jumps back to this point and
    // returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colour, spec.interlace,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.palette_alpha.empty())
        png_set_tRNS(png, info, spec.palette_alpha.data(), int(spec.palette_alpha.size()), nullptr);
    // The same chunk type serves both uses: a list of alphas for palette pictures, or the one
    // colour that is transparent for grey and RGB.
    if (spec.colour_key) png_set_tRNS(png, info, nullptr, 0, &*spec.colour_key);
    png_write_info(png, info);
    // Takes full rows even for Adam7, as libpng splits them into the passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

// Takes the spec by value because libpng wants non-const row pointers, which point into this
// copy's raw bytes. An empty result means libpng refused the layout. The height must not be zero,
// as it divides the raw size: 13 x 11 RGBA is 572 bytes, or 52 per row.
Bytes make_png(PngSpec spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(spec.height);
    const std::size_t stride = spec.raw.size() / spec.height;
    for (int y = 0; y < spec.height; ++y) rows[y] = spec.raw.data() + y * stride;
    if (!write_png(png, info, spec, out, rows)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngCodec, RoundTripKeepsEveryPixel) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 5}, {257, 64}}) {
        const Image img = gradient(w, h);
        const auto png = encode_png(img);
        ASSERT_TRUE(png.ok()) << png.error;
        const auto back = decode_png(png.value);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.value.width, w);
        EXPECT_EQ(back.value.height, h);
        EXPECT_EQ(back.value.rgba, img.rgba) << w << "x" << h;
    }
}

TEST(PngCodec, EncodeRefusesImagesWhoseSizeDoesNotMatchTheirPixels) {
    Image wrong = gradient(4, 4);
    // One byte short: 63 instead of the 64 that 4 x 4 pixels need.
    wrong.rgba.pop_back();
    EXPECT_FALSE(encode_png(wrong).ok());
    EXPECT_FALSE(encode_png(Image{}).ok());
}

TEST(PngCodec, DecodesEveryColourTypeAndDepthToRgba8) {
    struct Case {
        const char* name;
        PngSpec spec;
        Bytes expected;  // two pixels, RGBA
    };
    // The 16-bit samples repeat their byte (0x1212) so that rounding down and dropping the low
    // byte both give 0x12. The palette byte 0b01100000 holds index 1, with alpha 128, and index 2,
    // which is past the two listed alphas and so opaque. The colour key 4, 5, 6 turns the second
    // pixel transparent but keeps its colour.
    const Case cases[] = {
        {"grey 1-bit", {2, 1, PNG_COLOR_TYPE_GRAY, 1, {0b10000000}}, {255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey 8-bit", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x40, 0xc0}}, {0x40, 0x40, 0x40, 255, 0xc0, 0xc0, 0xc0, 255}},
        {"grey 16-bit", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x12, 0xfe, 0xfe}},
         {0x12, 0x12, 0x12, 255, 0xfe, 0xfe, 0xfe, 255}},
        {"grey+alpha", {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 20, 30, 40}}, {10, 10, 10, 20, 30, 30, 30, 40}},
        {"rgb 8-bit", {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgba 16-bit", {2, 1, PNG_COLOR_TYPE_RGBA, 16, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"palette 2-bit with alpha",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 2, {0b01100000}, {{0, 0, 0}, {200, 100, 50}, {9, 8, 7}}, {255, 128}},
         {200, 100, 50, 128, 9, 8, 7, 255}},
        {"rgb with colour key",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {}, {}, png_color_16{0, 4, 5, 6, 0}},
         {1, 2, 3, 255, 4, 5, 6, 0}},
    };
    for (const auto& c : cases) {
        const Bytes file = make_png(c.spec);
        ASSERT_FALSE(file.empty()) << c.name;
        const auto img = decode_png(file);
        ASSERT_TRUE(img.ok()) << c.name << ": " << img.error;
        EXPECT_EQ(img.value.width, 2) << c.name;
        EXPECT_EQ(img.value.height, 1) << c.name;
        EXPECT_EQ(img.value.rgba, c.expected) << c.name;
    }
}

TEST(PngCodec, DecodesInterlacedPictures) {
    // Neither side is a multiple of 8, the Adam7 block size, so the passes have incomplete blocks
    // at the right and bottom edges.
    const Image img = gradient(13, 11);
    const Bytes file = make_png({13, 11, PNG_COLOR_TYPE_RGBA, 8, img.rgba, {}, {}, {}, PNG_INTERLACE_ADAM7});
    const auto back = decode_png(file);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.value.rgba, img.rgba);
}

// Appends the highest byte first, the order PNG uses: 100000 becomes 00 01 86 a0.
void put_be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// A signature and a well-formed IHDR chunk (correct CRC) and nothing else.
Bytes header_only(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts only the chunk's data: two sides of 4 bytes and five single bytes.
    put_be32(out, 13);
    const std::size_t type_at = out.size();
    for (char c : std::string("IHDR")) out.push_back(std::uint8_t(c));
    put_be32(out, width);
    put_be32(out, height);
    out.insert(out.end(), {8, PNG_COLOR_TYPE_RGBA, 0, 0, 0});
    // The CRC covers the type and the data but not the length, 17 bytes from type_at. It has to be
    // right, or the decoder could refuse the chunk for its checksum before looking at the size.
    put_be32(out, std::uint32_t(crc32(0, out.data() + type_at, uInt(out.size() - type_at))));
    return out;
}

TEST(PngCodec, RefusesDamagedAndOversizedDataCleanly) {
    const Bytes good = encode_png(gradient(64, 64)).value;
    ASSERT_FALSE(good.empty());
    Bytes flipped = good;
    // XOR with a non-zero value is sure to change each of the 16 bytes, while the signature and
    // header stay intact.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 16; ++i) flipped[i] ^= 0x5a;
    const std::string text = "this is a text file, not a picture";

    // The 20-byte cut ends just after the width. The last two cases separate the limits: 16385 x 1
    // has few pixels but too long a side, while 16384 x 16384 is refused for its total of
    // 268435456.
    struct Case {
        const char* name;
        Bytes data;
        const char* error_part;
    } cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", Bytes(text.begin(), text.end()), "not a PNG"},
        {"signature only", Bytes(good.begin(), good.begin() + 8), "truncated"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20), "truncated"},
        {"cut in the pixels", Bytes(good.begin(), good.begin() + good.size() / 2), "truncated"},
        {"damaged pixels", flipped, "PNG: "},
        {"zero width", header_only(0, 10), "PNG: "},
        {"100000 x 100000", header_only(100000, 100000), "limit"},
        {"wider than allowed", header_only(16385, 1), "limit"},
        {"too many pixels in total", header_only(16384, 16384), "limit"},
    };
    for (const auto& c : cases) {
        const auto img = decode_png(c.data);
        EXPECT_FALSE(img.ok()) << c.name;
        EXPECT_NE(img.error.find(c.error_part), std::string::npos) << c.name << ": " << img.error;
        EXPECT_TRUE(img.value.rgba.empty()) << c.name;
    }
}

TEST(PngCodec, CallerLimitsApply) {
    const Bytes file = encode_png(gradient(10, 10)).value;
    // Limits are inclusive: 10 x 10 is exactly 100 pixels. One pixel less is refused, and so is a
    // side limit of 9 even with pixels to spare.
    EXPECT_TRUE(decode_png(file, {10, 10, 100}).ok());
    EXPECT_FALSE(decode_png(file, {10, 10, 99}).ok());
    EXPECT_FALSE(decode_png(file, {9, 100, 1000}).ok());
}

// Over the decoded-size budget the picture comes out smaller by a whole factor, each pixel
// the rounded average of its square (short squares at the right and bottom edges).
TEST(PngCodec, PicturesOverTheBudgetAreScaledDownWhileDecoding) {
    // 5 x 3, one channel pattern: red = x * 10 + y * 100, others fixed.
    Image img{5, 3, std::vector<std::uint8_t>(5 * 3 * 4)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            auto* p = &img.rgba[(std::size_t(y) * 5 + x) * 4];
            p[0] = std::uint8_t(x * 10 + y * 100);
            p[1] = 7;
            // Blue is set only in the last column, whose squares are short. Dividing their sum by
            // 4 instead of by the pixels present would darken it from 255 to 127.
            p[2] = std::uint8_t(x == 4 ? 255 : 0);
            p[3] = 255;
        }
    const Bytes file = encode_png(img).value;
    PngLimits limits;
    limits.budget_pixels = 6;  // 15 pixels: halved to 3 x 2
    const auto small = decode_png(file, limits);
    ASSERT_TRUE(small.ok()) << small.error;
    ASSERT_EQ(small.value.width, 3);
    ASSERT_EQ(small.value.height, 2);
    auto red = [&](int x, int y) { return int(small.value.rgba[(std::size_t(y) * 3 + x) * 4]); };
    EXPECT_EQ(red(0, 0), 55);   // (0 + 10 + 100 + 110) / 4
    EXPECT_EQ(red(1, 0), 75);   // (20 + 30 + 120 + 130) / 4
    EXPECT_EQ(red(2, 0), 90);   // the last column alone: (40 + 140) / 2
    EXPECT_EQ(red(0, 1), 205);  // the last row alone: (200 + 210) / 2
    EXPECT_EQ(red(2, 1), 240);  // the corner pixel itself
    EXPECT_EQ(small.value.rgba[(1 * 3 + 2) * 4 + 2], 255) << "blue of the last column stays whole";
    EXPECT_EQ(small.value.rgba[1], 7);

    // Exactly the picture's 15 pixels, so the budget is inclusive too.
    limits.budget_pixels = 15;
    EXPECT_EQ(decode_png(file, limits).value.rgba, img.rgba) << "within the budget: full size";

    // Adam7 spreads the picture over several passes. Such a file decodes when it fits the budget,
    // but is refused rather than scaled when it does not.
    const Bytes interlaced = make_png({5, 3, PNG_COLOR_TYPE_RGBA, 8, img.rgba, {}, {}, {}, PNG_INTERLACE_ADAM7});
    EXPECT_TRUE(decode_png(interlaced, limits).ok());
    limits.budget_pixels = 6;
    const auto refused = decode_png(interlaced, limits);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("budget"), std::string::npos) << refused.error;
}

// Scaled sides round up. With a budget of 4194304, 6016 x 3384 halves to 5089536 pixels, still too
// many, and a factor of 3 gives 2006 x 1128, which fits. Likewise 5 x 3 becomes 3 x 2, exactly 6.
// A budget of 0 means no scaling.
TEST(PngCodec, ScaleFactorIsTheSmallestThatFits) {
    const struct {
        std::uint32_t w, h;
        std::uint64_t budget;
        std::uint32_t factor;
    } cases[] = {
        {1280, 800, 4u << 20, 1},  {2560, 1600, 4u << 20, 1}, {3840, 2160, 4u << 20, 2},
        {6016, 3384, 4u << 20, 3}, {7680, 4320, 4u << 20, 3}, {8192, 4096, 4u << 20, 3},
        {5, 3, 6, 2},              {5, 3, 0, 1},              {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(png_scale_factor(c.w, c.h, c.budget), c.factor) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace engine

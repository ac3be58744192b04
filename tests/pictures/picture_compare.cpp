/*
 * Averages frames down, measures how far two of them lie apart pixel by pixel, and lays pictures
 * out on sheets. The count and the red map share one gap and one tolerance, so for images of equal
 * size the pixels counted are the pixels painted red. A sheet is first measured to size its grey
 * ground, then each picture is copied in.
 */
#include "picture_compare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pictures {

engine::Image shrink(const engine::Image& image, int factor) {
    engine::Image out;
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[((static_cast<std::size_t>(y) * factor + dy) * image.width + x * factor + dx) * 4 + c];
                // Adding half the area rounds to nearest: at factor 4 a sum of 1000 gives 1008 /
                // 16 = 63, where plain division gives 62.
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>((sum + area / 2) / area);
            }
    return out;
}

namespace {
// Alpha is left out, and the bytes widen to int before subtracting, so a negative difference does
// not wrap.
int channel_gap(const engine::Image& a, const engine::Image& b, std::size_t pixel) {
    int gap = 0;
    for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(a.rgba[pixel * 4 + c] - b.rgba[pixel * 4 + c]));
    return gap;
}
}  // namespace

Difference compare(const engine::Image& reference, const engine::Image& got) {
    Difference d;
    if (reference.width != got.width || reference.height != got.height) {
        // The counts stay zero, so share() is 0 and only same_size makes within() fail.
        d.same_size = false;
        return d;
    }
    d.pixels = static_cast<long>(got.width) * got.height;
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.pixels); ++i) {
        const int gap = channel_gap(reference, got, i);
        d.largest = std::max(d.largest, gap);
        d.differing += gap > kChannelTolerance;
    }
    return d;
}

engine::Image difference_map(const engine::Image& reference, const engine::Image& got) {
    engine::Image out = got;
    const bool comparable = reference.width == got.width && reference.height == got.height;
    for (std::size_t i = 0; i < out.rgba.size() / 4; ++i) {
        auto* p = &out.rgba[i * 4];
        // Size is tested first, since an index into an image of another size could run past its
        // end.
        if (comparable && channel_gap(reference, got, i) > kChannelTolerance) {
            p[0] = 255, p[1] = 0, p[2] = 0;
        } else {
            // Fading maps 0 to 160 and 255 to 223, so a pixel within tolerance stays pale beside
            // the red.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(160 + p[c] / 4);
        }
        p[3] = 255;
    }
    return out;
}

namespace {
engine::Image ground(int w, int h) {
    engine::Image out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 90)};
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}
// Cuts off what passes the right or bottom edge; x0 and y0 must not be negative, nor x0 exceed the
// width of `into`.
void paste(engine::Image& into, const engine::Image& from, int x0, int y0) {
    for (int y = 0; y < from.height && y0 + y < into.height; ++y)
        std::copy_n(&from.rgba[static_cast<std::size_t>(y) * from.width * 4], static_cast<std::size_t>(std::min(from.width, into.width - x0)) * 4,
                    &into.rgba[(static_cast<std::size_t>(y0 + y) * into.width + x0) * 4]);
}
}  // namespace

engine::Image side_by_side(const std::vector<const engine::Image*>& images, int gap) {
    // Starting at one gap gives a left margin: two 256-wide pictures at gap 8 make 8 + 264 + 264 =
    // 536.
    int w = gap, h = 0;
    for (const auto* i : images) w += i->width + gap, h = std::max(h, i->height);
    engine::Image out = ground(w, h + 2 * gap);
    int x = gap;
    for (const auto* i : images) paste(out, *i, x, gap), x += i->width + gap;
    return out;
}

engine::Image stacked(const std::vector<engine::Image>& images, int gap) {
    int w = 0, h = 0;
    for (const auto& i : images) w = std::max(w, i.width), h += i.height + gap;
    // An empty list still gives a 1x1 picture.
    engine::Image out = ground(std::max(w, 1), std::max(h, 1));
    int y = 0;
    for (const auto& i : images) paste(out, i, 0, y), y += i.height + gap;
    return out;
}

std::filesystem::path references_folder() {
    return std::filesystem::path(NAILSPA_CONTENT_DIR).parent_path() / "tests" / "pictures" / "references";
}

std::filesystem::path output_folder() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("NAILSPA_PICTURES_OUT"); dir && *dir) return dir;
    // Beside the game in the build folder: <build>/src/nailspa -> <build>/pictures.
    return std::filesystem::path(NAILSPA_BINARY).parent_path().parent_path() / "pictures";
}

}  // namespace pictures

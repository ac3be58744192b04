// Frames of the game compared with the reference pictures kept beside this test: both are
// shrunk by kShrink (each pixel the average of a square), then a pixel differs where one of
// its channels is more than kChannelTolerance apart, and a picture differs where more than
// kAllowedShare of its pixels do. Software GL gives the same frame run after run; the
// tolerances let a reference survive a different Mesa build, not a moved or sheared sprite.
#pragma once
#include <filesystem>
#include <string>

#include "platform/core/image.h"

namespace pictures {

inline constexpr int kShrink = 4;
inline constexpr int kChannelTolerance = 24;
inline constexpr double kAllowedShare = 0.004;

// Each output pixel the average of a `factor` x `factor` square; the edges that do not
// fill a whole square are dropped.
engine::Image shrink(const engine::Image& image, int factor);

struct Difference {
    bool same_size = true;
    long differing = 0;  // pixels past the channel tolerance
    long pixels = 0;
    int largest = 0;     // the largest channel difference
    double share() const { return pixels ? static_cast<double>(differing) / pixels : 0; }
    bool within() const { return same_size && share() <= kAllowedShare; }
};
Difference compare(const engine::Image& reference, const engine::Image& got);
// Differing pixels in red over a faded copy of `got`.
engine::Image difference_map(const engine::Image& reference, const engine::Image& got);
// Pictures side by side, top-aligned, on a grey ground, with a gap between them.
engine::Image side_by_side(const std::vector<const engine::Image*>& images, int gap = 8);
// Pictures one above the other, left-aligned.
engine::Image stacked(const std::vector<engine::Image>& images, int gap = 8);

// Where references are kept, and where a failed comparison leaves its pictures.
std::filesystem::path references_folder();
std::filesystem::path output_folder();

}  // namespace pictures

/*
 * Maps ease names to curve functions through one compile-time table. Most families supply just an
 * in curve, and templates derive the out and in-out forms from it. Lookup scans the table and
 * hands back a plain function pointer, which callers can keep because nothing here has state. The
 * name list is generated from the same table, so the two cannot disagree.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float linear(float t) { return t; }

// A damped oscillation that settles on 1: about 9% overshoot at t = 0.4, a small dip at
// t = 0.8, exactly 1 at t = 1 (cos(2.5 pi) = 0), so no end correction is needed.
float spring(float t) { return 1.0f - std::exp(-6.0f * t) * std::cos(2.5f * kPi * t); }

// Out curves are built from the in curves by reflection; in-out joins the two halves.
template <EaseFn In>
float out_of(float t) { return 1.0f - In(1.0f - t); }

template <EaseFn In>
float in_out_of(float t) {
    // Each half runs the in curve at double speed and half height, the second half mirrored. For
    // in_quad at t = 0.75: 1 - 0.5 * 0.5 * 0.5 = 0.875.
    return t < 0.5f ? 0.5f * In(2.0f * t) : 1.0f - 0.5f * In(2.0f - 2.0f * t);
}

float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_quart(float t) { return t * t * t * t; }
float in_quint(float t) { return t * t * t * t * t; }
float in_sine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
// The bare formula gives 2^-10, about 0.001, at t = 0; the test makes the start exactly 0.
float in_expo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// The max keeps the square root's argument from going negative when t lies outside -1..1.
float in_circ(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }

float in_back(float t) {
    constexpr float s = 1.70158f;  // the usual 10% undershoot
    // Dips below zero before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. At t
    // = 1 the s terms cancel and leave 1.
    return t * t * ((s + 1.0f) * t - s);
}

// Both ends are pinned because the formula misses 0 at t = 0 (about -0.0005) and reaches 1 at t =
// 1 just within float rounding.
float in_elastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

// Four pieces of one parabola, each shifted so that it meets its neighbour at height 1. The first
// ends at t = 1/2.75, where 7.5625 / 2.75^2 = 1; the second starts there at 7.5625 * (0.5/2.75)^2
// + 0.75 = 1. Changing one constant alone breaks these joins.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float in_bounce(float t) { return 1.0f - out_bounce(1.0f - t); }

struct Named {
    std::string_view name;
    EaseFn fn;
};

// A new curve needs just an entry here; the lookup and the name list both follow from it.
constexpr std::array kEases{
    Named{"linear", linear},
    Named{"spring", spring},
    Named{"easeInQuad", in_quad},       Named{"easeOutQuad", out_of<in_quad>},
    Named{"easeInOutQuad", in_out_of<in_quad>},
    Named{"easeInCubic", in_cubic},     Named{"easeOutCubic", out_of<in_cubic>},
    Named{"easeInOutCubic", in_out_of<in_cubic>},
    Named{"easeInQuart", in_quart},     Named{"easeOutQuart", out_of<in_quart>},
    Named{"easeInOutQuart", in_out_of<in_quart>},
    Named{"easeInQuint", in_quint},     Named{"easeOutQuint", out_of<in_quint>},
    Named{"easeInOutQuint", in_out_of<in_quint>},
    Named{"easeInSine", in_sine},       Named{"easeOutSine", out_of<in_sine>},
    Named{"easeInOutSine", in_out_of<in_sine>},
    Named{"easeInExpo", in_expo},       Named{"easeOutExpo", out_of<in_expo>},
    Named{"easeInOutExpo", in_out_of<in_expo>},
    Named{"easeInCirc", in_circ},       Named{"easeOutCirc", out_of<in_circ>},
    Named{"easeInOutCirc", in_out_of<in_circ>},
    Named{"easeInBack", in_back},       Named{"easeOutBack", out_of<in_back>},
    Named{"easeInOutBack", in_out_of<in_back>},
    Named{"easeInElastic", in_elastic}, Named{"easeOutElastic", out_of<in_elastic>},
    Named{"easeInOutElastic", in_out_of<in_elastic>},
    Named{"easeInBounce", in_bounce},   Named{"easeOutBounce", out_bounce},
    Named{"easeInOutBounce", in_out_of<in_bounce>},
};

constexpr auto kNames = [] {
    std::array<std::string_view, kEases.size()> names{};
    for (std::size_t i = 0; i < kEases.size(); ++i) names[i] = kEases[i].name;
    return names;
}();

}  // namespace

// The match is exact and case-sensitive, so "easeinquad" returns linear with known set to false.
EaseLookup find_ease(std::string_view name) {
    for (const Named& e : kEases)
        if (e.name == name) return {e.fn, true};
    return {linear, false};
}

std::span<const std::string_view> ease_names() { return kNames; }

}  // namespace engine

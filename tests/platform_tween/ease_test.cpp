/*
 * Checks the easing curves that find_ease looks up by name. A lookup gives back a function and a
 * flag telling whether the name was known, and the function can be called either way. The tests
 * cover the end points of each listed curve, exact values at chosen points, and which curves may
 * rise above 1 on the way.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (std::string_view name : ease_names()) {
        SCOPED_TRACE(std::string(name));
        EaseLookup e = find_ease(name);
        ASSERT_TRUE(e.known);
        EXPECT_NEAR(e.fn(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(e.fn(1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, NamesTheGameUsesAndTheFamiliesAreAllThere) {
    // linear and spring, three bounces, and nine families with an in, an out and an in-out form:
    // 32 in all. More names may be added without breaking this.
    EXPECT_GE(ease_names().size(), 2u + 3u + 9u * 3u);
    for (const char* name : {"linear", "spring", "easeInBounce", "easeOutBounce", "easeInOutBounce",
                             "easeInQuad", "easeOutCubic", "easeInOutQuart", "easeInQuint",
                             "easeOutSine", "easeInOutExpo", "easeInCirc", "easeOutBack",
                             "easeInOutElastic"})
        EXPECT_TRUE(find_ease(name).known) << name;
}

TEST(Ease, UnknownNameFallsBackToLinearAndSaysSo) {
    EaseLookup e = find_ease("EaseInBounce");  // names are case-sensitive
    EXPECT_FALSE(e.known);
    EXPECT_FLOAT_EQ(e.fn(0.3f), 0.3f);
}

struct Sample {
    const char* name;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseValues, MatchesTheCurve) {
    const Sample& s = GetParam();
    EXPECT_NEAR(find_ease(s.name).fn(s.t), s.expected, 1e-4f);
}

// An in curve mirrors its out curve: easeOutBounce gives 0.765625 at 0.5, so easeInBounce gives 1
// - 0.765625 = 0.234375. easeInOutCubic has a point in each half, 4 * 0.25^3 = 0.0625 and 1 -
// 0.0625 = 0.9375, since each half has its own formula. easeInBack is below zero here because it
// first pulls back.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(Sample{"linear", 0.3f, 0.3f}, Sample{"easeInQuad", 0.5f, 0.25f},
                      Sample{"easeOutQuad", 0.5f, 0.75f}, Sample{"easeInOutCubic", 0.25f, 0.0625f},
                      Sample{"easeInOutCubic", 0.75f, 0.9375f}, Sample{"easeInSine", 0.5f, 0.29289f},
                      Sample{"easeOutExpo", 0.5f, 0.96875f}, Sample{"easeOutBounce", 0.5f, 0.765625f},
                      Sample{"easeInBounce", 0.5f, 0.234375f}, Sample{"easeInOutBounce", 0.5f, 0.5f},
                      Sample{"easeInBack", 0.5f, -0.0876975f}));

TEST(Ease, OvershootingCurvesOvershoot) {
    // Highest value over 101 evenly spaced points. Counting in whole numbers makes the last point
    // exactly 1. As the curves end at 1, a peak near 1 proves nothing, so the limits below ask for
    // clearly more.
    auto peak = [](std::string_view name) {
        float best = 0;
        for (int i = 0; i <= 100; ++i) best = std::max(best, find_ease(name).fn(i / 100.0f));
        return best;
    };
    EXPECT_GT(peak("spring"), 1.05f);
    EXPECT_LT(peak("spring"), 1.2f);  // a friendly settle, not a wild swing
    EXPECT_GT(peak("easeOutBack"), 1.05f);
    EXPECT_GT(peak("easeOutElastic"), 1.1f);
    EXPECT_LE(peak("easeOutBounce"), 1.0f + 1e-5f);  // bounces stay inside
}

}  // namespace
}  // namespace engine

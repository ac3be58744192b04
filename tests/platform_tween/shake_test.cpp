/*
 * Steps camera shakers at 60 frames a second and judges them by the offsets that update() returns.
 * A shaker is built from a seed, given one or more shake_once() requests, then advanced frame by
 * frame. Several cases run shakers side by side: equal seeds and equal call orders give them the
 * same noise, so any difference comes from the one setting under test. Limits are written in terms
 * of the shaker's own constants, so they follow a change of those constants.
 */
#include "platform/tween/shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

std::vector<ShakeOffset> record(CameraShaker& shaker, int frames) {
    std::vector<ShakeOffset> out;
    for (int i = 0; i < frames; ++i) out.push_back(shaker.update(kDt));
    return out;
}

TEST(CameraShake, FadesInAndOutThenReturnsExactlyToRest) {
    CameraShaker shaker(3);
    // Fade-in 0.1 s plus fade-out 1.0 s is 1.1 s, or 66 frames of 1/60 s, so the recording spans
    // the whole shake.
    shaker.shake_once(4, 4, 0.1f, 1.0f);
    float peak_pos = 0, peak_roll = 0;
    for (const ShakeOffset& o : record(shaker, 66)) {  // 1.1 s
        peak_pos = std::max({peak_pos, std::abs(o.position.x), std::abs(o.position.y)});
        peak_roll = std::max(peak_roll, std::abs(o.roll_deg));
    }
    // Within the documented reach of magnitude 4, and clearly visible.
    EXPECT_LE(peak_pos, 4 * CameraShaker::kUnitsPerMagnitude);
    EXPECT_LE(peak_roll, 4 * CameraShaker::kDegreesPerMagnitude);
    EXPECT_GT(peak_pos, 0.3f * 4 * CameraShaker::kUnitsPerMagnitude);
    EXPECT_GT(peak_roll, 0.3f * 4 * CameraShaker::kDegreesPerMagnitude);

    // Frame 67 lies at about 1.117 s, past the end, so rest can be compared exactly and not within
    // a tolerance.
    ShakeOffset after = shaker.update(kDt);
    EXPECT_FALSE(shaker.shaking());
    EXPECT_EQ(after.position, (Vec2{0, 0}));
    EXPECT_EQ(after.roll_deg, 0.0f);
}

TEST(CameraShake, StartsFromRestAndMovesSmoothly) {
    CameraShaker shaker(5);
    // The 0.5 s fade-in lasts 30 frames, so the first frame is only 1/30 of the way in and must
    // stay under 5% of the reach.
    shaker.shake_once(4, 4, 0.5f, 1.0f);
    std::vector<ShakeOffset> frames = record(shaker, 90);
    const float reach = 4 * CameraShaker::kUnitsPerMagnitude;
    EXPECT_LT(std::abs(frames[0].position.x), 0.05f * reach);  // faded in from nothing
    for (std::size_t i = 1; i < frames.size(); ++i)
        ASSERT_LT(std::abs(frames[i].position.x - frames[i - 1].position.x), 0.4f * reach)
            << "jump at frame " << i;
}

TEST(CameraShake, OverlappingShakesSum) {
    // Same seed, so each shaker draws the same noise for its first and second shake; a
    // zero magnitude silences one of them without changing the draws.
    CameraShaker both(9), first(9), second(9);
    both.shake_once(4, 4, 0.1f, 1.0f);
    both.shake_once(2, 10, 0.0f, 0.5f);
    first.shake_once(4, 4, 0.1f, 1.0f);
    first.shake_once(0, 10, 0.0f, 0.5f);
    second.shake_once(0, 4, 0.1f, 1.0f);
    second.shake_once(2, 10, 0.0f, 0.5f);
    // 70 frames outlast both shakes: the sum is checked while they overlap, after the shorter one
    // ends at 0.5 s, and at rest after 1.1 s.
    for (int i = 0; i < 70; ++i) {
        ShakeOffset s = both.update(kDt), a = first.update(kDt), b = second.update(kDt);
        ASSERT_NEAR(s.position.x, a.position.x + b.position.x, 1e-6f) << i;
        ASSERT_NEAR(s.position.y, a.position.y + b.position.y, 1e-6f) << i;
        ASSERT_NEAR(s.roll_deg, a.roll_deg + b.roll_deg, 1e-5f) << i;
    }
}

TEST(CameraShake, SeedDecidesTheMotion) {
    CameraShaker a(42), b(42), c(43);
    for (CameraShaker* s : {&a, &b, &c}) s->shake_once(4, 4, 0.1f, 1.0f);
    // One differing frame is enough, since two seeds may happen to agree on a single frame.
    bool differs = false;
    for (int i = 0; i < 30; ++i) {
        ShakeOffset oa = a.update(kDt), ob = b.update(kDt), oc = c.update(kDt);
        ASSERT_EQ(oa.position, ob.position);
        ASSERT_EQ(oa.roll_deg, ob.roll_deg);
        differs |= oa.position != oc.position;
    }
    EXPECT_TRUE(differs);
}

// Calm mode moves the camera by a share of the same shake, frame by frame.
TEST(CameraShake, CalmShakesLess) {
    CameraShaker normal(7), calm(7);
    calm.set_calm(true);
    normal.shake_once(4, 10, 0.1f, 0.5f);
    calm.shake_once(4, 10, 0.1f, 0.5f);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        const ShakeOffset a = normal.update(1.0f / 60), b = calm.update(1.0f / 60);
        EXPECT_NEAR(b.position.x, a.position.x * CameraShaker::kCalmShare, 1e-6f);
        EXPECT_NEAR(b.roll_deg, a.roll_deg * CameraShaker::kCalmShare, 1e-5f);
        most = std::max(most, std::abs(a.position.x));
    }
    // Guards against an empty pass: two motionless shakers would satisfy every comparison above,
    // as 0 times the share is still 0.
    EXPECT_GT(most, 0.01f);
}

}  // namespace
}  // namespace engine

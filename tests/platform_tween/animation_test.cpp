/*
 * Checks how keyframes become a pose and how a player moves through a clip. sample works from a
 * clip and a time alone, while AnimationPlayer keeps its own time: update advances it and returns
 * the pose there. A one-shot clip stops at its length and a looping one wraps round. Most expected
 * numbers come from the keys in wave_clip, so changing a key there changes the results wanted
 * below.
 */
#include "platform/tween/animation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A wave: moves right and back, turns, blinks its tint and swaps sprites half-way.
std::shared_ptr<const AnimationClip> wave_clip(bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wave";
    clip->length = 2;
    clip->loop = loop;
    clip->position = {{0, {0, 0, 0}}, {1, {4, 2, 0}}, {2, {0, 0, 0}}};
    // These keys start after 0 and end before the clip's length of 2, so both ends of the track
    // have a stretch where the nearest key's value is held.
    clip->rotation = {{0.5f, 0}, {1.5f, 90}};
    clip->color = {{0, {1, 1, 1, 1}}, {2, {1, 0, 0, 0}}};
    clip->sprite = {{0, "hand_open"}, {1, "hand_closed"}};
    return clip;
}

// One moment of the wave clip and the pose expected at it.
struct At {
    float time;
    Vec3 position;
    float rotation;
    const char* sprite;
};

class AnimationSample : public ::testing::TestWithParam<At> {};

TEST_P(AnimationSample, InterpolatesBetweenKeysAndHoldsOutside) {
    const At& at = GetParam();
    AnimationPose pose = sample(*wave_clip(false), at.time);
    // A track's value may be absent, so this must stop the test before the values are
    // dereferenced.
    ASSERT_TRUE(pose.position && pose.rotation_deg && pose.sprite);
    EXPECT_NEAR(pose.position->x, at.position.x, 1e-5f);
    EXPECT_NEAR(pose.position->y, at.position.y, 1e-5f);
    EXPECT_NEAR(*pose.rotation_deg, at.rotation, 1e-4f);
    EXPECT_EQ(*pose.sprite, at.sprite);
}

// At 0.999 the position is 0.999 of the way to {4, 2, 0}, so x is 3.996, and the rotation is
// (0.999 - 0.5) * 90 = 44.91. The sprite is not blended and is still the first one.
INSTANTIATE_TEST_SUITE_P(Wave, AnimationSample,
                         ::testing::Values(At{0.0f, {0, 0, 0}, 0, "hand_open"},
                                           At{0.25f, {1, 0.5f, 0}, 0, "hand_open"},  // before the first rotation key
                                           At{0.999f, {3.996f, 1.998f, 0}, 44.91f, "hand_open"},
                                           At{1.0f, {4, 2, 0}, 45, "hand_closed"},   // step swaps on its key
                                           At{1.5f, {2, 1, 0}, 90, "hand_closed"},
                                           At{5.0f, {0, 0, 0}, 90, "hand_closed"}));  // clamped to the end

TEST(Animation, TracksAClipLacksAreLeftEmpty) {
    AnimationClip clip;
    clip.scale = {{0, {1, 1, 1}}, {1, {2, 2, 1}}};
    AnimationPose pose = sample(clip, 0.5f);
    ASSERT_TRUE(pose.scale);
    EXPECT_EQ(*pose.scale, (Vec3{1.5f, 1.5f, 1}));
    EXPECT_FALSE(pose.position || pose.rotation_deg || pose.color || pose.sprite);
}

TEST(AnimationPlayer, OneShotStopsOnItsLastFrame) {
    AnimationPlayer anim(wave_clip(false));
    anim.update(1.5f);
    EXPECT_TRUE(anim.playing());
    // 1.5 + 1.0 passes the length of 2, so the time stops at exactly 2 and the pose is that of the
    // last keys.
    AnimationPose end = anim.update(1.0f);
    EXPECT_FALSE(anim.playing());
    EXPECT_EQ(anim.time(), 2.0f);
    ASSERT_TRUE(end.color);
    EXPECT_EQ(*end.color, (Color{1, 0, 0, 0}));
    anim.update(1.0f);  // stays put
    EXPECT_EQ(anim.time(), 2.0f);
}

TEST(AnimationPlayer, LoopingClipWrapsAndRestartsWithPlay) {
    AnimationPlayer anim(wave_clip(true));
    // 2.5 wraps to 0.5 in a clip of length 2; half-way to the key at 1, x is 2.
    AnimationPose pose = anim.update(2.5f);
    EXPECT_TRUE(anim.playing());
    EXPECT_NEAR(anim.time(), 0.5f, 1e-5f);
    EXPECT_NEAR(pose.position->x, 2.0f, 1e-4f);

    anim.play(nullptr, 1.0f);  // same clip, from one second in
    // Updating by 0 reads the pose without moving on, so x is the 4 of the key at one second.
    EXPECT_NEAR(anim.update(0).position->x, 4.0f, 1e-5f);
}

TEST(AnimationPlayer, WithoutAClipDoesNothing) {
    AnimationPlayer anim;
    anim.play();
    EXPECT_FALSE(anim.playing());
    AnimationPose pose = anim.update(1);
    EXPECT_FALSE(pose.position || pose.sprite);
}

}  // namespace
}  // namespace engine

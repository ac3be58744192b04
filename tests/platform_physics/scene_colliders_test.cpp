// Colliders on scene objects: boxes follow the whole transform chain and their own fields,
// contacts reach every component of both objects, and bodies fall under gravity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "support/harness.h"

using engine::Vec3;
using testing_support::TestGame;

// Logs every trigger contact of its object as "<object> touched <other>".
class Touches : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<Touches>&) {}
    void on_trigger_enter(engine::BoxCollider& other) override {
        log(game_object().name() + " touched " + other.game_object().name());
    }
};
ENGINE_COMPONENT(Touches)

namespace {

// A small probe at (0, 2); a box two units right of its holder, which starts at the origin.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Probe", "position": [0, 2, 0], "components": [
      { "type": "BoxCollider", "size": [0.2, 0.2, 0.2], "is_trigger": true }, { "type": "Touches" } ] },
  { "name": "Holder", "children": [
      { "name": "Box", "position": [2, 0, 0], "components": [
          { "type": "BoxCollider", "size": [1, 1, 0.2], "is_trigger": true }, { "type": "Touches" }, { "type": "Touches" } ] } ] },
  { "name": "Falling", "position": [-5, 0, 0], "components": [ { "type": "BoxCollider", "size": [0.5, 0.5, 0.2] }, { "type": "Rigidbody" } ] },
  { "name": "Resting", "position": [5, 0, 0], "components": [ { "type": "BoxCollider", "size": [0.5, 0.5, 0.2] } ] }
] })";

class SceneColliders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.load_json(kScene));
        g.frames(1);
        seen = g.world().log().lines().size();
    }
    // Contact lines logged since the last call.
    std::vector<std::string> touches() {
        const auto& lines = g.world().log().lines();
        std::vector<std::string> out;
        for (std::size_t i = seen; i < lines.size(); ++i)
            if (lines[i].find(" touched ") != std::string::npos) out.push_back(lines[i]);
        seen = lines.size();
        return out;
    }
    engine::GameObject& holder() { return *g.find("Holder"); }
    engine::BoxCollider& box() { return *g.find("Box")->get_component<engine::BoxCollider>(); }
    TestGame g;
    std::size_t seen = 0;
};

// One entry: each of the two components on the box hears of it, and so does the probe.
const std::vector<std::string> kEntry = {"Probe touched Box", "Box touched Probe", "Box touched Probe"};

TEST_F(SceneColliders, BoxFollowsItsParentsTurnAndMove) {
    EXPECT_TRUE(touches().empty());
    holder().set_local_euler({0, 0, 90});  // the box swings up onto the probe
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
    g.frames(2);
    EXPECT_TRUE(touches().empty());  // still overlapping: no new entry
    holder().set_local_euler({0, 0, 0});
    g.frames(1);
    EXPECT_TRUE(touches().empty());
    holder().set_local_position({-2, 2, 0});  // the box lands on the probe again
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
}

TEST_F(SceneColliders, BoxFollowsItsParentsScaleAndItsOwnSize) {
    // Squeezed towards the holder and stretched upwards: a thin box reaching the probe.
    holder().set_local_scale({0.05f, 5, 1});
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
    holder().set_local_scale({1, 1, 1});
    g.frames(1);
    box().size = {5, 5, 0.2f};  // now reaches up over the probe
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
    box().size = {1, 1, 0.2f};
    g.frames(1);
    box().center = {-2, 2, 0};
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
}

TEST_F(SceneColliders, DisablingEndsTheContactAndEnablingWhileOverlappingBeginsAnother) {
    holder().set_local_position({-2, 2, 0});
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
    box().set_enabled(false);
    g.frames(1);
    box().set_enabled(true);
    g.frames(1);
    EXPECT_EQ(touches(), kEntry);
    // Moved away while disabled, enabled there: nothing between is touched.
    box().set_enabled(false);
    holder().set_local_position({0, 0, 0});
    g.frames(1);
    box().set_enabled(true);
    g.frames(1);
    holder().set_local_position({0, 0.001f, 0});
    g.frames(1);
    EXPECT_TRUE(touches().empty());
}

TEST_F(SceneColliders, ABodyFallsUnderGravityAndOthersStay) {
    g.seconds(0.5);
    const Vec3 p = g.find("Falling")->world_position();
    EXPECT_EQ(p.x, -5);
    // About g t^2 / 2 after half a second, give or take a frame of the step.
    EXPECT_LT(p.y, -1.0f);
    EXPECT_GT(p.y, -1.5f);
    const float before = p.y;
    g.frames(1);
    EXPECT_LT(g.find("Falling")->world_position().y, before);  // keeps falling with nothing else moving
    EXPECT_EQ(g.find("Resting")->world_position(), (Vec3{5, 0, 0}));
}

}  // namespace

// Scene objects, components, routines and delayed calls on the deterministic clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/colliders.h"
#include "platform/core/world.h"
#include "support/harness.h"

using namespace engine;
using testing_support::TestGame;

// Records its lifecycle calls into the log.
class Recorder : public Component {
    ENGINE_COMPONENT_BODY()
public:
    std::int32_t hits = 0;
    static void describe(Describe<Recorder>& d) {
        d.field("hits", &Recorder::hits).op("hit", &Recorder::hit).op("add", &Recorder::add).op("waiting", &Recorder::waiting)
            .op("add_later", &Recorder::add_later);
    }
    void awake() override { log(game_object().name() + " awake"); }
    void on_enable() override { log(game_object().name() + " enable"); }
    void start() override { log(game_object().name() + " start"); }
    void update() override { if (world().time().frame_count <= 2) log(game_object().name() + " update"); }
    void on_disable() override { log(game_object().name() + " disable"); }
    void on_destroy() override { log(game_object().name() + " destroy"); }
    void on_pointer_down() override { log(game_object().name() + " down"); }
    void on_pointer_up() override { log(game_object().name() + " up"); }
    void hit() { ++hits; }
    void add(std::int32_t n) { hits += n; }
    Routine waiting() {
        log("wait begins");
        co_await wait_seconds(0.5);
        log("half a second");
        co_await next_frame();
        log("next frame");
    }
    Routine add_later(std::int32_t n) {
        co_await wait_seconds(0.5);
        hits += n;
    }
};
ENGINE_COMPONENT(Recorder)

// Starts a routine of its own from its per-frame step once half a second has passed.
class LateStarter : public Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(Describe<LateStarter>&) {}
    void update() override {
        if (started_ || world().time().time < 0.5) return;
        started_ = true;
        start_routine(own());
    }
    Routine own() {
        log("own routine begins");
        co_await next_frame();
    }

private:
    bool started_ = false;
};
ENGINE_COMPONENT(LateStarter)

// Destroys "B" when it is destroyed itself; restarts its routines from inside one.
class Chain : public Component {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(Describe<Chain>& d) { d.op("restart", &Chain::restart); }
    void on_destroy() override {
        if (auto* b = world().find("B")) world().destroy(*b);
    }
    void restart() { start_routine(first()); }
    Routine first() {
        co_await next_frame();
        stop_all_routines();
        start_routine(second());
        log("first goes on to its end");
    }
    Routine second() {
        log("second begins");
        co_await next_frame();
        log("second ends");
    }
};
ENGINE_COMPONENT(Chain)

// Holds references into its own group and out of it.
class Pointer : public Component {
    ENGINE_COMPONENT_BODY()
public:
    Ref<GameObject> inner, outer;
    Ref<Recorder> helper;
    std::vector<Ref<GameObject>> list;
    static void describe(Describe<Pointer>& d) {
        d.field("inner", &Pointer::inner).field("outer", &Pointer::outer).field("helper", &Pointer::helper).field("list", &Pointer::list);
    }
};
ENGINE_COMPONENT(Pointer)

namespace {
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "A", "components": [ { "type": "Recorder" }, { "type": "BoxCollider", "size": [1, 1, 0.2] } ] },
  { "name": "Hidden", "active": false, "components": [ { "type": "Recorder" } ] }
] })";

std::vector<std::string> lines_with(World& w, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : w.log().lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}
}  // namespace

TEST(Lifecycle, CallsComeInOrderAndInactiveObjectsWait) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    g.frames(2);
    EXPECT_EQ(lines_with(g.world(), "A "), (std::vector<std::string>{"A awake", "A enable", "A start", "A update", "A update"}));
    EXPECT_TRUE(lines_with(g.world(), "Hidden").empty());
    g.world().find_with_tag("Untagged");
    auto* hidden = g.world().find_with_tag("Untagged").back();
    hidden->set_active(true);
    EXPECT_EQ(lines_with(g.world(), "Hidden"), (std::vector<std::string>{"Hidden awake", "Hidden enable"}));
    GameObject* a = g.find("A");
    g.world().destroy(*a);
    EXPECT_EQ(g.find("A"), nullptr);  // gone from look-ups at once
    g.frames(1);
    EXPECT_EQ(lines_with(g.world(), "A ").back(), "A destroy");
}

TEST(Lifecycle, FindByNameSeesOnlyActiveObjectsAndTagsFindAll) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    EXPECT_NE(g.find("A"), nullptr);
    EXPECT_EQ(g.find("Hidden"), nullptr);
    EXPECT_EQ(g.find("a"), nullptr);  // names are exact
    g.find("A")->set_tag("Destroy");
    EXPECT_EQ(g.world().find_with_tag("Destroy").size(), 1u);
    g.find("A")->set_name("B");
    EXPECT_EQ(g.find("A"), nullptr);
    EXPECT_NE(g.find("B"), nullptr);
}

TEST(Lifecycle, RoutinesWaitGameTimeAndStopWithTheirObject) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    auto* rec = g.find("A")->get_component<Recorder>();
    g.find("A")->send_action("waiting");
    EXPECT_TRUE(g.world().log().contains("wait begins"));  // runs at once to its first wait
    g.seconds(0.45);
    EXPECT_FALSE(g.world().log().contains("half a second"));
    while (!g.world().log().contains("half a second")) g.frames(1);
    EXPECT_NEAR(g.world().time().time, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(g.world().log().contains("next frame"));
    g.frames(1);
    EXPECT_TRUE(g.world().log().contains("next frame"));

    // A routine of a destroyed object never runs again.
    g.world().log().clear();
    rec->start_routine(rec->waiting());
    g.world().destroy(*g.find("A"));
    g.seconds(1);
    EXPECT_FALSE(g.world().log().contains("half a second"));
}

// Starting a routine runs it to its first wait and leaves other components' routines to
// their turn in the frame, even when their wait is over.
TEST(Lifecycle, StartingARoutineDoesNotResumeOthersEarly) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "A", "components": [ { "type": "Recorder" } ] },
      { "name": "B", "components": [ { "type": "LateStarter" } ] }
    ] })"));
    g.find("A")->send_action("waiting");
    g.seconds(0.6);
    const auto& lines = g.world().log().lines();
    const auto own = std::find(lines.begin(), lines.end(), "own routine begins");
    const auto half = std::find(lines.begin(), lines.end(), "half a second");
    ASSERT_NE(own, lines.end());
    ASSERT_NE(half, lines.end());
    EXPECT_LT(own, half) << "the other routine ran inside the per-frame step";
}

// An object destroyed from another's on_destroy goes through its own destroy step, and a
// routine started right after stopping all of them runs.
TEST(Lifecycle, DestroyFromOnDestroyAndStartAfterStopBothHappen) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "D", "components": [ { "type": "Chain" } ] },
      { "name": "B", "components": [ { "type": "Recorder" } ] },
      { "name": "R", "components": [ { "type": "Chain" } ] }
    ] })"));
    g.find("R")->send_action("restart");
    g.frames(3);
    EXPECT_EQ(g.log_count("second begins"), 1);
    EXPECT_EQ(g.log_count("second ends"), 1);
    EXPECT_EQ(g.log_count("first goes on to its end"), 1);  // stopping does not cut the running one short

    g.world().destroy(*g.find("D"));
    g.frames(2);
    EXPECT_EQ(g.log_count("B destroy"), 1);
    EXPECT_EQ(g.find("B"), nullptr);
    g.frames(2);  // the world goes on without touching what is gone
}

TEST(Lifecycle, DelayedCallsRunOnceEachAndNotAfterDestroy) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    auto* rec = g.find("A")->get_component<Recorder>();
    rec->invoke("hit", 0.2f);
    rec->invoke("hit", 0.4f);
    g.seconds(0.3);
    EXPECT_EQ(rec->hits, 1);
    g.seconds(1);
    EXPECT_EQ(rec->hits, 2);
    rec->invoke("hit", 0.2f);
    g.world().destroy(*g.find("A"));
    g.seconds(0.5);  // nothing runs on a destroyed component (and nothing crashes)
}

TEST(Lifecycle, SendActionRunsNamedOperationsAndIgnoresUnknownOnes) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    GameObject* a = g.find("A");
    a->send_action("add", 3);
    a->send_action("hit");
    a->send_action("no_such_operation");
    a->send_action("hit", 5);  // "hit" takes no number: ignored
    EXPECT_EQ(a->get_component<Recorder>()->hits, 4);
}

// A routine that takes a number is sent like any numbered operation and runs as a routine.
TEST(Lifecycle, ARoutineTakingANumberGetsItsNumberAndWaits) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    GameObject* a = g.find("A");
    auto* rec = a->get_component<Recorder>();
    a->send_action("add_later", 7);
    a->send_action("add_later");  // it needs its number: not run
    EXPECT_EQ(rec->hits, 0);
    g.seconds(0.6);
    EXPECT_EQ(rec->hits, 7);
}

TEST(Lifecycle, ComponentRemovedDuringPressGetsNoRelease) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    g.frames(1);
    g.press(0, 0);
    EXPECT_TRUE(g.world().log().contains("A down"));
    g.lift();
    EXPECT_TRUE(g.world().log().contains("A up"));
    g.world().log().clear();
    g.press(0.2f, 0.2f);
    auto* rec = g.find("A")->get_component<Recorder>();
    g.find("A")->remove_component(*rec);
    g.lift();
    EXPECT_FALSE(g.world().log().contains("A up"));
}

TEST(Lifecycle, SingleModeLoadKeepsPersistentObjectsAndCopiesKeepWorldPosition) {
    TestGame g;
    ASSERT_TRUE(g.load_json(kScene));
    GameObject& keep = g.world().create_object("Keeper");
    g.world().dont_destroy_on_load(keep);
    GameObject& parent = g.world().create_object("Parent");
    parent.set_local_position({2, 1, 0});
    parent.set_local_scale({2, 2, 1});
    GameObject* copy = g.world().instantiate(*g.find("A"), &parent, Vec3{1, -1, 0});
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_NEAR(copy->world_position().x, 1, 1e-5);
    EXPECT_NEAR(copy->world_position().y, -1, 1e-5);
    EXPECT_NEAR(copy->local_position().x, -0.5, 1e-5);
    ASSERT_TRUE(g.load_json(kScene, "Other"));
    EXPECT_NE(g.find("Keeper"), nullptr);
    EXPECT_EQ(g.find("Parent"), nullptr);
    EXPECT_EQ(g.world().scene_name(), "Other");
}

// A copied group works on its own: references into the group go to the copy's objects,
// references out of it stay where they were.
TEST(Lifecycle, ACopiedGroupsReferencesIntoItselfMoveToTheCopy) {
    TestGame g;
    ASSERT_TRUE(g.load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Out" },
      { "name": "Group", "components": [ { "type": "Pointer", "inner": "Group/In", "outer": "Out",
                                           "helper": "Group/In", "list": ["Group/In", "Out"] } ],
        "children": [ { "name": "In", "components": [ { "type": "Recorder" } ] } ] }
    ] })"));
    GameObject* copy = g.world().instantiate(*g.find("Group"), nullptr);
    ASSERT_NE(copy, nullptr);
    GameObject* copy_in = copy->find_child("In");
    ASSERT_NE(copy_in, nullptr);
    auto* p = copy->get_component<Pointer>();
    EXPECT_EQ(p->inner.get(), copy_in);
    EXPECT_EQ(p->helper.get(), copy_in->get_component<Recorder>());
    EXPECT_EQ(p->outer.get(), g.find("Out"));
    ASSERT_EQ(p->list.size(), 2u);
    EXPECT_EQ(p->list[0].get(), copy_in);
    EXPECT_EQ(p->list[1].get(), g.find("Out"));
    // The original is untouched.
    auto* o = g.find("Group")->get_component<Pointer>();
    EXPECT_EQ(o->inner.get(), g.find("Group")->find_child("In"));
}

// A long session's log keeps only its recent lines in memory; the sink sees every one.
TEST(Lifecycle, TheLogKeepsRecentLinesAndPassesEveryLineOn) {
    DebugLog log;
    std::size_t sunk = 0;
    log.set_sink([&](std::string_view) { ++sunk; });
    const std::size_t n = DebugLog::kKept * 2 + 7;
    for (std::size_t i = 0; i < n; ++i) log.write("line " + std::to_string(i));
    EXPECT_EQ(sunk, n);
    EXPECT_LE(log.lines().size(), DebugLog::kKept);
    EXPECT_GE(log.lines().size(), DebugLog::kKept / 2);
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(n - 1));
    EXPECT_TRUE(log.contains("line " + std::to_string(n - 2)));
}

// A file name with a newline or an escape sequence must not split a line or reach a
// terminal as a control code; the sink gets the same escaped line the log keeps.
TEST(Lifecycle, ControlCharactersInALogLineAreEscaped) {
    DebugLog log;
    std::vector<std::string> sunk;
    log.set_sink([&](std::string_view l) { sunk.emplace_back(l); });
    const struct {
        std::string in, out;
    } cases[] = {
        {"Screenshot\nFake line.png", "Screenshot\\nFake line.png"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0bell\a esc\x1b[2J del\x7f", 22), "nul\\x00bell\\x07 esc\\x1b[2J del\\x7f"},
        {"plain \\ text, ünïcødé ✨", "plain \\ text, ünïcødé ✨"},
    };
    for (const auto& c : cases) {
        log.write(c.in);
        EXPECT_EQ(log.lines().back(), c.out);
        EXPECT_EQ(sunk.back(), c.out);
    }
}

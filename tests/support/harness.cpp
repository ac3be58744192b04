/*
 * Drives a headless game session by queuing scripted pointer events and stepping frames, so game
 * time moves only when a helper runs frames. Single inputs are stamped with the current game time
 * and followed by one frame; the child gestures are built from these and add pauses. Presses and
 * moves first pass a check against the window. Failed checks go through one function that counts
 * them and fails the test without throwing, so callers must look at the returned bool to stop
 * early.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "platform/core/colliders.h"
#include "platform/render/viewport.h"

namespace testing_support {

namespace fs = std::filesystem;

// The random number keeps the folders of test runs apart. Deleting the folder is left to the
// caller; for a game's own folder the destructor does it.
fs::path make_temp_dir(const std::string& tag) {
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() / ("nailspa-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

TestGame::TestGame(app::Options o) {
    data_dir_ = make_temp_dir("data");
    o.headless = true;
    // A data_dir given by the caller is kept, and the destructor then leaves that folder alone: it
    // removes only data_dir_, which is created either way.
    if (o.data_dir.empty()) o.data_dir = data_dir_.string();
    session_ = std::make_unique<app::GameSession>(o);
}

TestGame::~TestGame() {
    // The session goes first, so that nothing of it still uses the folder when it is deleted. The
    // error_code overload keeps a failed deletion from throwing out of the destructor.
    session_.reset();
    std::error_code ec;
    fs::remove_all(data_dir_, ec);
}

bool TestGame::load(const std::string& scene) { return world().load_scene_now(scene); }

bool TestGame::load_json(const std::string& text, const std::string& name) {
    return world().load_scene_json(name, "test:" + name, text);
}

bool TestGame::load_with_ads(const std::string& scene, double title_seconds) {
    if (!load("TitleScene")) return false;
    seconds(title_seconds);
    return load(scene);
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame();
}

void TestGame::seconds(double s) {
    // The tiny tolerance keeps rounding in the summed frame times from costing an extra frame when
    // the clock lands just short of the target.
    const double end = world().time().time + s - 1e-9;
    while (world().time().time < end) session_->frame();
}

namespace {
engine::ScriptedEvent at_now(engine::World& w, engine::ScriptedEvent::Kind k, float x, float y) {
    return {k, w.time().time, {x, y}, 0};
}
}  // namespace

bool TestGame::expect(bool ok, const std::string& what) {
    if (ok) return true;
    ++failed_steps_;
    ADD_FAILURE() << what << " (in " << world().scene_name() << " at " << world().time().time << " s)";
    return false;
}

bool TestGame::wait_until(double limit, const std::function<bool()>& ready, const std::string& what) {
    const double end = world().time().time + limit;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that comes true on the last frame still counts.
    while (!ready()) {
        if (world().time().time >= end) return expect(false, "waited " + std::to_string(limit) + " s in vain: " + what);
        frames(1);
    }
    return true;
}

bool TestGame::on_screen(engine::Vec2 p) {
    const float w = float(backend().width()), h = float(backend().height());
    const engine::Camera* cam = world().main_camera();
    // World points map to pixels through the main camera's view, or a default view when the scene
    // has no camera. Points exactly on the edge count as inside.
    const engine::Vec2 px = engine::Viewport::fit(cam ? cam->view() : engine::CameraView{}, w, h).world_to_screen(p);
    return px.x >= 0 && px.y >= 0 && px.x <= w && px.y <= h;
}

bool TestGame::reachable(engine::Vec2 p, const char* what) {
    if (on_screen(p)) return true;
    // Only a move with the finger down gets this exception, so a press outside fails even while an
    // OffScreenDrag lives.
    if (held_ && off_screen_drags_ > 0 && std::string_view(what) == "move") return true;
    std::string under;
    const engine::Vec2 px = world().world_to_screen({p.x, p.y, 0});
    // Only the first hit is named, to make the failure message easier to trace; it has no effect
    // on the result.
    for (const auto& hit : world().raycast(px, 1e6f)) {
        under = " over \"" + hit.collider->game_object().name() + "\"";
        break;
    }
    expect(false, std::string("a ") + what + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                      ") is outside the window" + under);
    return false;
}

void TestGame::press(float x, float y) {
    if (reachable({x, y}, "press")) {
        backend().add_events({at_now(world(), engine::ScriptedEvent::Down, x, y)});
        held_ = true;
    }
    // The frame runs even when the press was refused, so the timing of a gesture stays the same.
    frames(1);
}

void TestGame::move(float x, float y) {
    if (reachable({x, y}, "move")) backend().add_events({at_now(world(), engine::ScriptedEvent::Move, x, y)});
    frames(1);
}

void TestGame::lift() {
    // An Up carries no meaningful position and skips the window check, so a finger dragged off
    // screen can still be lifted.
    backend().add_events({at_now(world(), engine::ScriptedEvent::Up, 0, 0)});
    held_ = false;
    frames(1);
}

void TestGame::escape() {
    backend().add_events({at_now(world(), engine::ScriptedEvent::Escape, 0, 0)});
    frames(1);
}

void TestGame::child_tap(float x, float y) {
    press(x, y);
    seconds(0.1);
    lift();
    seconds(0.2);
}

namespace {
// Moves the held finger from `from` to `to` at `speed`, one move event a frame.
void glide(TestGame& g, engine::Vec2 from, engine::Vec2 to, float speed) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Before any frame has run the delta may be zero, which would make the division below
    // meaningless; a sixtieth of a second stands in.
    const float dt = g.world().time().delta_time > 0 ? g.world().time().delta_time : 1.0f / 60;
    // Rounding up keeps the finger at or below `speed`: 0.25 units at speed 6 and 1/60 s a frame
    // is 2.5 frames, so 3 moves. Equal points still give one move.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (speed * dt))));
    for (int i = 1; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        g.move(from.x + dx * u, from.y + dy * u);
    }
}
}  // namespace

void TestGame::child_drag(const std::vector<engine::Vec2>& points, float speed) {
    if (points.empty()) return;
    press(points[0].x, points[0].y);
    seconds(0.1);
    for (std::size_t i = 1; i < points.size(); ++i) glide(*this, points[i - 1], points[i], speed);
    seconds(0.1);
    lift();
    seconds(0.2);
}

void TestGame::child_rub(engine::Vec2 a, engine::Vec2 b, int strokes, float speed) {
    press(a.x, a.y);
    seconds(0.1);
    for (int i = 0; i < strokes; ++i) {
        glide(*this, a, b, speed);
        glide(*this, b, a, speed);
    }
    lift();
    seconds(0.2);
}

engine::Vec2 TestGame::where(const std::string& name) {
    engine::GameObject* o = find(name);
    // EXPECT_NE does not end the test, so the null check below is needed, and the caller carries
    // on with the origin.
    EXPECT_NE(o, nullptr) << "no active object \"" << name << "\"";
    if (!o) return {0, 0};
    const engine::Vec3 p = o->world_position();
    return {p.x, p.y};
}

int TestGame::log_count(const std::string& line) {
    int n = 0;
    for (auto& l : world().log().lines()) n += l == line;
    return n;
}

::testing::AssertionResult through_loading_to(TestGame& g, int number, const std::string& scene, double seconds) {
    if (g.world().scene_name() != "LoadingScene")
        return ::testing::AssertionFailure() << "the loading screen does not show; the scene is " << g.world().scene_name();
    // Checked before time runs, while the number still tells where this loading screen leads.
    if (LoadingScene::SceneNumber != number)
        return ::testing::AssertionFailure() << "the loading screen leads to scene number " << LoadingScene::SceneNumber
                                             << ", not " << number;
    g.seconds(seconds);
    if (g.world().scene_name() != scene)
        return ::testing::AssertionFailure() << scene << " does not follow the loading screen; the scene is "
                                             << g.world().scene_name();
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support

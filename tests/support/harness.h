// A headless game for tests: real content (or a scene given as JSON), a temporary data
// folder, the deterministic clock, and helpers to press, drag, lift and step frames.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/core/math.h"

namespace testing_support {

std::filesystem::path make_temp_dir(const std::string& tag);

class TestGame {
public:
    // Options may set anything; headless and a fresh data folder are forced.
    explicit TestGame(app::Options options = {});
    ~TestGame();

    engine::World& world() { return session_->world(); }
    engine::HeadlessBackend& backend() { return *session_->headless(); }
    app::GameSession& session() { return *session_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    // Loads a scene from content by name, or from JSON text.
    bool load(const std::string& scene);
    bool load_json(const std::string& json_text, const std::string& name = "TestScene");
    // Loads the title screen first, where the ad object comes to life and stays as at a real
    // start, runs it for `title_seconds`, then loads `scene`.
    bool load_with_ads(const std::string& scene, double title_seconds = 0.5);

    void frames(int n = 1);
    // ---- a play's steps, each checked as it is played. Every check that fails, every wait
    // that runs out and every refused press counts as a failed step and fails the test.
    // True if `ok`; otherwise fails the test with `what`.
    bool expect(bool ok, const std::string& what);
    // Runs frames until `ready` holds, at most `limit` seconds of game time; fails the test
    // with `what` if it never does.
    bool wait_until(double limit, const std::function<bool()>& ready, const std::string& what);
    // Failed steps so far: a play compares it before and after to tell whether every step it
    // played completed.
    int failed_steps() const { return failed_steps_; }
    // Whether a world point lies inside the window, where a finger can touch.
    bool on_screen(engine::Vec2 p);
    // Runs frames for at least `seconds` of game time.
    void seconds(double s);
    // Pointer at a world point: press (one frame), move (one frame), lift (one frame).
    // A press or move outside the window fails the test and is not delivered, as a screen
    // never reports a touch beyond its edge; a held finger may leave only under an
    // OffScreenDrag.
    void press(float x, float y);
    void move(float x, float y);
    void lift();
    void tap(float x, float y) { press(x, y); lift(); }

    // ---- input as a child gives it: every event goes through the backend's input, and
    // finger movements take time (no teleports).
    // A child's tap: down, held for about a tenth of a second, up; then a short pause.
    void child_tap(float x, float y);
    // Presses at the first point, moves through the others at `speed` world units a
    // second (one move event a frame), and lifts at the last one.
    void child_drag(const std::vector<engine::Vec2>& points, float speed = 6.0f);
    // Back and forth strokes between two points, `strokes` times, finger held throughout.
    void child_rub(engine::Vec2 a, engine::Vec2 b, int strokes, float speed = 6.0f);
    // The world position of the active object of this name (fails the test if none).
    engine::Vec2 where(const std::string& name);
    void escape();
    // Number of log lines equal to `line`.
    int log_count(const std::string& line);
    engine::GameObject* find(const std::string& name) { return world().find(name); }

private:
    friend class OffScreenDrag;
    // Fails the test for an input point outside the window; true if it may be delivered.
    bool reachable(engine::Vec2 p, const char* what);
    std::filesystem::path data_dir_;
    std::unique_ptr<app::GameSession> session_;
    int failed_steps_ = 0;
    int off_screen_drags_ = 0;
    bool held_ = false;
};

// While one lives, a finger held down may be dragged beyond the window's edge (a mouse
// leaving the window with the button held), for tests of exactly that. Presses still must
// land inside the window.
class OffScreenDrag {
public:
    explicit OffScreenDrag(TestGame& g) : g_(g) { ++g_.off_screen_drags_; }
    ~OffScreenDrag() { --g_.off_screen_drags_; }
    OffScreenDrag(const OffScreenDrag&) = delete;
    OffScreenDrag& operator=(const OffScreenDrag&) = delete;

private:
    TestGame& g_;
};

// The loading screen shows, on its way to the chain's scene `number`, and `scene` follows
// once it has run for `seconds`.
::testing::AssertionResult through_loading_to(TestGame& g, int number, const std::string& scene, double seconds = 5.2);

}  // namespace testing_support

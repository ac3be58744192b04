// What a newcomer meets on the first start: a wrong scene name, no display, a first scene
// that cannot load, and the log and seed of a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/app.h"
#include "app/scripted_backend.h"
#include "env_override.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

bool have_display() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A content folder with one scene that cannot be read.
fs::path broken_content(const fs::path& dir) {
    fs::create_directories(dir / "content" / "scenes");
    std::ofstream(dir / "content" / "scenes" / "Broken.json") << "{ \"objects\": [ { \"name\": ";
    return dir / "content";
}

TEST(FirstRun, AWrongSceneNameListsTheScenesAndFails) {
    app::Options o;
    o.scene = "HandSpa";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run(o), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'HandSpa'"), std::string::npos) << err;
    for (const char* scene : {"TitleScene", "MainScene", "HandSpaScene", "RoomDecorationSCene"})
        EXPECT_NE(err.find(scene), std::string::npos) << scene;
    EXPECT_EQ(err.find("see the log"), std::string::npos) << err;
}

TEST(FirstRun, WithoutADisplayAWindowedRunSaysWhatToDoAndFails) {
    EnvOverride display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt), driver("SDL_VIDEODRIVER", std::nullopt);
    app::Options o;
    o.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run(o), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("xvfb-run"), std::string::npos) << err;
}

TEST(FirstRun, AFirstSceneThatCannotLoadFailsWithItsErrors) {
    const auto dir = testing_support::make_temp_dir("first-scene");
    for (const bool headless : {true, false}) {
        if (!headless && !have_display()) continue;  // the window needs a display (tools/test gives one)
        app::Options o;
        o.headless = headless;
        o.content_dir = broken_content(dir).string();
        o.data_dir = (dir / "data").string();
        o.scene = "Broken";
        o.frames = 3;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::run(o), 1) << (headless ? "headless" : "window");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("'Broken' could not be loaded"), std::string::npos) << err;
        EXPECT_NE(err.find("Broken.json"), std::string::npos) << err;  // the content error itself
    }
    fs::remove_all(dir);
}

// A program the game starts must not inherit its log (an opener, for one).
TEST(FirstRun, TheLogIsClosedOnExec) {
    const auto dir = testing_support::make_temp_dir("log");
    app::Options o;
    o.headless = true;
    o.data_dir = (dir / "data").string();
    o.log_path = (dir / "log.txt").string();
    app::GameSession s(o);
    int log_fd = -1;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(e.path(), ec) == fs::path(o.log_path)) log_fd = std::stoi(e.path().filename().string());
    }
    ASSERT_GE(log_fd, 0);
    EXPECT_TRUE(::fcntl(log_fd, F_GETFD) & FD_CLOEXEC);
    fs::remove_all(dir);
}

TEST(FirstRun, HeadlessRunsKeepAFixedSeedAndWindowsTakeTheClock) {
    app::Options headless;
    headless.headless = true;
    EXPECT_EQ(testing_support::TestGame(headless).session().seed(), 12345u);
    headless.seed = 7;
    EXPECT_EQ(testing_support::TestGame(headless).session().seed(), 7u);
    if (!have_display()) return;
    const auto dir = testing_support::make_temp_dir("seed");
    app::Options window;
    window.data_dir = dir.string();
    const unsigned first = app::GameSession(window).seed();
    const unsigned second = app::GameSession(window).seed();
    EXPECT_NE(first, second);
    window.seed = 7;
    EXPECT_EQ(app::GameSession(window).seed(), 7u);
    fs::remove_all(dir);
}

// A script drives any backend at its game time: here the headless one stands in for the
// window, with no script of its own.
TEST(ScriptedBackend, LaysTheScriptOverTheInnerBackendsInput) {
    std::vector<engine::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(engine::parse_input_script("0.05 down 10 20\n0.05 up\n0.1 key escape\n0.2 down 1 2\n0.2 move 3 4\n0.3 up\n",
                                           events, error));
    app::ScriptedBackend b(std::make_unique<engine::HeadlessBackend>(60), events);
    struct Seen {
        bool down, up, escape;
        float x;
    };
    std::vector<Seen> frames;
    engine::InputState in;
    for (int i = 0; i < 24; ++i) {
        b.poll(in);
        b.advance_time();
        frames.push_back({in.pointer_down, in.pointer_up, in.escape_held, in.pointer.x});
    }
    // Frame k shows at (k + 1) / 60 s: a click in frame 2, Escape held in frame 5 only, a
    // press moved in its own frame 11 and lifted in frame 17; nothing else.
    for (int k = 0; k < 24; ++k) {
        const Seen& f = frames[std::size_t(k)];
        EXPECT_EQ(f.down, k == 2 || k == 11) << k;
        EXPECT_EQ(f.up, k == 2 || k == 17) << k;
        EXPECT_EQ(f.escape, k == 5) << k;
    }
    EXPECT_FLOAT_EQ(frames[2].x, 10);
    EXPECT_FLOAT_EQ(frames[11].x, 3);
}

// Touches in a window's script come as a touch screen gives them, over the window's own
// input: two fingers down, the first lifted while the second holds on. The second goes on
// as a held touch, and the pointer that the first drove is let go.
TEST(ScriptedBackend, PlaysFingersAndTheSecondHoldsOnWhenTheFirstLifts) {
    using E = engine::ScriptedEvent;
    app::ScriptedBackend b(std::make_unique<engine::HeadlessBackend>(60),
                           {{E::TouchBegin, 0.05, {100, 200}, 0}, {E::TouchBegin, 0.05, {900, 200}, 1},
                            {E::TouchEnd, 0.2, {}, 0}, {E::TouchEnd, 0.4, {}, 1}});
    engine::InputState in;
    auto phase_of = [&](int finger) -> std::optional<engine::TouchPhase> {
        for (const auto& t : in.touches)
            if (t.finger_id == finger) return t.phase;
        return std::nullopt;
    };
    bool both_began = false, first_lifted_alone = false, second_held_after = false;
    for (int k = 0; k < 30; ++k) {
        b.poll(in);
        b.advance_time();
        if (phase_of(0) == engine::TouchPhase::Began && phase_of(1) == engine::TouchPhase::Began)
            both_began = in.pointer_down && in.pointer.x == 100 && in.multi_touch;
        if (phase_of(0) == engine::TouchPhase::Ended)
            first_lifted_alone = in.pointer_up && phase_of(1) == engine::TouchPhase::Stationary;
        if (!phase_of(0) && phase_of(1) == engine::TouchPhase::Stationary) second_held_after = !in.pointer_held;
    }
    EXPECT_TRUE(both_began) << "both fingers land in one frame; the first drives the pointer";
    EXPECT_TRUE(first_lifted_alone) << "the first lifts, the pointer with it, the second stays";
    EXPECT_TRUE(second_held_after) << "the second holds on alone";
    EXPECT_TRUE(in.touches.empty() || phase_of(1) == engine::TouchPhase::Ended);
}

}  // namespace

// The headless runner as scripts use it: what it was asked to write is written, and
// anything it could not write makes the run fail with a message instead of passing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/desktop_services.h"
#include "backends/headless/headless_backend.h"
#include "support/harness.h"

namespace {

app::Options headless_run(const std::filesystem::path& dir) {
    app::Options o;
    o.headless = true;
    o.frames = 3;
    o.data_dir = (dir / "data").string();
    o.scene = "LoadingScene";
    return o;
}

TEST(HeadlessRun, WritesWhatItIsAskedForAndFailsOnWhatItCannotWrite) {
    const auto dir = testing_support::make_temp_dir("run");
    const std::string nowhere = (dir / "no_such_folder" / "x").string();
    {
        app::Options o = headless_run(dir);
        o.log_path = (dir / "log.txt").string();
        o.dump_path = (dir / "dump.json").string();
        o.captures = {{0, (dir / "frame.png").string()}};
        EXPECT_EQ(app::run(o), 0);
        EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));  // three frames log nothing yet
        for (const char* f : {"dump.json", "frame.png"}) EXPECT_GT(std::filesystem::file_size(dir / f), 0u) << f;
    }
    struct Case {
        const char* what;
        void (*set)(app::Options&, const std::string&);
    };
    const Case cases[] = {
        {"log", [](app::Options& o, const std::string& p) { o.log_path = p; }},
        {"dump", [](app::Options& o, const std::string& p) { o.dump_path = p; }},
        {"capture", [](app::Options& o, const std::string& p) { o.captures = {{0, p}}; }},
        {"capture after the end", [](app::Options& o, const std::string&) { o.captures = {{99, "late.png"}}; }},
    };
    for (const Case& c : cases) {
        app::Options o = headless_run(dir);
        c.set(o, nowhere);
        EXPECT_NE(app::run(o), 0) << c.what;
    }
    std::filesystem::remove_all(dir);
}

TEST(InputScript, ReadsEventsInTimeOrderAndRefusesLinesItCannotRead) {
    std::vector<engine::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(engine::parse_input_script("# a tap\n0.6 up\n\n0.5 down 1 -2\n0.7 key escape  # back\n", events, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, engine::ScriptedEvent::Down);
    EXPECT_FLOAT_EQ(events[0].world.x, 1);
    EXPECT_FLOAT_EQ(events[0].world.y, -2);
    EXPECT_EQ(events[1].kind, engine::ScriptedEvent::Up);
    EXPECT_EQ(events[2].kind, engine::ScriptedEvent::Escape);

    const std::pair<const char*, const char*> bad[] = {
        {"1 up extra", "line 1: unexpected \"extra\""},
        {"0 up\n-1 up", "line 2: the time must be 0 or more"},
        {"1 down 2", "needs X Y"},
        {"soon up", "expected a time"},
        {"1", "expected an event"},
        {"1 jump", "unknown event \"jump\""},
        {"1 key space", "only \"key escape\""},
    };
    for (auto [text, expect] : bad) {
        events.clear();
        EXPECT_FALSE(engine::parse_input_script(text, events, error)) << text;
        EXPECT_NE(error.find(expect), std::string::npos) << text << ": " << error;
    }
}

// Two pictures saved to one path (two screenshots in one second) each report back. The
// writer starts with the first save: polling and finishing before it are harmless.
TEST(DesktopServicesSaves, EverySaveToTheSamePathGetsItsCompletion) {
    const auto dir = testing_support::make_temp_dir("saves");
    engine::DesktopServices services(dir, {});
    services.poll();
    services.finish_writes();
    engine::Image img{4, 4, std::vector<std::uint8_t>(64, 200)};
    int done = 0;
    for (int i = 0; i < 2; ++i) services.save_png_async(img, (dir / "same.png").string(), [&](bool ok) { done += ok; });
    services.finish_writes();
    services.poll();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "same.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace

// The headless runner as scripts use it: what it was asked to write is written, and
// anything it could not write makes the run fail with a message instead of passing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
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

}  // namespace

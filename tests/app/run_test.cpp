// The headless runner as scripts use it: what it was asked to write is written, and
// anything it could not write makes the run fail with a message instead of passing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/desktop_services.h"
#include "backends/headless/headless_backend.h"
#include "platform/services/png_codec.h"
#include "support/harness.h"
#include "support/play_nailart.h"

namespace {

void write_bytes(const std::filesystem::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
        {"input", [](app::Options& o, const std::string& p) { o.input_path = p; }},
    };
    for (const Case& c : cases) {
        app::Options o = headless_run(dir);
        c.set(o, nowhere);
        EXPECT_NE(app::run(o), 0) << c.what;
    }
    // An endless input is refused at the limit, not read for ever.
    app::Options endless = headless_run(dir);
    endless.input_path = "/dev/zero";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::run(endless), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/dev/zero: larger than the limit"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A path named on the command line is written only where nothing is or a regular file is:
// a FIFO, folder, link or device there is refused with a message and left as it was.
TEST(HeadlessRun, NeverWritesOverWhatIsNotARegularFile) {
    const auto dir = testing_support::make_temp_dir("run");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    write_bytes(dir / "target.png", "not to be touched");
    std::filesystem::create_symlink(dir / "target.png", dir / "link.png");
    const std::pair<std::string, const char*> places[] = {
        {(dir / "fifo").string(), "is a FIFO"},
        {(dir / "folder").string(), "is a folder"},
        {(dir / "link.png").string(), "is a symbolic link"},
        {"/dev/full", "is a device"},
    };
    for (const auto& [path, what] : places) {
        SCOPED_TRACE(path);
        const auto type = std::filesystem::symlink_status(path).type();
        for (int output = 0; output < 3; ++output) {
            app::Options o = headless_run(dir);
            if (output == 0) o.captures = {{0, path}};
            if (output == 1) o.dump_path = path;
            if (output == 2) o.log_path = path;
            testing::internal::CaptureStderr();
            EXPECT_EQ(app::run(o), 2) << output;
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("refusing to write " + path + ": " + what), std::string::npos) << said;
            EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        }
    }
    EXPECT_EQ(read_bytes(dir / "target.png"), "not to be touched");
    std::filesystem::remove_all(dir);
}

// A smallest PNG (one white pixel), for pictures in the data folder.
std::string one_pixel_png() {
    engine::Image img{1, 1, std::vector<std::uint8_t>(4, 255)};
    const auto png = engine::encode_png(img);
    return std::string(png.value.begin(), png.value.end());
}

// The gallery lists the pictures in the data folder by their file names, which need not be
// UTF-8; the dump writes them all the same. A dump that fails (here a file size limit) takes
// an earlier run's dump away with it, so that no stale dump passes for this run's.
TEST(HeadlessRun, DumpsAnyPictureNameAndRemovesAStaleDumpWhenItFails) {
    const auto dir = testing_support::make_temp_dir("run");
    std::filesystem::create_directories(dir / "data");
    write_bytes(dir / "data" / "Screenshot\xff\xfe" "01.png", one_pixel_png());
    engine::Vec2 gallery;
    {
        testing_support::TestGame g;
        ASSERT_TRUE(g.load("MainScene"));
        g.seconds(1);
        gallery = testing_support::nailart_ui_point(g, "GalleryButton");  // a canvas point in world units
    }
    write_bytes(dir / "tap.txt", "1.5 down " + std::to_string(gallery.x) + " " + std::to_string(gallery.y) +
                                                          "\n1.6 up\n");
    app::Options o = headless_run(dir);
    o.scene = "MainScene";
    o.frames.reset();
    o.seconds = 2.5;
    o.input_path = (dir / "tap.txt").string();
    o.dump_path = (dir / "dump.json").string();
    ASSERT_EQ(app::run(o), 0);
    const std::string dump = read_bytes(dir / "dump.json");
    EXPECT_NE(dump.find("Screenshot\xef\xbf\xbd\xef\xbf\xbd" "01.png"), std::string::npos) << "the gallery's listing, bytes replaced";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{1000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        if (!::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::_exit(app::run(o));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "dump.json")) << "the earlier dump is gone";
    std::filesystem::remove_all(dir);
}

// SIGTERM (and SIGINT) end a running game at once, with the usual exit status of a
// stopped program.
TEST(HeadlessRun, EndsOnSigterm) {
    const auto dir = testing_support::make_temp_dir("run");
    const std::string log = (dir / "log.txt").string(), data = (dir / "data").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execl(NAILSPA_BINARY, NAILSPA_BINARY, "--headless", "--seconds", "1000000", "--data-dir", data.c_str(), "--log",
                log.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once it is under way (its log has lines), it is asked to stop.
    while (!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0) ::usleep(10000);
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal's default action, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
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

// An unlock whose save failed is saved as the game ends, once the file can be written.
TEST(DesktopServicesSaves, ASettingsSaveHeldBackIsMadeAtExit) {
    const auto dir = testing_support::make_temp_dir("saves");
    std::filesystem::create_directories(dir / "settings.json");  // in the way of every save
    {
        app::Options o;
        o.headless = true;
        o.data_dir = dir.string();
        app::GameSession session(o);
        session.services().set_int("Unlock_Button_1", 1);
        EXPECT_EQ(session.services().get_int("Unlock_Button_1"), 1);
        std::filesystem::remove(dir / "settings.json");
    }
    EXPECT_EQ(engine::SettingsStore(dir / "settings.json").get("Unlock_Button_1"), 1);
    std::filesystem::remove_all(dir);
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

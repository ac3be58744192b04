#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform_services/temp_dir.h"

namespace engine {
namespace {

using test::read_text;
using test::TempDir;
using test::write_text;

// Collects log lines for checking.
struct LogLines {
    std::vector<std::string> lines;
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
    bool any_contains(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST(SettingsStore, ValuesSurviveAReload) {
    TempDir dir;
    const auto file = dir / "settings.json";
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.has("music"));
        EXPECT_EQ(store.get("music", 7), 7);
        EXPECT_TRUE(store.set("music", 1));
        EXPECT_TRUE(store.set("level", -3));
        EXPECT_TRUE(store.set("level", 42));  // overwrite
        EXPECT_TRUE(store.set("max", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store.set("min", std::numeric_limits<int>::min()));
    }
    LogLines log;
    SettingsStore again(file, log.sink());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(again.size(), 4u);
    EXPECT_TRUE(again.has("music"));
    EXPECT_EQ(again.get("music"), 1);
    EXPECT_EQ(again.get("level"), 42);
    EXPECT_EQ(again.get("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(again.get("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.get("absent", -1), -1);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"settings.json"});
}

TEST(SettingsStore, KeysWithAnyCharactersRoundTrip) {
    TempDir dir;
    const std::vector<std::string> keys = {
        "",  "Nail Polish 3", "say \"hi\"", "line\nbreak", "tab\tand\rreturn", "back\\slash",
        "{\"a\":1}", "ünïcødé ✨ 指甲", std::string("nul\0inside", 10), std::string(5000, 'k'),
    };
    {
        SettingsStore store(dir / "s.json");
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.set(keys[i], int(i) + 100)) << i;
    }
    SettingsStore again(dir / "s.json");
    EXPECT_EQ(again.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(again.get(keys[i], -1), int(i) + 100) << i;
}

TEST(SettingsStore, KeysThatAreNotUtf8AreRefusedWithALogLine) {
    TempDir dir;
    LogLines log;
    SettingsStore store(dir / "s.json", log.sink());
    ASSERT_TRUE(store.set("fine", 1));
    EXPECT_FALSE(store.set("bad \xff\xfe", 2));
    EXPECT_FALSE(store.has("bad \xff\xfe"));
    EXPECT_TRUE(log.any_contains("UTF-8"));
    EXPECT_EQ(SettingsStore(dir / "s.json").get("fine"), 1) << "the file stays saveable";
}

TEST(SettingsStore, UnusableFilesReadAsEmptyWithALogLine) {
    const std::string cases[] = {
        "",
        "not json at all",
        "{\"a\": 1, \"b\":",  // truncated
        "[1, 2, 3]",
        "42",
        std::string("\0\0\0\0\xff\xfe", 6),
        std::string(100000, '['),
    };
    for (const auto& content : cases) {
        TempDir dir;
        const auto file = dir / "s.json";
        write_text(file, content);
        LogLines log;
        SettingsStore store(file, log.sink());
        EXPECT_EQ(store.size(), 0u) << content.substr(0, 20);
        ASSERT_EQ(log.lines.size(), 1u) << content.substr(0, 20);
        EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];

        // The next change writes a clean file again.
        ASSERT_TRUE(store.set("after", 5));
        EXPECT_EQ(SettingsStore(file).get("after"), 5);
    }
}

TEST(SettingsStore, MissingFileReadsAsEmptyWithALogLine) {
    TempDir dir;
    LogLines log;
    SettingsStore store(dir / "none.json", log.sink());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SettingsStore, EntriesThatAreNotIntegersAreSkippedWithALogLine) {
    TempDir dir;
    write_text(dir / "s.json", R"({"a": 1, "b": "two", "c": 1.5, "d": true, "e": null, "f": [1],
                                   "g": {"x": 1}, "h": 99999999999, "i": -5, "j": 18446744073709551615})");
    LogLines log;
    SettingsStore store(dir / "s.json", log.sink());
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.get("a"), 1);
    EXPECT_EQ(store.get("i"), -5);
    EXPECT_EQ(log.lines.size(), 8u);
    EXPECT_TRUE(log.any_contains("\"b\""));
}

TEST(SettingsStore, FailedSaveIsLoggedAndTheValueKeptForTheSession) {
    TempDir dir;
    write_text(dir / "blocker", "x");
    LogLines log;
    SettingsStore store(dir / "blocker" / "s.json", log.sink());
    log.lines.clear();
    EXPECT_FALSE(store.set("sound", 1));
    EXPECT_EQ(store.get("sound"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("blocker"), std::string::npos) << log.lines[0];
}

// A child keeps setting new values and tells the parent through a pipe after each set has
// returned; the parent kills it with SIGKILL at some moment. Every acknowledged value must
// be in the file, and the file must parse.
TEST(SettingsStore, KillDuringWritesLosesNoCommittedValue) {
    // Kill at different moments after an acknowledgement, so that some kills land in the
    // middle of writing the temporary file or syncing it.
    const std::pair<int, int> moments[] = {{30, 0}, {60, 300}, {90, 1000}, {120, 2000}, {150, 3000}};
    for (const auto& [kill_after, delay_us] : moments) {
        TempDir dir;
        const auto file = dir / "s.json";
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            SettingsStore store(file);
            for (int i = 0;; ++i) {
                if (!store.set("object " + std::to_string(i), i * 3)) ::_exit(1);
                if (::write(pipe_fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(pipe_fds[1]);
        int last = -1, got = 0;
        while (last + 1 < kill_after && ::read(pipe_fds[0], &got, sizeof got) == sizeof got) last = got;
        ::usleep(useconds_t(delay_us));
        ::kill(child, SIGKILL);
        while (::read(pipe_fds[0], &got, sizeof got) == sizeof got) last = got;  // acks sent before death
        ::close(pipe_fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
        ASSERT_GE(last, kill_after - 1);

        const auto doc = nlohmann::json::parse(read_text(file), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "kill after " << kill_after;
        LogLines log;
        SettingsStore store(file, log.sink());
        EXPECT_TRUE(log.lines.empty());
        for (int i = 0; i <= last; ++i) EXPECT_EQ(store.get("object " + std::to_string(i), -1), i * 3) << i;
        // The set in progress at the kill is either wholly there or absent.
        EXPECT_LE(store.size(), std::size_t(last) + 2);
        if (store.size() == std::size_t(last) + 2) {
            EXPECT_EQ(store.get("object " + std::to_string(last + 1)), (last + 1) * 3);
        }
    }
}

}  // namespace
}  // namespace engine

#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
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
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json", "settings.json.lock"}));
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

// Every way a settings file can fail to be read: the file itself is never lost (it is kept
// aside byte for byte, and never overwritten), what could be read is carried on, and the
// store goes on saving.
struct Unreadable {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    int unlock_after;  // Unlock_Button_1 after loading: 1 where it can be read, 0 where not
};

void write_bytes(const std::filesystem::path& file, std::string_view bytes) { write_text(file, bytes); }

const std::string kUnlocked = "{\"Unlock_Button_1\": 1, \"music\": 0}";

TEST(SettingsStore, AFileThatCannotBeReadIsKeptAsideAndNeverOverwritten) {
    const Unreadable cases[] = {
        {"empty", [](auto& f) { write_bytes(f, ""); }, 0},
        {"not JSON", [](auto& f) { write_bytes(f, "not json at all"); }, 0},
        {"truncated", [](auto& f) { write_bytes(f, kUnlocked.substr(0, 20)); }, 0},
        {"a list", [](auto& f) { write_bytes(f, "[1, 2, 3]"); }, 0},
        {"binary", [](auto& f) { write_bytes(f, std::string("\0\0\0\0\xff\xfe", 6)); }, 0},
        {"deep nesting", [](auto& f) { write_bytes(f, std::string(100000, '[')); }, 0},
        {"over the size limit",
         [](auto& f) {
             write_bytes(f, "{\"Unlock_Button_1\": 1, \"pad\": \"" +
                                std::string(SettingsStore::kMaxFileBytes, 'p') + "\"}");
         },
         0},
        {"a key that is not UTF-8",
         [](auto& f) { write_bytes(f, "{\"Unlock_Button_1\": 1, \"bad\xff\xc0key\": 2}"); }, 1},
        {"a value that is not an integer",
         [](auto& f) { write_bytes(f, "{\"Unlock_Button_1\": 1, \"name\": \"Mia\"}"); }, 1},
        {"numbers past what a double holds",
         [](auto& f) {
             write_bytes(f, "{\"x\": 1e400, \"Unlock_Button_1\": 1, \"y\": [-1E+400], \"z\": 1234567890123456789012345678901234567890}");
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.json";
        c.make(file);
        const std::string original = read_text(file);

        LogLines log;
        SettingsStore store(file, log.sink());
        EXPECT_EQ(store.get("Unlock_Button_1"), c.unlock_after);
        EXPECT_TRUE(log.any_contains("kept it aside as " + (dir / "settings.json.unreadable").string()))
            << (log.lines.empty() ? "" : log.lines.back());
        ASSERT_EQ(store.kept_aside(), dir / "settings.json.unreadable");
        EXPECT_EQ(read_text(store.kept_aside()), original) << "the kept file is the original";

        ASSERT_TRUE(store.set("after", 5));
        SettingsStore again(file);
        EXPECT_EQ(again.get("after"), 5);
        EXPECT_EQ(again.get("Unlock_Button_1"), c.unlock_after);
        EXPECT_TRUE(again.kept_aside().empty()) << "the new file reads back cleanly";
        EXPECT_EQ(read_text(store.kept_aside()), original);
    }
}

// A broken file after many kept copies: it is kept too, only the newest few copies stay,
// and saving goes on.
TEST(SettingsStore, KeepsOnlyTheNewestFewCopiesAside) {
    TempDir dir;
    const auto file = dir / "settings.json";
    write_text(dir / "settings.json.unreadable", "copy 1");
    for (int n = 2; n <= 1000; ++n) write_text(dir / ("settings.json.unreadable-" + std::to_string(n)), "copy");
    write_text(dir / "settings.json.unreadable-notes", "not one of ours");
    write_text(file, "broken again");
    LogLines log;
    SettingsStore store(file, log.sink());
    EXPECT_EQ(store.kept_aside(), dir / "settings.json.unreadable-1001");
    ASSERT_TRUE(store.set("Unlock_Button_1", 1));
    EXPECT_EQ(SettingsStore(file).get("Unlock_Button_1"), 1);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json", "settings.json.lock", "settings.json.unreadable-notes",
                                                    "settings.json.unreadable-999", "settings.json.unreadable-1000",
                                                    "settings.json.unreadable-1001"}));
    EXPECT_EQ(read_text(dir / "settings.json.unreadable-1001"), "broken again");
}

// Something that cannot be read at all is never moved or written over: the changes wait in
// memory, and are saved, with the file's own values, once it can be read.
TEST(SettingsStore, AFileThatCannotBeOpenedIsLeftAloneAndChangesWaitInMemory) {
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"a folder", [](auto& f) { std::filesystem::create_directory(f); }},
        {"a FIFO", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const auto file = dir / "settings.json";
        make(file);
        const auto type = std::filesystem::symlink_status(file).type();
        LogLines log;
        SettingsStore store(file, log.sink());
        EXPECT_TRUE(log.any_contains("left as it is")) << (log.lines.empty() ? "" : log.lines.back());
        EXPECT_TRUE(store.kept_aside().empty());
        EXPECT_FALSE(store.set("Unlock_Button_2", 1));
        EXPECT_TRUE(log.any_contains("kept in memory"));
        EXPECT_EQ(store.get("Unlock_Button_2"), 1) << "the child still has it this session";
        EXPECT_TRUE(store.has_unsaved_changes());
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << "left exactly as it was";

        std::filesystem::remove(file);
        write_text(file, "{\"music\": 0}");
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.has_unsaved_changes());
        EXPECT_TRUE(log.any_contains("saved 1 change(s) that were kept in memory"));
        SettingsStore again(file);
        EXPECT_EQ(again.get("Unlock_Button_2"), 1);
        EXPECT_EQ(again.get("music", -1), 0);
    }
}

TEST(SettingsStore, AnOlderKeptFileIsNotReplacedByANewerOne) {
    TempDir dir;
    const auto file = dir / "settings.json";
    write_text(file, "first broken");
    { SettingsStore store(file); }
    write_text(file, "second broken");
    SettingsStore store(file);
    EXPECT_EQ(read_text(dir / "settings.json.unreadable"), "first broken");
    EXPECT_EQ(read_text(dir / "settings.json.unreadable-2"), "second broken");
    EXPECT_EQ(store.kept_aside(), dir / "settings.json.unreadable-2");
}

// Run as root, the test drops to an unprivileged user in a child so that the permission
// is really in force. The file is neither moved nor replaced; once it can be read again the
// unlock earned meanwhile is saved beside the ones it held.
TEST(SettingsStore, AFileWithoutReadPermissionIsLeftAloneAndChangesWaitInMemory) {
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const auto file = dir / "settings.json";
    write_text(file, kUnlocked);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::chown(file.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        SettingsStore store(file);
        if (!store.kept_aside().empty()) ::_exit(1);
        if (store.set("Unlock_Button_2", 1)) ::_exit(2);  // held back, not written over the file
        if (::chmod(file.c_str(), 0600) != 0) ::_exit(3);
        if (!store.flush()) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.unreadable"));
    SettingsStore again(file);
    EXPECT_EQ(again.get("Unlock_Button_1"), 1) << "what the file held is still there";
    EXPECT_EQ(again.get("Unlock_Button_2"), 1);
    EXPECT_EQ(again.get("music", -1), 0);
}

// Two stores on one file stand for two running copies of the game (or --set while it
// runs): each save carries only its own changes over what the other saved, and an unlock
// is never taken back.
TEST(SettingsStore, TwoStoresOnOneFileKeepEachOthersChanges) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SettingsStore a(file), b(file);
    ASSERT_TRUE(a.set("Unlock_Button_1", 1));
    ASSERT_TRUE(b.set("settings.sound_effects", 0));
    ASSERT_TRUE(b.set("Unlock_Button_1", 0));
    ASSERT_TRUE(a.set("settings.music", 0));
    ASSERT_TRUE(a.set("settings.music", 1));  // a value that is not an unlock follows the latest change
    SettingsStore after(file);
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(after.get("Unlock_Button_1"), 1);
    EXPECT_EQ(after.get("settings.sound_effects", -1), 0);
    EXPECT_EQ(after.get("settings.music", -1), 1);
    EXPECT_EQ(b.get("Unlock_Button_1"), 1) << "a save brings in what the other copy saved";
}

// Processes saving at once on one data folder: with the lock every key any of them set is
// in the file at the end; without it, read-merge-write races lose some.
TEST(SettingsStore, ProcessesSavingAtOnceLoseNothing) {
    TempDir dir;
    const auto file = dir / "settings.json";
    constexpr int kProcesses = 4, kKeys = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(file);
            for (int k = 0; k < kKeys; ++k)
                if (!store.set("Unlock_" + std::to_string(p) + "_" + std::to_string(k), 1)) ::_exit(1);
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsStore after(file);
    EXPECT_EQ(after.size(), std::size_t(kProcesses * kKeys));
}

// A write that fails (the disk full, here a file size limit) keeps the change in memory;
// the next save, or flush() at exit, writes it.
TEST(SettingsStore, AFailedWriteIsRetriedAtTheNextSaveAndAtExit) {
    TempDir dir;
    const auto file = dir / "settings.json";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
        rlimit limits{};
        ::getrlimit(RLIMIT_FSIZE, &limits);
        const rlimit full{8, limits.rlim_max};
        std::vector<std::string> lines;
        SettingsStore store(file, [&](std::string_view l) { lines.emplace_back(l); });
        if (!store.set("music", 1)) ::_exit(1);
        ::setrlimit(RLIMIT_FSIZE, &full);
        if (store.set("Unlock_Button_1", 1)) ::_exit(2);
        if (store.get("Unlock_Button_1") != 1 || lines.empty() || lines.back().find("at the next change or at exit") == std::string::npos)
            ::_exit(3);
        ::setrlimit(RLIMIT_FSIZE, &limits);
        if (!store.set("sound", 1)) ::_exit(4);  // the next save carries the held change too
        ::setrlimit(RLIMIT_FSIZE, &full);
        if (store.set("Unlock_Button_2", 1)) ::_exit(5);
        ::setrlimit(RLIMIT_FSIZE, &limits);
        if (!store.flush() || store.has_unsaved_changes()) ::_exit(6);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SettingsStore after(file);
    EXPECT_EQ(after.get("Unlock_Button_1"), 1);
    EXPECT_EQ(after.get("Unlock_Button_2"), 1);
    EXPECT_EQ(after.get("sound"), 1);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"settings.json", "settings.json.lock"})) << "no temporary left behind";
}

// What the store writes it can read back: a change that would make the file larger than
// the store reads is refused, and everything before it stays readable.
TEST(SettingsStore, NeverWritesAFileItWouldNotReadBack) {
    TempDir dir;
    const auto file = dir / "s.json";
    LogLines log;
    SettingsStore store(file, log.sink());
    ASSERT_TRUE(store.set("Unlock_Button_1", 1));
    const std::string long_key(SettingsStore::kMaxFileBytes / 4, 'k');
    int stored = 0;
    for (char c = 'a'; c <= 'h'; ++c) {
        if (!store.set(long_key + c, 1)) break;
        ++stored;
    }
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 8) << "the limit was never reached";
    EXPECT_TRUE(log.any_contains("larger than"));
    EXPECT_EQ(store.size(), std::size_t(stored) + 1) << "the refused value is not kept";
    EXPECT_LE(std::filesystem::file_size(file), SettingsStore::kMaxFileBytes);

    SettingsStore again(file);
    EXPECT_TRUE(again.kept_aside().empty());
    EXPECT_EQ(again.size(), std::size_t(stored) + 1);
    EXPECT_EQ(again.get("Unlock_Button_1"), 1);
}

// The first run: empty, and silent, so the log does not depend on where the data folder is.
TEST(SettingsStore, MissingFileReadsAsEmptyWithoutALogLine) {
    TempDir dir;
    LogLines log;
    SettingsStore store(dir / "none.json", log.sink());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(log.lines.empty());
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
    EXPECT_EQ(log.lines.size(), 9u) << "eight skipped entries and the file kept aside";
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

/*
 * Pins down which addresses UrlOpener accepts, what it logs, and how DetachedProcesses starts
 * programs and collects them. The tests of accepted and refused addresses go through Recorder,
 * whose launcher starts nothing and keeps the argument list for checking. Other tests give
 * UrlOpener a program path or call spawn directly, so real child processes run. Such a child
 * finishes in its own time, so a test must wait in reap_all before it reads what the child wrote.
 */
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform_services/temp_dir.h"

namespace engine {
namespace {

using Argv = std::vector<std::string>;

// Reaps until no started child is left, for at most ten seconds; returns how many are left.
template <class Children>
std::size_t reap_all(Children& children) {
    // The steady clock keeps the limit at ten seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (children.reap() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks once more, so that a child which ended during the last sleep is not counted as left
    // over.
    return children.reap();
}

// An opener whose launcher records what it would run.
struct Recorder {
    // Both lists are declared before opener, so they exist before its callbacks can run. The
    // callbacks hold this object's address, so a Recorder must stay where it was built and not be
    // copied.
    std::vector<Argv> launched;
    std::vector<std::string> log;
    UrlOpener opener{[this](std::string_view l) { log.emplace_back(l); },
                     [this](const Argv& argv) {
                         launched.push_back(argv);
                         return true;
                     }};
};

TEST(UrlOpener, AllowsWebAndStoreAddressesAsOneArgument) {
    const char* allowed[] = {
        "http://x.test",
        "https://x.test/path?q=1#top",
        "HTTPS://X.TEST/",
        "hTtP://x.test",
        "market://details?id=com.example.game",
        "https://store.example/apps/details?id=com.example.game",
        "https://x.test/a;b=$(id)&c='d'!*+,=@[::1]~_.-",  // every sub-delimiter
        "https://x.test/%22%3C%3E%60%7C%7B%7D%5C%5E%20%25",  // the rest, percent-encoded
    };
    for (const char* address : allowed) {
        // A new Recorder for each address, so the counts below start from zero.
        Recorder r;
        EXPECT_TRUE(r.opener.open(address)) << address;
        ASSERT_EQ(r.launched.size(), 1u) << address;
        // The address must be one whole element of the argument list, exactly as given; characters
        // such as ; and $ then reach no shell that could split or expand them.
        EXPECT_EQ(r.launched[0], (Argv{"xdg-open", address}));
        // The message is built only when the check fails, which is when the log has a line for
        // front() to return.
        EXPECT_TRUE(r.log.empty()) << r.log.front();
    }
}

TEST(UrlOpener, RefusesEverythingElseAndLogsOnlyTheScheme) {
    // These are std::string so that an embedded zero byte survives. That entry gives its length,
    // 22, because a plain literal would end at the zero: 15 characters of address, the zero, then
    // the 6 of "secret".
    const std::string refused[] = {
        "",
        "x.test",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://a b",
        "https://x.test/a;rm -rf ~&b=$(id)",  // whitespace
        "ftp://x.test/secret",
        "data:text/html,secret",
        "intent://secret",
        "https:secret",
        "https:///secret",
        "market:secret",
        "https://",
        " https://x.test",
        "https://x.test/\nsecret",
        "https://x.test/\tsecret",
        "https://x.test/\x7fsecret",
        "https://x.test/\x1bsecret",
        std::string("https://x.test/\0secret", 22),
        "https://ünïcødé.test/secret",
        "1http://x.test",
        "ht tp://x.test",
        // Characters an address never holds unencoded.
        "https://x.test/\"secret", "https://x.test/<secret", "https://x.test/>secret",
        "https://x.test/`secret`", "https://x.test/|secret", "https://x.test/{secret}",
        "https://x.test/\\secret", "https://x.test/^secret",
        "https://x.test/%secret", "https://x.test/%2", "https://x.test/%g0secret",
    };
    for (const auto& address : refused) {
        Recorder r;
        EXPECT_FALSE(r.opener.open(address)) << address;
        EXPECT_TRUE(r.launched.empty()) << address;
        ASSERT_EQ(r.log.size(), 1u) << address;
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.log[0].rfind("Refused to open address: ", 0), 0u) << r.log[0];
        // Words taken from behind the scheme of the refused addresses; finding one in the log
        // would mean more than the scheme was written.
        for (const char* hidden : {"secret", "passwd", "alert", "rm", "ünï"}) {
            EXPECT_EQ(r.log[0].find(hidden), std::string::npos) << r.log[0];
        }
    }
}

TEST(UrlOpener, LauncherFailureIsReported) {
    // The log callback is left empty here, so open must also cope with having nowhere to log.
    UrlOpener opener({}, [](const Argv&) { return false; });
    EXPECT_FALSE(opener.open("https://x.test"));
}

// The real spawner: a stand-in opener program records the argument it received.
TEST(UrlOpener, StartsTheProgramWithTheAddressUnchangedAndReapsIt) {
    test::TempDir dir;
    const auto program = dir / "opener";
    const auto out = dir / "received";
    // The script writes its argument count, a bar and its first argument. An address split in two
    // would give "2|" at the front instead of "1|".
    test::write_text(program, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + out.string() + "\"\n");
    ::chmod(program.c_str(), 0755);

    std::vector<std::string> log;
    UrlOpener opener([&](std::string_view l) { log.emplace_back(l); }, program.string());
    const std::string address = "https://x.test/a;b=$(id)&c='d'*%60id%60";
    ASSERT_TRUE(opener.open(address));

    // open returns without waiting for the script, so the output file is complete only once the
    // child has been reaped.
    EXPECT_EQ(reap_all(opener), 0u);
    EXPECT_EQ(test::read_text(out), "1|" + address);
    EXPECT_EQ(log, std::vector<std::string>{"Opening address: " + address});
}

// The game's log and settings are open while it runs; an opener started from it must not
// hold them (a descriptor opened without close-on-exec is the case that matters).
TEST(DetachedProcesses, TheChildGetsNoneOfTheGamesOpenFiles) {
    test::TempDir dir;
    const int fd = ::open((dir / "log.txt").c_str(), O_WRONLY | O_CREAT, 0644);  // no O_CLOEXEC
    // 0 to 2 are the standard streams, which a child may rightly have; a failed open, -1, stops
    // the test here too.
    ASSERT_GE(fd, 3);
    const auto report = dir / "inherited";
    DetachedProcesses children;
    // spawn returns an empty string on success and an error text otherwise. The shell looks up the
    // descriptor number under its own /proc/self/fd, so "yes" would mean it was inherited.
    ASSERT_EQ(children.spawn({"/bin/sh", "-c", "if [ -e /proc/self/fd/" + std::to_string(fd) + " ]; then echo yes; else echo no; fi > " +
                                                   report.string()}),
              "");
    reap_all(children);
    ::close(fd);
    EXPECT_EQ(test::read_text(report), "no\n");
}

TEST(UrlOpener, OpensFilesOnlyInsideTheAllowedFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "data" / "sub");
    test::write_text(dir / "data" / "privacy policy.html", "<p>policy</p>");
    test::write_text(dir / "data" / "sub" / "page.html", "x");
    test::write_text(dir / "outside.html", "x");
    // The link's own path lies inside the folder but its target does not, so comparing the path
    // text alone would let it through.
    std::filesystem::create_symlink(dir / "outside.html", dir / "data" / "link.html");
    const std::string root = (dir / "data").string();
    const std::string base = "file://" + root;

    struct Case {
        std::string address;
        bool allowed;
    };
    // %2E is an encoded dot: "/sub/%2E%2E/%2E%2E/outside.html" decodes to
    // "/sub/../../outside.html", one level above the folder. The containment check therefore has
    // to work on the decoded, resolved path. Dots that stay inside, as in
    // "/sub/../privacy%20policy.html", are accepted, and "#top" is not part of the file name.
    const Case cases[] = {
        {base + "/privacy%20policy.html", true},
        {base + "/sub/page.html", true},
        {base + "/sub/../privacy%20policy.html#top", true},
        {base + "/privacy policy.html", false},     // unencoded space
        {base + "/../outside.html", false},         // climbs out
        {base + "/sub/%2E%2E/%2E%2E/outside.html", false},
        {base + "/link.html", false},               // a link that leads out
        {base + "/missing.html", false},
        {base + "/sub", false},                     // a folder, not a file
        {"file://host" + root + "/sub/page.html", false},
        {"file:" + root + "/sub/page.html", false},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.opener.allow_files_in(root);
        EXPECT_EQ(r.opener.open(c.address), c.allowed) << c.address;
        if (!c.allowed) {
            EXPECT_EQ(r.log.size(), 1u) << c.address;
        }
    }
    Recorder no_root;  // without a folder, no file is opened at all
    // The same address was accepted above, so only the lack of an allowed folder can refuse it.
    EXPECT_FALSE(no_root.opener.open(base + "/sub/page.html"));
}

TEST(DetachedProcesses, ReapsFinishedChildrenAndReportsStartFailures) {
    DetachedProcesses children;
    // A bare program name, so spawn has to search PATH for it.
    EXPECT_EQ(children.spawn({"true"}), "");
    EXPECT_EQ(children.spawn({"sleep", "0.05"}), "");
    EXPECT_EQ(reap_all(children), 0u);
    // Nothing left to wait for: no zombie of ours remains.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // -1 can mean other errors as well; ECHILD says that this process has no children at all.
    // errno has to be read before another call can change it.
    EXPECT_EQ(errno, ECHILD);

    // A program that cannot be run is reported by spawn itself, not later through reap, and the
    // final count shows that failed starts leave no child behind.
    EXPECT_NE(children.spawn({"/nonexistent/opener", "https://x.test"}), "");
    EXPECT_NE(children.spawn({}), "");
    EXPECT_EQ(children.reap(), 0u);
}

TEST(UrlOpener, MissingOpenerProgramIsLogged) {
    std::vector<std::string> log;
    UrlOpener opener([&](std::string_view l) { log.emplace_back(l); }, "/nonexistent/opener");
    EXPECT_FALSE(opener.open("https://x.test"));
    // The attempt is logged first and the failure second; stopping here on another count keeps the
    // indexing below within the log.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Opening address: https://x.test");
    EXPECT_NE(log[1].find("/nonexistent/opener"), std::string::npos) << log[1];
}

}  // namespace
}  // namespace engine

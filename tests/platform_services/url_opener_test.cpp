#include "platform/services/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform_services/temp_dir.h"

namespace engine {
namespace {

using Argv = std::vector<std::string>;

// An opener whose launcher records what it would run.
struct Recorder {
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
        "https://x.test/a;rm%20-rf%20~&b=$(id)|`id`>out'\"",  // metacharacters, no whitespace
    };
    for (const char* address : allowed) {
        Recorder r;
        EXPECT_TRUE(r.opener.open(address)) << address;
        ASSERT_EQ(r.launched.size(), 1u) << address;
        EXPECT_EQ(r.launched[0], (Argv{"xdg-open", address}));
        EXPECT_TRUE(r.log.empty()) << r.log.front();
    }
}

TEST(UrlOpener, RefusesEverythingElseAndLogsOnlyTheScheme) {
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
    };
    for (const auto& address : refused) {
        Recorder r;
        EXPECT_FALSE(r.opener.open(address)) << address;
        EXPECT_TRUE(r.launched.empty()) << address;
        ASSERT_EQ(r.log.size(), 1u) << address;
        EXPECT_EQ(r.log[0].rfind("Refused to open address: ", 0), 0u) << r.log[0];
        for (const char* hidden : {"secret", "passwd", "alert", "rm", "ünï"}) {
            EXPECT_EQ(r.log[0].find(hidden), std::string::npos) << r.log[0];
        }
    }
}

TEST(UrlOpener, LauncherFailureIsReported) {
    UrlOpener opener({}, [](const Argv&) { return false; });
    EXPECT_FALSE(opener.open("https://x.test"));
}

// The real spawner: a stand-in opener program records the argument it received.
TEST(UrlOpener, StartsTheProgramWithTheAddressUnchangedAndReapsIt) {
    test::TempDir dir;
    const auto program = dir / "opener";
    const auto out = dir / "received";
    test::write_text(program, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + out.string() + "\"\n");
    ::chmod(program.c_str(), 0755);

    std::vector<std::string> log;
    UrlOpener opener([&](std::string_view l) { log.emplace_back(l); }, program.string());
    const std::string address = "https://x.test/a;b=$(id)&c=`id`|d>e'\"*";
    ASSERT_TRUE(opener.open(address));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (opener.reap() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(opener.reap(), 0u);
    EXPECT_EQ(test::read_text(out), "1|" + address);
    EXPECT_TRUE(log.empty());
}

TEST(DetachedProcesses, ReapsFinishedChildrenAndReportsStartFailures) {
    DetachedProcesses children;
    EXPECT_EQ(children.spawn({"true"}), "");
    EXPECT_EQ(children.spawn({"sleep", "0.05"}), "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (children.reap() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(children.reap(), 0u);
    // Nothing left to wait for: no zombie of ours remains.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    EXPECT_NE(children.spawn({"/nonexistent/opener", "https://x.test"}), "");
    EXPECT_NE(children.spawn({}), "");
    EXPECT_EQ(children.reap(), 0u);
}

TEST(UrlOpener, MissingOpenerProgramIsLogged) {
    std::vector<std::string> log;
    UrlOpener opener([&](std::string_view l) { log.emplace_back(l); }, "/nonexistent/opener");
    EXPECT_FALSE(opener.open("https://x.test"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("/nonexistent/opener"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace engine

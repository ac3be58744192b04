// The installed program as a user types it: its exit status and what it prints for wrong
// options, parent settings it can or cannot keep, and folders that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_cli/run_nailspa.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using cli_test::nailspa;
using cli_test::Result;

// Runs the built program through a shell for each case and compares exit status, standard output
// and standard error, so the exact wording and line ends of its messages count as behaviour. Every
// test gets its own temporary directory, which is both the working directory and the place where
// nailspa() captures standard error before copying it into the Result. In these cases status 2
// means the command line was refused, 1 that a folder was missing or a setting could not be kept,
// and 0 success.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testing_support::make_temp_dir("cli"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(CommandLine, AWrongOptionOrValueIsNamedInOneLineWithTheHintAndExitsWith2) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frob"}, "nailspa: unknown option '--frob' (see --help)\n"},
        {{"--headless", "-x"}, "nailspa: unknown option '-x' (see --help)\n"},
        {{"--seconds"}, "nailspa: --seconds needs a number (see --help)\n"},
        {{"--size", "big"}, "nailspa: --size needs WxH (see --help)\n"},
        {{"--set", "music"}, "nailspa: --set needs NAME=on, NAME=off or language=CODE (see --help)\n"},
    };
    for (const auto& [args, line] : cases) {
        const Result r = nailspa(dir_, args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, line);
        EXPECT_EQ(r.out, "") << args[0];
    }
}

TEST_F(CommandLine, AnEmptyOrUnknownSceneAndAMissingContentFolderAreRefused) {
    // The empty name still reaches the program as an argument, because quoted() turns it into a
    // pair of single quotes; unquoted, the shell would drop it and --scene would have no value.
    for (const char* scene : {"", "Nowhere"}) {
        const Result r = nailspa(dir_, {"--headless", "--frames", "1", "--scene", scene});
        EXPECT_EQ(r.status, 2) << scene;
        EXPECT_NE(r.err.find("there is no scene '" + std::string(scene) + "'; the scenes are: "), std::string::npos) << r.err;
    }
    const Result r = nailspa(dir_, {"--headless", "--frames", "1"}, "NAILSPA_CONTENT=/nonexistent");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "nailspa: the content folder /nonexistent (from NAILSPA_CONTENT) is missing\n");
}

TEST_F(CommandLine, SettingsAreShownWithoutMakingTheFolderAndAChangeNotSavedFails) {
    const fs::path data = dir_ / "data";
    Result r = nailspa(dir_, {"--data-dir", data.string(), "--settings"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "sound-effects=on\nmusic=on\nfullscreen=off\nparental-gate=on\ncalm=off\nplay-time=off\nlanguage=system\n");
    // This has to be checked before the --set run below, which needs the folder to keep its
    // changes.
    EXPECT_FALSE(fs::exists(data)) << "only showing the settings made the data folder";

    r = nailspa(dir_, {"--data-dir", data.string(), "--set", "music=off", "--set", "parental-gate=off"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sound-effects=on\nmusic=off\nfullscreen=off\nparental-gate=off\ncalm=off\nplay-time=off\nlanguage=system\n");
    // A new process prints these values, so they can only match if the run before stored both
    // changes under the data folder.
    r = nailspa(dir_, {"--data-dir", data.string(), "--settings"});
    EXPECT_EQ(r.out, "sound-effects=on\nmusic=off\nfullscreen=off\nparental-gate=off\ncalm=off\nplay-time=off\nlanguage=system\n");

    // A data folder that cannot be made (its parent is a file), and one that cannot be
    // written to (not even by root).
    std::ofstream(dir_ / "file") << "x";
    for (const fs::path& unwritable : {dir_ / "file" / "data", fs::path("/proc")}) {
        r = nailspa(dir_, {"--data-dir", unwritable.string(), "--set", "music=off"});
        EXPECT_EQ(r.status, 1) << unwritable;
        EXPECT_EQ(r.out, "") << "printed as if kept: " << unwritable;
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    }

    // The data folder is writable here, so the refusal comes from the name alone: status 2, as for
    // a wrong option, not the 1 of a failed save.
    r = nailspa(dir_, {"--data-dir", data.string(), "--set", "loud=on"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "nailspa: no setting named 'loud'; the settings are: sound-effects, music, fullscreen, parental-gate, calm\n");
}

}  // namespace

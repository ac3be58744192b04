/*
 * Runs the file helpers against real files, with every test working in temporary folders of its
 * own. Listing and reading return a result that holds either a value or an error text, while
 * write_file_atomic returns just the error text, empty on success. The tests check the outcome and
 * also what is left on disk, since a stray temporary file or a damaged original counts as a
 * failure. Two tests fork a child whose file size limit breaks a write half way, and the parent
 * inspects the folder once the child has ended.
 */
#include "platform/services/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform_services/temp_dir.h"

namespace engine {
namespace {

using test::read_text;
using test::TempDir;
using test::write_text;

TEST(ListFiles, OnlyDirectMatchingRegularFilesSortedByName) {
    TempDir dir;
    // Only three of these names may come back: notes.txt and a.png.bak do not end in .png, and
    // .hidden.png is left out for its leading dot.
    for (const char* name : {"b.png", "Z.png", "a.png", "notes.txt", "a.png.bak", ".hidden.png"}) {
        write_text(dir / name, "x");
    }
    // This folder's name matches the pattern, so only a check of the entry's type can keep it out.
    std::filesystem::create_directory(dir / "x.png");
    std::filesystem::create_directory(dir / "sub");
    write_text(dir / "sub" / "deep.png", "x");

    const auto listed = list_files(dir.path(), "*.png");
    ASSERT_TRUE(listed.ok()) << listed.error;
    std::vector<std::string> names;
    for (const auto& p : listed.value) {
        EXPECT_EQ(p.parent_path(), dir.path());
        names.push_back(p.filename().string());
    }
    // The order is by byte value, not alphabetical: 'Z' is 0x5a and sorts before 'a' at 0x61.
    EXPECT_EQ(names, (std::vector<std::string>{"Z.png", "a.png", "b.png"}));
}

TEST(ListFiles, MissingFolderIsAnErrorNamingIt) {
    TempDir dir;
    const auto listed = list_files(dir / "absent", "*");
    EXPECT_FALSE(listed.ok());
    EXPECT_NE(listed.error.find("absent"), std::string::npos) << listed.error;
    EXPECT_TRUE(listed.value.empty());
}

TEST(ReadFile, ReadsWholeFileAndRefusesWhatItCannotRead) {
    TempDir dir;
    std::string content(100000, '\0');
    // As 31 is odd, the bytes run through all 256 values, zero and line ends included, so a read
    // that stops at a zero byte or translates text would not match.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = char(i * 31);
    write_text(dir / "data.bin", content);

    const auto whole = read_file(dir / "data.bin");
    ASSERT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(std::string(whole.value.begin(), whole.value.end()), content);

    // The limit is inclusive: a file of exactly that many bytes is still read.
    const auto exact = read_file(dir / "data.bin", content.size());
    EXPECT_TRUE(exact.ok()) << exact.error;

    struct Case {
        std::filesystem::path file;
        std::size_t limit;
    } refused[] = {
        {dir / "data.bin", content.size() - 1},  // one byte over the cap
        {dir / "missing.bin", kDefaultReadLimit},
        {dir.path(), kDefaultReadLimit},  // a folder
    };
    for (const auto& c : refused) {
        const auto r = read_file(c.file, c.limit);
        EXPECT_FALSE(r.ok()) << c.file;
        EXPECT_TRUE(r.value.empty());
        EXPECT_NE(r.error.find(c.file.string()), std::string::npos) << r.error;
    }
}

TEST(WriteFileAtomic, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir / "settings.json";
    ASSERT_EQ(write_file_atomic(file, std::string_view("first")), "");
    ASSERT_EQ(write_file_atomic(file, std::string_view("second, longer")), "");
    EXPECT_EQ(read_text(file), "second, longer");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"settings.json"});
    // The mask leaves the nine read, write and execute bits, which must be exactly 0644 whatever
    // mode the temporary file had before the rename.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));
}

TEST(WriteFileAtomic, FailureReportsTheFileAndLeavesNothingBehind) {
    TempDir dir;
    write_text(dir / "blocker", "a regular file, not a folder");
    std::filesystem::create_directories(dir / "taken" / "inside");

    // The targets fail for different reasons: the parent is a regular file, the target itself is a
    // folder, and the parent does not exist.
    for (const auto& target : {dir / "blocker" / "out.png", dir / "taken", dir / "missing" / "out.png"}) {
        const std::string error = write_file_atomic(target, std::string_view("data"));
        EXPECT_NE(error, "") << target;
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    }
    // The exact set also shows that the absent parent folder was not created on the way.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"blocker", "taken"}));
    EXPECT_EQ(read_text(dir / "blocker"), "a regular file, not a folder");
}

// A write that fails half way (the file size limit stops it) keeps the old content.
TEST(WriteFileAtomic, FailedWriteKeepsTheOldFileIntact) {
    TempDir dir;
    const auto file = dir / "shot.png";
    write_text(file, "old picture");

    // The size limit applies to a whole process and a lowered hard limit cannot be raised again
    // without privilege, so it is set in a child. The child leaves through _exit, which runs no
    // destructors and never returns into the test runner.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past 4096 bytes fails with EFBIG instead of killing the
        // process, so the 100000 bytes break off part way.
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const std::string big(100000, 'n');
        const std::string error = write_file_atomic(file, std::string_view(big));
        ::_exit(error.find("write failed") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with a write error";
    EXPECT_EQ(read_text(file), "old picture");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"shot.png"});
}

TEST(ListFiles, SymbolicLinksAreNotListedAndReadsCanRefuseThem) {
    TempDir dir, outside;
    write_text(outside / "secret.png", "not for the gallery");
    write_text(dir / "mine.png", "x");
    std::filesystem::create_symlink(outside / "secret.png", dir / "link.png");
    // Its target lies inside the listed folder, so leaving it out shows that being a link is what
    // counts, not where it leads.
    std::filesystem::create_symlink(dir / "mine.png", dir / "inside_link.png");

    const auto listed = list_files(dir.path(), "*.png");
    ASSERT_TRUE(listed.ok()) << listed.error;
    ASSERT_EQ(listed.value.size(), 1u);
    EXPECT_EQ(listed.value[0].filename(), "mine.png");

    const auto refused = read_file(dir / "link.png", kDefaultReadLimit, Links::Refuse);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.value.empty());
    EXPECT_NE(refused.error.find("symbolic link"), std::string::npos) << refused.error;
    EXPECT_TRUE(read_file(dir / "mine.png", kDefaultReadLimit, Links::Refuse).ok());
}

// A write killed between creating its temporary file and renaming it leaves the temporary
// behind; the start-up clean-up removes exactly those.
TEST(RemoveStaleTemporaries, RemovesKilledWritesLeftoversAndNothingElse) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);  // the file size limit kills the writer mid-write
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)write_file_atomic(dir / "Screenshot01.png", std::string_view(std::string(100000, 's')));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the write survived the limit, the child would have exited with 0 and this check would
    // stop the test.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The one entry is the temporary file, as the kill came before the rename to the final name.
    ASSERT_EQ(dir.entries().size(), 1u);
    const std::string leftover = *dir.entries().begin();
    EXPECT_TRUE(is_temporary_name(leftover)) << leftover;

    // A user's own hidden files, some shaped like ".name.XXXXXX", stay: only the game's
    // prefix and suffix mark a temporary.
    const char* kept[] = {"settings.json", ".hidden", ".config.json", ".a.b.c", ".x.12345", "Screenshot.png",
                          ".bashrc.backup", ".settings.json.Ab12Cd", ".nailspa-settings.json.Ab12Cd",
                          "nailspa-x.Ab12Cd.partial", ".nailspa-.Ab12Cd.partial", ".nailspa-x.Ab1-Cd.partial"};
    // Each name misses the temporary shape somewhere, for example by lacking the suffix, the
    // leading dot or the middle name, or by having '-' among the six random characters.
    for (const char* name : kept) write_text(dir / name, "keep");
    // The name has the full temporary shape, but only files are removed, so the folder must stay.
    std::filesystem::create_directory(dir / ".nailspa-folder.AbC123.partial");
    EXPECT_EQ(remove_stale_temporaries(dir.path()), std::vector<std::string>{leftover});
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert(".nailspa-folder.AbC123.partial");
    EXPECT_EQ(dir.entries(), expected);
    EXPECT_TRUE(remove_stale_temporaries(dir / "missing").empty());
}

TEST(IsWritableFolder, OnlyExistingFoldersCount) {
    TempDir dir;
    write_text(dir / "file", "x");
    EXPECT_TRUE(is_writable_folder(dir.path()));
    EXPECT_FALSE(is_writable_folder(dir / "file"));
    EXPECT_FALSE(is_writable_folder(dir / "missing"));
}

}  // namespace
}  // namespace engine

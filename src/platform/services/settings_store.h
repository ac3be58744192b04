// Saved integer settings (the child's unlocks among them), kept in one JSON file that is
// rewritten atomically on every change. The store never loses what was saved: a file it
// cannot use in full is kept aside under a new name before anything is written, one it
// cannot read is never written over, it writes nothing it could not read back, and two
// running copies of the game sharing the file never undo each other's changes.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/result.h"

namespace engine {

class SettingsStore {
public:
    // Largest file the store reads, and so also the largest it writes.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // How many unreadable files are kept aside at most; the oldest go first.
    static constexpr int kKeptAsideCopies = 3;
    // Keys of the child's unlocks: their values only ever go up when saves merge, so that
    // no copy of the game can take back what another earned.
    static constexpr std::string_view kUnlockPrefix = "Unlock_";

    // Loads `file`. A missing file gives an empty store. A file whose content cannot be
    // used as it is (too large, not a JSON object, keys that are not UTF-8, values that
    // are not integers) is renamed to "<file>.unreadable" (or "-2", "-3", ...) with a log
    // line; the values that could be read are kept and written back. A file that cannot
    // be opened or read at all (no permission, a folder in its place, a read error) is left
    // as it is, and changes are held back in memory until it can be read.
    explicit SettingsStore(std::filesystem::path file, LogSink log = {});

    int get(std::string_view key, int fallback = 0) const;
    bool has(std::string_view key) const;

    // Stores the value and saves. A save merges: under a lock on lock_file() it reads the
    // file as other running copies left it, applies the changes this store made, and
    // replaces the file atomically. Returns false (and logs) when the key is not valid
    // UTF-8 or the file would grow beyond kMaxFileBytes (the value is then not stored), or
    // when the file cannot be read or written: the change is then held back and saved by
    // the next set() or flush().
    bool set(std::string_view key, int value);
    // Saves the changes a failed save held back; true when none are left. Run at exit.
    bool flush();
    bool has_unsaved_changes() const { return !changes_.empty(); }

    std::size_t size() const { return values_.size(); }
    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path lock_file() const { return file_.string() + ".lock"; }
    // The name an unreadable file was kept under; empty when none was.
    const std::filesystem::path& kept_aside() const { return kept_aside_; }

private:
    using Values = std::map<std::string, int, std::less<>>;
    enum class Saved { Ok, TooLarge, Failed };
    // What reading the file found. Damaged: some or all of it could not be used (`values`
    // holds what could); Unreadable: it could not be read at all.
    enum class Read { Ok, Missing, Damaged, Unreadable };
    Read read_disk(Values& values, std::string& problem, bool quiet = false) const;
    void load();
    bool keep_aside(const std::string& reason);
    // The kept-aside copies in the folder, by number, and removing all but the newest few.
    std::vector<std::pair<long long, std::filesystem::path>> kept_copies() const;
    void remove_old_kept_copies();
    Saved save_locked();  // the caller holds the lock
    void log(std::string_view line) const;

    std::filesystem::path file_;
    LogSink log_;
    Values values_;   // the file as last read or written, with this store's changes on top
    Values changes_;  // this store's changes not yet in the file
    std::filesystem::path kept_aside_;
    bool held_back_ = false;  // the last save failed; the next one says when it got through
};

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), which JSON requires of every key.
bool is_valid_utf8(std::string_view text);

}  // namespace engine

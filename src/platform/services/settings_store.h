// Saved integer settings (the child's unlocks among them), kept in one JSON file that is
// rewritten atomically on every change. The store never loses what was saved: a file it
// cannot read in full is kept aside under a new name before anything is written, and it
// writes nothing it could not read back.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace engine {

class SettingsStore {
public:
    // Largest file the store reads, and so also the largest it writes.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // Loads `file`. A missing file gives an empty store. A file that cannot be read as it
    // is (unreadable, too large, not a JSON object, keys that are not UTF-8, values that
    // are not integers) is renamed to "<file>.unreadable" (or "-2", "-3", ...) with a log
    // line; the values that could be read are kept and written back. If it cannot be
    // moved aside, the store saves nothing this session rather than replace it.
    explicit SettingsStore(std::filesystem::path file, LogSink log = {});

    int get(std::string_view key, int fallback = 0) const;
    bool has(std::string_view key) const;

    // Stores the value and rewrites the file. Returns false (and logs) when the key is not
    // valid UTF-8 or the file would grow beyond kMaxFileBytes (the value is then not
    // stored), or when the file cannot be written (the value is kept for this session).
    bool set(std::string_view key, int value);

    std::size_t size() const { return values_.size(); }
    const std::filesystem::path& file() const { return file_; }
    // The name an unreadable file was kept under; empty when none was.
    const std::filesystem::path& kept_aside() const { return kept_aside_; }

private:
    enum class Saved { Ok, TooLarge, Failed };
    void load();
    void keep_aside(const std::string& reason);
    Saved save();
    void log(std::string_view line) const;

    std::filesystem::path file_;
    LogSink log_;
    std::map<std::string, int, std::less<>> values_;
    std::filesystem::path kept_aside_;
    bool blocked_ = false;  // the file could not be read nor moved aside: never write over it
};

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), which JSON requires of every key.
bool is_valid_utf8(std::string_view text);

}  // namespace engine

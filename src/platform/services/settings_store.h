// Saved integer settings, kept in one JSON file that is rewritten atomically on every change.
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
    // Loads `file`. A missing, unreadable or corrupt file gives an empty store and a log
    // line; entries whose value is not an integer are skipped with a log line.
    explicit SettingsStore(std::filesystem::path file, LogSink log = {});

    int get(std::string_view key, int fallback = 0) const;
    bool has(std::string_view key) const;

    // Stores the value and rewrites the file. Returns false (and logs) when the key is not
    // valid UTF-8 and so cannot be saved, or when writing fails; in the latter case the
    // value is still kept for this session.
    bool set(std::string_view key, int value);

    std::size_t size() const { return values_.size(); }
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    bool save();
    void log(std::string_view line) const;

    std::filesystem::path file_;
    LogSink log_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine

#include "platform/services/settings_store.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <limits>
#include <sys/stat.h>

#include "platform/services/files.h"

namespace engine {
namespace {

constexpr std::size_t kMaxSettingsBytes = 4u << 20;

// True when `text` is valid UTF-8, which JSON requires of every key we save.
bool is_valid_utf8(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)) {
    load();
}

int SettingsStore::get(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::set(std::string_view key, int value) {
    if (!is_valid_utf8(key)) {
        log("Settings: refused a key that is not valid UTF-8");
        return false;
    }
    values_.insert_or_assign(std::string(key), value);
    return save();
}

void SettingsStore::load() {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0 && errno == ENOENT) {
        log("Settings: " + file_.string() + " does not exist yet; starting empty");
        return;
    }
    auto bytes = read_file(file_, kMaxSettingsBytes);
    if (!bytes.ok()) {
        log("Settings: " + bytes.error + "; starting empty");
        return;
    }
    const auto doc = nlohmann::json::parse(bytes.value.begin(), bytes.value.end(), nullptr,
                                           /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("Settings: " + file_.string() + " is corrupt (not a JSON object); starting empty");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        const bool fits = (value.is_number_integer() && !value.is_number_unsigned() &&
                           value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                           value.get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                          (value.is_number_unsigned() &&
                           value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max()));
        if (!fits) {
            log("Settings: " + file_.string() + ": skipped entry " + nlohmann::json(key).dump() +
                ": value is not an integer in range");
            continue;
        }
        values_.insert_or_assign(key, value.get<int>());
    }
}

bool SettingsStore::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string error = write_file_atomic(file_, doc.dump(1, '\t') + "\n");
    if (!error.empty()) {
        log("Settings: cannot save: " + error);
        return false;
    }
    return true;
}

void SettingsStore::log(std::string_view line) const {
    if (log_) log_(line);
}

}  // namespace engine

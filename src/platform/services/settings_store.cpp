#include "platform/services/settings_store.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/core/compat.h"
#include "platform/services/files.h"

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 if there is none.
std::size_t utf8_sequence(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c == 0xe0) { n = 3; lo = 0xa0; }
    else if (c == 0xed) { n = 3; hi = 0x9f; }  // no surrogates
    else if (c >= 0xe1 && c <= 0xef) n = 3;
    else if (c == 0xf0) { n = 4; lo = 0x90; }
    else if (c >= 0xf1 && c <= 0xf3) n = 4;
    else if (c == 0xf4) { n = 4; hi = 0x8f; }
    else return 0;
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xbf) return 0;
    return n;
}

// `bytes` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, so
// that one damaged key does not make the rest of the file unreadable.
std::string repair_utf8(std::string_view bytes, bool& repaired) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_sequence(bytes.substr(i));
        if (n == 0) {
            out += "\xef\xbf\xbd";
            repaired = true;
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool fits_int(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_sequence(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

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
    const auto before = values_;
    values_.insert_or_assign(std::string(key), value);
    const Saved saved = save();
    // A refused change is undone, so that what is in memory is what the file can hold.
    if (saved == Saved::TooLarge) values_ = before;
    return saved == Saved::Ok;
}

void SettingsStore::load() {
    struct stat st {};
    // No file yet is the first run: nothing to say, and nothing about the folder in the log.
    if (::lstat(file_.c_str(), &st) != 0 && errno == ENOENT) return;
    auto bytes = read_file(file_, kMaxFileBytes);
    if (!bytes.ok()) {
        keep_aside(bytes.error);
        return;
    }
    bool repaired = false;
    const std::string text =
        repair_utf8(std::string_view(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size()), repaired);
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        keep_aside(file_.string() + " is corrupt (not a JSON object)");
        return;
    }
    std::size_t skipped = 0;
    for (const auto& [key, value] : doc.items()) {
        if (!fits_int(value)) {
            log("Settings: " + file_.string() + ": skipped entry " + nlohmann::json(key).dump() +
                ": value is not an integer in range");
            ++skipped;
            continue;
        }
        values_.insert_or_assign(key, value.get<int>());
    }
    if (!repaired && skipped == 0) return;
    keep_aside(file_.string() + (repaired ? " has keys that are not valid UTF-8" : " has entries that are not integers"));
    // Write the values that were read back under the usual name at once, so that they are
    // found there next time even if nothing changes this session.
    if (!blocked_) save();
}

void SettingsStore::keep_aside(const std::string& reason) {
    const std::string base = file_.string() + ".unreadable";
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // No-replace rename: an older kept file is never overwritten.
        if (compat::rename_noreplace(file_.c_str(), aside.c_str()) == 0) {
            kept_aside_ = aside;
            log("Settings: " + reason + "; kept it aside as " + aside + " and starting with the " +
                std::to_string(values_.size()) + " value(s) read from it");
            return;
        }
        if (errno != EEXIST) break;
    }
    blocked_ = true;
    log("Settings: " + reason + "; it cannot be moved aside (" + std::strerror(errno) +
        "), so nothing is saved this session");
}

SettingsStore::Saved SettingsStore::save() {
    if (blocked_) {
        log("Settings: not saved: " + file_.string() + " could not be read and is left as it is");
        return Saved::Failed;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string text = doc.dump(1, '\t') + "\n";
    if (text.size() > kMaxFileBytes) {
        log("Settings: refused a change that would make " + file_.string() + " larger than " +
            std::to_string(kMaxFileBytes) + " bytes");
        return Saved::TooLarge;
    }
    const std::string error = write_file_atomic(file_, text);
    if (!error.empty()) {
        log("Settings: cannot save: " + error);
        return Saved::Failed;
    }
    return Saved::Ok;
}

void SettingsStore::log(std::string_view line) const {
    if (log_) log_(line);
}

}  // namespace engine

#include "platform/services/settings_store.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

// Numbers that cannot be an int setting (fractions, exponents, more digits than any int)
// become null before parsing: the parser refuses a whole file over one number that
// overflows a double (1e400), and these are skipped one by one as other odd values are.
std::string neutralise_odd_numbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (in_string) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') in_string = false;
            ++i;
            continue;
        }
        if (c == '"') in_string = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i + 1, digits = c == '-' ? 0 : 1;
        bool odd = false;
        for (; end < text.size(); ++end) {
            const char d = text[end];
            if (d >= '0' && d <= '9') ++digits;
            else if (d == '.' || d == 'e' || d == 'E' || d == '+' || d == '-') odd = true;
            else break;
        }
        if (odd || digits > 19) out += "null";
        else out.append(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// Holds an advisory lock on a file for as long as it lives; without a lock file (the
// folder is missing or read-only) it holds nothing, and the store goes on unlocked.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) {
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

bool is_unlock(std::string_view key) { return key.starts_with(SettingsStore::kUnlockPrefix); }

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
    const auto before_values = values_;
    const auto before_changes = changes_;
    values_.insert_or_assign(std::string(key), value);
    changes_.insert_or_assign(std::string(key), value);
    FileLock lock(lock_file());
    const Saved saved = save_locked();
    // A refused change is undone, so that what is in memory is what the file can hold.
    if (saved == Saved::TooLarge) {
        values_ = before_values;
        changes_ = before_changes;
    }
    return saved == Saved::Ok;
}

bool SettingsStore::flush() {
    if (changes_.empty()) return true;
    FileLock lock(lock_file());
    return save_locked() == Saved::Ok;
}

SettingsStore::Read SettingsStore::read_disk(Values& values, std::string& problem, bool quiet) const {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) {
        if (errno == ENOENT) return Read::Missing;
        problem = file_.string() + ": cannot be looked at: " + std::strerror(errno);
        return Read::Unreadable;
    }
    // A folder, FIFO or device in its place is not ours to move or replace.
    if (!S_ISREG(st.st_mode)) {
        problem = file_.string() + " is not a regular file";
        return Read::Unreadable;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        problem = file_.string() + ": file is larger than the limit of " + std::to_string(kMaxFileBytes) + " bytes";
        return Read::Damaged;
    }
    auto bytes = read_file(file_, kMaxFileBytes);
    if (!bytes.ok()) {
        problem = bytes.error;
        // It grew past the limit while being read: its content is what is wrong.
        return bytes.error.find("limit") != std::string::npos ? Read::Damaged : Read::Unreadable;
    }
    bool repaired = false;
    const std::string text = neutralise_odd_numbers(
        repair_utf8(std::string_view(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size()), repaired));
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = file_.string() + " is corrupt (not a JSON object)";
        return Read::Damaged;
    }
    std::size_t skipped = 0;
    for (const auto& [key, value] : doc.items()) {
        if (!fits_int(value)) {
            if (!quiet)
                log("Settings: " + file_.string() + ": skipped entry " + nlohmann::json(key).dump() +
                    ": value is not an integer in range");
            ++skipped;
            continue;
        }
        values.insert_or_assign(key, value.get<int>());
    }
    if (!repaired && skipped == 0) return Read::Ok;
    problem = file_.string() + (repaired ? " has keys that are not valid UTF-8" : " has entries that are not integers");
    return Read::Damaged;
}

void SettingsStore::load() {
    // Reading needs no lock (files are replaced whole); moving a damaged one aside does, so
    // it is read again under the lock, as it is now.
    std::string problem;
    std::optional<FileLock> lock;
    Read read = read_disk(values_, problem, /*quiet=*/true);
    if (read == Read::Damaged) {
        lock.emplace(lock_file());
        values_.clear();
        read = read_disk(values_, problem);
    }
    switch (read) {
    case Read::Ok:
    case Read::Missing:  // the first run: nothing to say, and nothing about the folder in the log
        return;
    case Read::Unreadable:
        held_back_ = true;
        log("Settings: " + problem + "; it is left as it is, and changes are kept in memory until it can be read");
        return;
    case Read::Damaged:
        if (!keep_aside(problem) || values_.empty()) return;
        // Write the values that were read back under the usual name at once, so that they are
        // found there next time even if nothing changes this session.
        changes_ = values_;
        save_locked();
        return;
    }
}

bool SettingsStore::keep_aside(const std::string& reason) {
    // After the newest kept copy: numbers only go up, so an older copy is never replaced.
    long long newest = 0;
    for (const auto& [n, path] : kept_copies()) newest = std::max(newest, n);
    for (long long n = newest + 1; n < newest + 100; ++n) {
        const std::string aside = file_.string() + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        // No-replace rename: a copy kept meanwhile by another process is never overwritten.
        if (compat::rename_noreplace(file_.c_str(), aside.c_str()) == 0) {
            kept_aside_ = aside;
            log("Settings: " + reason + "; kept it aside as " + aside + " and starting with the " +
                std::to_string(values_.size()) + " value(s) read from it");
            remove_old_kept_copies();
            return true;
        }
        if (errno != EEXIST) break;
    }
    held_back_ = true;
    log("Settings: " + reason + "; it cannot be moved aside (" + std::strerror(errno) +
        "), so it is left as it is and changes are kept in memory");
    return false;
}

std::vector<std::pair<long long, std::filesystem::path>> SettingsStore::kept_copies() const {
    // "<file>.unreadable" is copy 1, "<file>.unreadable-N" copy N.
    const std::string base = file_.filename().string() + ".unreadable";
    std::vector<std::pair<long long, std::filesystem::path>> kept;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(file_.parent_path().empty() ? "." : file_.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        long long n = 0;
        if (name == base) {
            n = 1;
        } else if (name.starts_with(base + "-")) {
            const auto [end, err] = std::from_chars(name.data() + base.size() + 1, name.data() + name.size(), n);
            if (err != std::errc() || end != name.data() + name.size() || n <= 0) continue;
        } else {
            continue;
        }
        kept.emplace_back(n, e.path());
    }
    return kept;
}

void SettingsStore::remove_old_kept_copies() {
    auto kept = kept_copies();
    std::erase_if(kept, [](const auto& copy) {
        std::error_code ec;
        return std::filesystem::symlink_status(copy.second, ec).type() != std::filesystem::file_type::regular;
    });
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kKeptAsideCopies < kept.size(); ++i) {
        if (::unlink(kept[i].second.c_str()) == 0) log("Settings: removed the older kept copy " + kept[i].second.string());
    }
}

SettingsStore::Saved SettingsStore::save_locked() {
    // What other copies of the game saved since this one last looked.
    Values merged;
    std::string problem;
    switch (read_disk(merged, problem)) {
    case Read::Ok:
    case Read::Missing:
        break;
    case Read::Unreadable:
        held_back_ = true;
        log("Settings: not saved: " + problem + "; it is left as it is and " + std::to_string(changes_.size()) +
            " change(s) are kept in memory");
        return Saved::Failed;
    case Read::Damaged:
        if (!keep_aside(problem)) return Saved::Failed;
        break;
    }
    for (const auto& [key, value] : changes_) {
        const auto it = merged.find(key);
        if (it != merged.end() && is_unlock(key)) it->second = std::max(it->second, value);
        else merged.insert_or_assign(key, value);
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : merged) doc[key] = value;
    const std::string text = doc.dump(1, '\t') + "\n";
    if (text.size() > kMaxFileBytes) {
        log("Settings: refused a change that would make " + file_.string() + " larger than " +
            std::to_string(kMaxFileBytes) + " bytes");
        return Saved::TooLarge;
    }
    const std::string error = write_file_atomic(file_, text);
    if (!error.empty()) {
        held_back_ = true;
        log("Settings: cannot save: " + error + "; " + std::to_string(changes_.size()) +
            " change(s) are kept in memory and saved at the next change or at exit");
        return Saved::Failed;
    }
    if (std::exchange(held_back_, false))
        log("Settings: saved " + std::to_string(changes_.size()) + " change(s) that were kept in memory");
    values_ = std::move(merged);
    changes_.clear();
    return Saved::Ok;
}

void SettingsStore::log(std::string_view line) const {
    if (log_) log_(line);
}

}  // namespace engine

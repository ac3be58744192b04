/*
 * Lists, reads and replaces files through POSIX calls, and reports most failures as text that
 * starts with the path. A write goes to a temporary file, is synced and closed, and is then
 * renamed over the target, after which the folder is synced too. is_temporary_name() must accept
 * the names write_file_atomic() makes, because remove_stale_temporaries() relies on it to find
 * what an interrupted write left behind.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace engine {
namespace {

// Owns a file descriptor; closes it when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether close succeeded (it can fail with deferred write errors).
    bool reset() {
        // Forgets the number before closing, so a later reset() or the destructor cannot close it
        // again when it may already belong to another file.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// An `err` of 0 means there is no system error to add: "a.png: not a regular file", as against
// "a.png: cannot open: Permission denied".
std::string describe(const std::filesystem::path& file, std::string_view what, int err) {
    std::string s = file.string();
    s += ": ";
    s += what;
    if (err != 0) {
        s += ": ";
        s += std::strerror(err);
    }
    return s;
}

// write() may take fewer bytes than asked: if it takes 6 of 10, the next round starts 6 bytes on
// with 4 left. After false, errno still holds the reason.
bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a completed rename durable; failure here is not worth failing the write for,
// because the new content is already in place.
void sync_folder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
#ifdef __EMSCRIPTEN__
    // The page's data folder lives in memory until the page copies it to IndexedDB.
    MAIN_THREAD_ASYNC_EM_ASM({ if (Module.nailspaPersist) Module.nailspaPersist(); });
#endif
}

}  // namespace

Result<std::vector<std::filesystem::path>> list_files(const std::filesystem::path& folder,
                                                       std::string_view pattern) {
    Result<std::vector<std::filesystem::path>> result;
    // fnmatch() needs a terminated string, which a string_view does not promise.
    const std::string pat(pattern);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        result.error = folder.string() + ": cannot list folder: " + ec.message();
        return result;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        std::error_code type_ec;
        // Looks at the entry itself, so a symbolic link is skipped whatever it points to. The
        // separate error code lets a file that vanished meanwhile be skipped without ending the
        // listing.
        if (it->symlink_status(type_ec).type() != std::filesystem::file_type::regular) continue;
        result.value.push_back(it->path());
    }
    // A failed increment ends the loop just as the last entry does; `ec` tells them apart. The
    // names found so far stay in the value beside the error.
    if (ec) {
        result.error = folder.string() + ": listing stopped early: " + ec.message();
    }
    std::sort(result.value.begin(), result.value.end(),
              [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    return result;
}

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file, std::size_t max_bytes, Links links) {
    Result<std::vector<std::uint8_t>> result;
    // O_NONBLOCK keeps a FIFO planted in the data folder from blocking the open.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    Fd fd(::open(file.c_str(), flags));
    if (!fd.valid()) {
        const int err = errno;
        // With O_NOFOLLOW, ELOOP means the last part of the path is a link; when links are
        // followed, it means a chain too long or circular, and gets the ordinary message.
        result.error = err == ELOOP && links == Links::Refuse ? describe(file, "is a symbolic link; not followed", 0)
                                                              : describe(file, "cannot open", err);
        return result;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        result.error = describe(file, "cannot stat", errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = describe(file, "not a regular file", 0);
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        result.error = describe(file, "file is larger than the limit of " + std::to_string(max_bytes) + " bytes", 0);
        return result;
    }
    // Read until end of file rather than trusting the size: the file may change meanwhile.
    auto& bytes = result.value;
    // The spare byte lets the end of file show without growing the buffer: for 100 bytes it holds
    // 101, the first read brings 100 and the next returns 0.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > max_bytes) {
                bytes.clear();
                result.error = describe(file, "file grew beyond the limit of " + std::to_string(max_bytes) + " bytes", 0);
                return result;
            }
            // Growth stops one byte past the limit, enough to prove the file too large. With a
            // limit of 1000 and a size of 600, the buffer goes from 601 to 1001, and filling that
            // is refused.
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            result.error = describe(file, "read failed", errno);
            return result;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > max_bytes) {
        bytes.clear();
        result.error = describe(file, "file grew beyond the limit of " + std::to_string(max_bytes) + " bytes", 0);
        return result;
    }
    // Drops the spare room, and more if the file shrank after fstat.
    bytes.resize(used);
    return result;
}

std::string write_file_atomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = file.parent_path();
    const std::string name = file.filename().string();
    // A path such as "saves/" has an empty last part and names no file to replace.
    if (name.empty() || name == "." || name == "..") return describe(file, "not a file name", 0);

    // Hidden temporary name in the same folder, so the rename never crosses file systems
    // and listings by pattern do not pick it up. Its prefix and suffix are the game's own,
    // so that the start-up clean-up can never take a user's file for one.
    std::string temp = (folder / (std::string(kTempPrefix) + name + ".XXXXXX" + std::string(kTempSuffix))).string();
    // Not inherited by a program the game starts.
    Fd fd(::mkostemps(temp.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC));
    if (!fd.valid()) return describe(file, "cannot create temporary file", errno);

    // `err` is passed by value, so the close and unlink here cannot change the errno being
    // reported. The target has not been touched at any point where this is called.
    auto fail = [&](std::string_view what, int err) {
        fd.reset();
        ::unlink(temp.c_str());
        return describe(file, what, err);
    };
    // mkostemps() creates the file readable by its owner alone; fchmod() is not narrowed by the
    // umask.
    if (::fchmod(fd.get(), 0644) != 0) return fail("cannot set permissions", errno);
    if (!write_all(fd.get(), bytes.data(), bytes.size())) return fail("write failed", errno);
    // The content must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0) return fail("sync failed", errno);
    if (!fd.reset()) return fail("close failed", errno);
    // If the target is a symbolic link, the link itself is replaced, not the file it points to.
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot replace file", errno);
    sync_folder(folder);
    return {};
}

std::string write_file_atomic(const std::filesystem::path& file, std::string_view text) {
    return write_file_atomic(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool is_temporary_name(std::string_view name) {
    // prefix + at least one character + "." + six characters from mkstemp's alphabet + suffix.
    if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
    name.remove_suffix(kTempSuffix.size());
    // For ".nailspa-a.Ab12Cd", the shortest form left after cutting the suffix, the size is 9 + 8
    // = 17 and the dot sits 7 from the end.
    if (name.size() < kTempPrefix.size() + 8 || name[name.size() - 7] != '.') return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::vector<std::string> remove_stale_temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened or read further just ends the loop; the names removed up to
    // then are returned.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!is_temporary_name(name)) continue;
        std::error_code type_ec;
        if (it->symlink_status(type_ec).type() != std::filesystem::file_type::regular) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::string replaceable_file_problem(const std::filesystem::path& path) {
    struct stat st {};
    // lstat() does not follow links, so a link is reported as one even when its target is a
    // regular file or missing.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : describe(path, "cannot be looked at", errno);
    if (S_ISREG(st.st_mode)) return {};
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISLNK(st.st_mode)  ? "a symbolic link"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    return describe(path, std::string("is ") + what + ", not a regular file; it is left as it is", 0);
}

bool is_writable_folder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Creating a file takes both write and search permission on the folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace engine

/*
 * Copies a PNG into the user's pictures folder without replacing anything there. export_picture()
 * reads and checks the whole source first, then offers write_new_file() one name after another
 * until one is free. Errors travel as text in a string the caller passes in, and an empty string
 * after a failed write means only that the name was taken.
 */
#include "app/picture_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kLargestPicture = 64u << 20;  // far above a full-screen PNG at 4K
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMostCopies = 999;

// An unset variable and an empty one look the same to the callers; a std::string must not be built
// from null.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a line such as
// XDG_PICTURES_DIR="$HOME/Pictures"; only "$HOME/..." and absolute paths are valid there.
std::string pictures_entry(const fs::path& file, const std::string& home) {
    // A file that cannot be opened yields no lines, so the result is empty, as when the entry is
    // missing.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (!line.starts_with(key)) continue;
        const auto end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        // Five is the length of "$HOME": with home /home/u, "$HOME/Pictures" becomes
        // /home/u/Pictures.
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // Both sides lose their trailing slashes before the comparison, so that "$HOME/" is still
        // recognised as the home folder.
        std::string plain_home = home;
        while (plain_home.size() > 1 && plain_home.back() == '/') plain_home.pop_back();
        if (value.empty() || value[0] != '/' || value == plain_home) return {};  // the home folder itself: none
        return value;
    }
    return {};
}

// Writes a new file; false (errno EEXIST) when the name is taken, so nothing is replaced.
bool write_new_file(const fs::path& path, const std::vector<char>& bytes, std::string& error) {
    // O_EXCL makes the check and the creation one step, so a file that appears in between cannot
    // be overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A taken name leaves error empty, which tells export_picture() to try the next one.
        if (errno != EEXIST) error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so the loop goes on from done; an interrupted
        // call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    // Success is reported only once fsync has pushed the data out to the disk.
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(path.c_str());  // the partial copy is ours: it was made by this call
    }
    return ok;
}
}  // namespace

std::vector<char> read_picture(const fs::path& source, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(source, ec);
    if (ec || !fs::is_regular_file(source, ec)) {
        error = "no picture at " + source.string();
        return {};
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > kLargestPicture) {
        error = source.string() + " is too large for a picture";
        return {};
    }
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test comes first to keep memcmp inside the buffer. It also means a good result is
    // never empty, so callers can take empty as failure.
    if (bytes.size() < kPngSignature.size() || std::memcmp(bytes.data(), kPngSignature.data(), kPngSignature.size()) != 0) {
        error = source.string() + " is not a PNG picture";
        return {};
    }
    return bytes;
}

fs::path pictures_folder() {
    const std::string home = env("HOME");
    if (home.empty()) return {};
    const std::string config = env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    const fs::path dirs = (config.empty() || config[0] != '/' ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
    if (std::string named = pictures_entry(dirs, home); !named.empty()) return named;
    return fs::path(home) / "Pictures";
}

// Returns the name without its extension, because a copy number may have to go before ".png".
std::string exported_picture_name(const std::tm& taken) {
    char text[64];
    std::strftime(text, sizeof text, "Tovrin Nail Spa %Y-%m-%d %H.%M.%S", &taken);
    return text;
}

ExportedPicture export_picture(const fs::path& source, const fs::path& folder, const std::tm& taken) {
    ExportedPicture out;
    const std::vector<char> bytes = read_picture(source, out.error);
    if (bytes.empty()) return out;
    if (folder.empty()) {
        out.error = "there is no pictures folder (HOME is not set)";
        return out;
    }
    std::error_code ec;
    // A failure here is not checked: if the folder is missing, opening the file fails and gives
    // the error.
    fs::create_directories(folder, ec);
    const std::string stem = exported_picture_name(taken);
    // The first try has no number, the second adds " (2)", and the last is " (999)".
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const fs::path path = folder / (stem + (copy > 1 ? " (" + std::to_string(copy) + ")" : "") + ".png");
        if (write_new_file(path, bytes, out.error)) {
            out.path = path;
            return out;
        }
        // Any error other than a taken name, such as a lack of permission, would most likely meet
        // the next name too, so the search ends.
        if (!out.error.empty()) return out;
    }
    out.error = "every name for the picture is taken in " + folder.string();
    return out;
}

}  // namespace app

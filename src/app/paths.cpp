/*
 * Finds the game's folders by trying places in a fixed order and returning the first that applies,
 * and turns a file path into an address. An environment variable that is set but empty counts as
 * unset. No folder is created here.
 */
#include "app/paths.h"

#include <cstdlib>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {
// <prefix>/share/nailspa when this program runs from <prefix>/bin and its data is there.
std::string installed_share_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up from the program: /usr/bin/game gives /usr/share/nailspa.
    const fs::path share = exe.parent_path().parent_path() / "share" / "nailspa";
    // Without content/scenes the result is empty, and the callers fall back to the paths set at
    // build time.
    return fs::is_directory(share / "content" / "scenes", ec) ? share.string() : std::string();
}
}  // namespace

std::string default_content_dir() {
    if (const char* env = std::getenv("NAILSPA_CONTENT"); env && *env) return env;
    if (const std::string share = installed_share_dir(); !share.empty()) return share + "/content";
    return NAILSPA_CONTENT_DIR;
}

std::string game_data_dir() {
    if (const std::string share = installed_share_dir(); !share.empty()) return share;
    return NAILSPA_SOURCE_DATA_DIR;
}

std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "tovrin-nail-spa").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/tovrin-nail-spa").string();
    // Last resort when neither variable names a folder.
    return (fs::temp_directory_path() / "tovrin-nail-spa").string();
}

std::string file_address(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // The bytes must be unsigned: a negative value shifted right would index outside kHex. A space
    // becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char c : fs::absolute(path).lexically_normal().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace app

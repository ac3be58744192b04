#include "platform/services/url_opener.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http", "https", "market"};

bool is_scheme_char(char c, bool first) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The scheme in lower case, or empty if the address does not start with a well-formed one.
std::string scheme_of(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon > 32) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!is_scheme_char(address[i], i == 0)) return {};
        scheme += lower(address[i]);
    }
    return scheme;
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters an address may hold without escaping: unreserved, general and
// sub-delimiters. The sub-delimiters include $ & ' ; which mean nothing to the opener: it
// is started without a shell and gets the address as one argument.
bool is_address_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return lower(c) - 'a' + 10;
}

// `encoded_path` is the path of a file:/// address: decoded, it must resolve (links and
// ".." included) to an existing regular file inside `root`.
std::string check_file(std::string_view encoded_path, const std::string& root) {
    std::string path;
    for (std::size_t i = 0; i < encoded_path.size(); ++i) {
        if (encoded_path[i] == '%') {
            path += char(hex_value(encoded_path[i + 1]) * 16 + hex_value(encoded_path[i + 2]));
            i += 2;
        } else if (encoded_path[i] == '?' || encoded_path[i] == '#') {
            break;  // a file address's query or fragment names no part of the path
        } else {
            path += encoded_path[i];
        }
    }
    if (path.find('\0') != std::string::npos) return "scheme 'file' with a NUL in its path";
    std::error_code ec;
    const auto file = std::filesystem::canonical(path, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return "scheme 'file' naming no file";
    const auto folder = std::filesystem::canonical(root, ec);
    if (ec) return "scheme 'file' without a folder to open files from";
    const auto rel = file.lexically_relative(folder);
    if (rel.empty() || *rel.begin() == "..") return "scheme 'file' outside the game's data";
    return {};
}

}  // namespace

std::string check_address(std::string_view address, const std::string& file_root) {
    const std::string scheme = scheme_of(address);
    if (scheme.empty()) return "no valid scheme";
    const bool is_file = scheme == "file" && !file_root.empty();
    if (!is_file && std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) {
        return "scheme '" + scheme + "' is not allowed";
    }
    const std::string_view rest = address.substr(scheme.size() + 1);
    if (is_file) {
        // Only the empty host: file:///absolute/path.
        if (rest.size() < 4 || rest.substr(0, 3) != "///") return "scheme 'file' without an absolute path";
    } else if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') {
        return "scheme '" + scheme + "' without a host";
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (c == '%') {
            if (i + 2 >= address.size() || !is_hex(address[i + 1]) || !is_hex(address[i + 2])) {
                return "scheme '" + scheme + "' with a '%' that starts no escape";
            }
            i += 2;
        } else if (!is_address_char(c)) {
            return "scheme '" + scheme + "' with a character that must be percent-encoded";
        }
    }
    if (is_file) return check_file(rest.substr(2), file_root);
    return {};
}

UrlOpener::UrlOpener(LogSink log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

UrlOpener::UrlOpener(LogSink log, Launcher launcher, std::string program)
    : log_(std::move(log)), launcher_(std::move(launcher)), program_(std::move(program)) {}

bool UrlOpener::open(std::string_view address) {
    const std::string why = check_address(address, file_root_);
    if (!why.empty()) {
        if (log_) log_("Refused to open address: " + why);
        return false;
    }
    const std::vector<std::string> argv = {program_, std::string(address)};
    if (launcher_) return launcher_(argv);
    if (log_) log_("Opening address: " + std::string(address));
    const std::string error = children_.spawn(argv);
    if (!error.empty()) {
        if (log_) log_("Could not open address: " + error);
        return false;
    }
    return true;
}

}  // namespace engine

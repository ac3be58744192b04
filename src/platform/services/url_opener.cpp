#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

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

}  // namespace

std::string check_address(std::string_view address) {
    const std::string scheme = scheme_of(address);
    if (scheme.empty()) return "no valid scheme";
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) {
        return "scheme '" + scheme + "' is not allowed";
    }
    const std::string_view rest = address.substr(scheme.size() + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') {
        return "scheme '" + scheme + "' without a host";
    }
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            return "scheme '" + scheme + "' with whitespace, control or non-ASCII characters";
        }
    }
    return {};
}

std::string DetachedProcesses::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "nothing to run";
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    reap();
    pid_t pid = -1;
    const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) return argv[0] + ": cannot start: " + std::strerror(err);
    running_.push_back(pid);
    return {};
}

std::size_t DetachedProcesses::reap() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;  // exited and reaped, or no longer ours to wait for
    });
    return running_.size();
}

UrlOpener::UrlOpener(LogSink log, std::string program)
    : log_(std::move(log)), program_(std::move(program)) {}

UrlOpener::UrlOpener(LogSink log, Launcher launcher, std::string program)
    : log_(std::move(log)), launcher_(std::move(launcher)), program_(std::move(program)) {}

bool UrlOpener::open(std::string_view address) {
    const std::string why = check_address(address);
    if (!why.empty()) {
        if (log_) log_("Refused to open address: " + why);
        return false;
    }
    const std::vector<std::string> argv = {program_, std::string(address)};
    if (launcher_) return launcher_(argv);
    const std::string error = children_.spawn(argv);
    if (!error.empty()) {
        if (log_) log_("Could not open address: " + error);
        return false;
    }
    return true;
}

}  // namespace engine

// Opens outbound links in the system browser or store, refusing anything but plain web and
// store addresses (and files inside one allowed folder), and starting the opener without a
// shell and without any of the game's open files.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/result.h"

namespace engine {

// Empty when `address` may be opened, otherwise why not. Allowed: http://, https:// and
// market:// (scheme in any case) followed by a host, made only of the characters an address
// may hold unencoded (letters, digits, - . _ ~ : / ? # [ ] @ ! $ & ' ( ) * + , ; =) and
// well-formed %XX escapes. Everything else (space, control and non-ASCII bytes, " < > \ ^ `
// { | } and a stray %) must be percent-encoded by whoever wrote the address.
// With a non-empty `file_root`, file:///PATH is allowed too when PATH, with every link and
// ".." resolved, is an existing regular file inside that folder.
std::string check_address(std::string_view address, const std::string& file_root = {});

// Child processes started without waiting for them. Finished ones are reaped by reap()
// and by the destructor, so none lingers as a zombie while the game runs.
class DetachedProcesses {
public:
    DetachedProcesses();  // on a page, also the press tracking that opens tabs (web/url_opener.cpp)
    DetachedProcesses(const DetachedProcesses&) = delete;
    DetachedProcesses& operator=(const DetachedProcesses&) = delete;
    ~DetachedProcesses() { reap(); }

    // Starts argv[0] (looked up in PATH) with exactly these arguments and only the standard
    // input, output and error of the game: every other descriptor is closed in the child,
    // whether or not it was opened close-on-exec. Empty on success.
    std::string spawn(const std::vector<std::string>& argv);
    // Collects the children that have exited; returns how many are still running.
    std::size_t reap();

private:
    std::vector<pid_t> running_;
};

class UrlOpener {
public:
    // Receives the complete argument vector; returns false if it could not start it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Runs `program address` (xdg-open on Linux) as a detached child.
    explicit UrlOpener(LogSink log = {}, std::string program = "xdg-open");
    // Hands the argument vector to `launcher` instead of starting anything (tests).
    UrlOpener(LogSink log, Launcher launcher, std::string program = "xdg-open");

    // file:// addresses are allowed inside this folder only (the game's installed data).
    void allow_files_in(std::string folder) { file_root_ = std::move(folder); }

    // True when the address was allowed and the opener started ("Opening address: " and the
    // address is logged). A refusal is logged as "Refused to open address: " followed by the
    // scheme and the reason, never the rest.
    bool open(std::string_view address);

    // Reaps finished openers and returns how many still run; cheap, may be called every frame.
    std::size_t reap() { return children_.reap(); }

private:
    LogSink log_;
    Launcher launcher_;
    std::string program_;
    std::string file_root_;
    DetachedProcesses children_;
};

}  // namespace engine

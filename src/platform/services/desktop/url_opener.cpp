// Opening an address on a desktop: the opener program, started as a detached child.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/services/url_opener.h"

extern char** environ;

namespace engine {

DetachedProcesses::DetachedProcesses() = default;

std::string DetachedProcesses::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return "nothing to run";
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    reap();
    pid_t pid = -1;
    // The child keeps descriptors 0 to 2 only: the log, saved settings, sound and window
    // connections are none of the opener's business, close-on-exec or not.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const int err = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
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

}  // namespace engine

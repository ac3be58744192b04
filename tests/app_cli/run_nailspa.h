// Runs the built nailspa as a user would, for the command-line tests.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out, err;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs nailspa with `args` (and `env`, as NAME=VALUE words before it) in `dir`.
inline Result nailspa(const fs::path& dir, const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = "cd " + quoted(dir.string()) + " && env " + env + " " + quoted(NAILSPA_BINARY);
    for (const auto& a : args) cmd += " " + quoted(a);
    cmd += " 2>" + quoted((dir / "stderr.txt").string());
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream f(dir / "stderr.txt");
    std::stringstream ss;
    ss << f.rdbuf();
    r.err = ss.str();
    return r;
}

}  // namespace cli_test

#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace app {

const char* usage() {
    return "Usage: nailspa [options]\n"
           "  --headless            run without a window, sound or GPU, on a fixed clock\n"
           "  --check-content       load every scene and template, report every error, exit\n"
           "  --scene NAME          first scene (default: the title screen)\n"
           "  --scene-number N      starting scene number of the loading screen\n"
           "  --seconds S           run for S seconds of game time, then exit\n"
           "  --frames N            run for N frames, then exit\n"
           "  --fps F               frame rate of the fixed clock (default 60)\n"
           "  --log PATH            write the debug log to PATH ('-' for standard output)\n"
           "  --input PATH          input script (see README), headless runs\n"
           "  --dump PATH           at the end, write the scene as JSON to PATH\n"
           "  --capture TIME PATH   save the frame drawn at TIME seconds as PNG (repeatable)\n"
           "  --data-dir DIR        persistent data folder (screenshots, saved unlocks)\n"
           "  --ads MODE            simulated ad networks: fill, nofill, flaky, offline\n"
           "  --content DIR         content folder (default: the one built in)\n"
           "  --size WxH            window size (default 1280x800)\n"
           "  --fullscreen          fullscreen window\n"
           "  --seed N              seed of the random numbers\n"
           "  --help                this text\n";
}

namespace {
bool to_double(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && std::isfinite(out);
}
template <class T>
bool to_int(const char* s, T& out) {
    auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
    return ec == std::errc() && *p == '\0';
}
}  // namespace

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) { error = a + " needs " + std::to_string(n) + " value(s)"; return false; }
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.check_content = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--scene") { if (!need(1)) return {}; o.scene = argv[++i]; }
        else if (a == "--scene-number") {
            int n;
            if (!need(1) || !to_int(argv[++i], n)) { error = "--scene-number needs an integer"; return {}; }
            o.scene_number = n;
        } else if (a == "--seconds") {
            double s;
            if (!need(1) || !to_double(argv[++i], s) || s < 0) { error = "--seconds needs a number"; return {}; }
            o.seconds = s;
        } else if (a == "--frames") {
            long long n;
            if (!need(1) || !to_int(argv[++i], n) || n < 0) { error = "--frames needs a whole number"; return {}; }
            o.frames = n;
        } else if (a == "--fps") {
            double f;
            if (!need(1) || !to_double(argv[++i], f) || f < 1 || f > 1000) { error = "--fps needs a number from 1 to 1000"; return {}; }
            o.fps = static_cast<float>(f);
        } else if (a == "--log") { if (!need(1)) return {}; o.log_path = argv[++i]; }
        else if (a == "--input") { if (!need(1)) return {}; o.input_path = argv[++i]; }
        else if (a == "--dump") { if (!need(1)) return {}; o.dump_path = argv[++i]; }
        else if (a == "--capture") {
            double t;
            if (!need(2) || !to_double(argv[i + 1], t) || t < 0) { error = "--capture needs TIME PATH"; return {}; }
            o.captures.push_back({t, argv[i + 2]});
            i += 2;
        } else if (a == "--data-dir") { if (!need(1)) return {}; o.data_dir = argv[++i]; }
        else if (a == "--content") { if (!need(1)) return {}; o.content_dir = argv[++i]; }
        else if (a == "--ads") {
            if (!need(1)) return {};
            o.ads = argv[++i];
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "flaky" && o.ads != "offline") {
                error = "--ads takes fill, nofill, flaky or offline";
                return {};
            }
        } else if (a == "--size") {
            if (!need(1)) return {};
            const std::string s = argv[++i];
            const auto x = s.find('x');
            if (x == std::string::npos || !to_int(s.substr(0, x).c_str(), o.width) || !to_int(s.substr(x + 1).c_str(), o.height) ||
                o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
                error = "--size needs WxH";
                return {};
            }
        } else if (a == "--seed") {
            if (!need(1) || !to_int(argv[++i], o.seed)) { error = "--seed needs a whole number"; return {}; }
        } else {
            error = "unknown option " + a;
            return {};
        }
    }
    return o;
}

}  // namespace app

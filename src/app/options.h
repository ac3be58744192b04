// Command-line options of nailspa.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Capture {
    double time;
    std::string path;
};

struct Options {
    bool headless = false;
    bool check_content = false;
    bool help = false;
    bool fullscreen = false;
    std::string scene;                 // empty: the title screen
    std::optional<int> scene_number;
    std::optional<double> seconds;
    std::optional<long long> frames;
    float fps = 60;
    std::string log_path;              // "-" for standard output
    std::string input_path;
    std::string dump_path;
    std::vector<Capture> captures;
    std::string data_dir;
    std::string ads = "fill";
    std::string content_dir;
    int width = 1280, height = 800;
    unsigned seed = 12345;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace app

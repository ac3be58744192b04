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

// A parent setting given as --set NAME=on|off.
struct SettingChange {
    std::string name;
    bool on;
};

struct Options {
    bool headless = false;
    bool check_content = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool mute = false;                 // no sound effects and no music for this run
    std::string language;              // a language code for this run; empty: settings, else system
    std::optional<bool> parental_gate; // unset: the parent setting in a window, off headless
    bool show_settings = false;
    std::vector<SettingChange> set_settings;
    // --set language=CODE: the language kept with the settings, a code of languages(), or
    // "system" to follow the system's again.
    std::optional<std::string> set_language;
    std::string scene;                 // empty: the title screen
    bool scene_given = false;          // --scene was given: an empty name is refused, not the title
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
    std::optional<unsigned> seed;      // unset: fixed in headless runs, from the clock in a window

    // The folders in use: the ones given, else the defaults (see paths.h).
    std::string content_folder() const;
    std::string data_folder() const;
};

// What the help text lists besides the options.
struct HelpFacts {
    std::vector<std::string> scenes;
    std::string data_dir;
    std::string content_dir;
};

// Parses argv; on a bad option returns nullopt and sets `error` (one line, naming it).
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
std::string usage(const HelpFacts& facts);
const char* version();

}  // namespace app

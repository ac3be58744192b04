/*
 * Turns the command line into an Options value and builds the help text. parse_options walks argv
 * once from left to right; the first bad argument ends it with nullopt and a message in error, so
 * a caller gets a complete Options or none. Arguments are only recorded: nothing is opened or
 * saved, and combinations are not checked. When an option is repeated the later one wins, except
 * that --set NAME=on|off and --capture collect. Default folders are looked up when
 * content_folder() or data_folder() is called, not while parsing.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "app/paths.h"
#include "platform/lang/catalogue.h"

namespace app {

const char* version() { return NAILSPA_VERSION; }

std::string Options::content_folder() const { return content_dir.empty() ? default_content_dir() : content_dir; }
std::string Options::data_folder() const { return data_dir.empty() ? default_data_dir() : data_dir; }

namespace {
// Written by hand and not read by parse_options: an option added there needs its line here too.
// The codes under --language are fixed text as well, while the error messages take theirs from
// engine::languages().
const char* options_text() {
    return "Usage: nailspa [options]\n"
           "  --headless            run without a window, sound or GPU, on a fixed clock\n"
           "  --check-content       load every scene and template, report every error, exit\n"
           "  --scene NAME          first scene (default: the title screen)\n"
           "  --scene-number N      starting scene number of the loading screen\n"
           "  --seconds S           run for S seconds of game time, then exit\n"
           "  --frames N            run for N frames, then exit\n"
           "  --fps F               frame rate of the fixed clock (default 60)\n"
           "  --log PATH            write the debug log to PATH ('-' for standard output)\n"
           "  --input PATH          input script (see README), in a window or headless\n"
           "  --dump PATH           at the end, write the scene as JSON to PATH\n"
           "  --capture TIME PATH   save the frame drawn at TIME seconds as PNG (repeatable)\n"
           "  --data-dir DIR        persistent data folder (screenshots, saved unlocks, settings)\n"
           "  --ads MODE            simulated ad networks: fill, nofill, flaky, offline\n"
           "  --content DIR         content folder (default: the one installed or built in)\n"
           "  --size WxH            window size (default 1280x800)\n"
           "  --fullscreen          fullscreen window\n"
           "  --mute                no sound effects and no music for this run\n"
           "  --language CODE       the language grown-ups read, this run only: en, es, fr, de,\n"
           "                        pt-BR, it, tr, ru, pl, id. It wins over the language kept\n"
           "                        with the settings (--set language=CODE, or the settings\n"
           "                        panel), which wins over the system's (LANGUAGE, LC_ALL,\n"
           "                        LC_MESSAGES, LANG); headless runs are English without it\n"
           "  --no-parental-gate    open store and web pages without asking a grown-up first\n"
           "  --parental-gate       ask a grown-up first, also headless (where it is off)\n"
           "  --seed N              seed of the random numbers (default: the clock in a window,\n"
           "                        12345 headless)\n"
           "  --settings            print the parent settings and exit\n"
           "  --set NAME=on|off     change a parent setting and exit (repeatable): sound-effects,\n"
           "                        music, fullscreen, parental-gate, calm\n"
           "  --set language=CODE   keep a language with the settings (a code as for --language,\n"
           "                        or system to follow the system's again) and exit\n"
           "  --version             the game's version\n"
           "  --help                this text\n";
}
}  // namespace

std::string usage(const HelpFacts& facts) {
    std::string s = options_text();
    s += "\nControls: the mouse is the finger (press, drag, lift); Escape is the back button,\n"
         "and holding it in the main menu opens the exit pop-up. Touch screens work as well.\n"
         "Store and web pages ask a grown-up first: the two numbers in words, in order.\n"
         "Parent settings: hold the top-left corner of the window for three seconds.\n";
    s += "\nScenes for --scene:";
    for (const auto& n : facts.scenes) s += " " + n;
    s += "\n\nContent folder: " + facts.content_dir + "\n";
    s += "Data folder: " + facts.data_dir + "\n";
    s += "\nEnvironment:\n"
         "  NAILSPA_CONTENT            content folder (as --content)\n"
         "  XDG_DATA_HOME, HOME        the data folder is $XDG_DATA_HOME/tovrin-nail-spa, else\n"
         "                             ~/.local/share/tovrin-nail-spa\n"
         "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG   the language of a window's texts (see --language)\n"
         "  DISPLAY, WAYLAND_DISPLAY   the desktop session a window opens on\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER   SDL's choice of window and sound system\n";
    return s;
}

namespace {
// "en, es, fr, …": the codes --language and --set language take.
std::string language_codes() {
    // The separator goes in before a code, and only when something is there already, so the text
    // grows from "en" to "en, es" with no comma at either end.
    std::string s;
    for (const auto& l : engine::languages()) (s += s.empty() ? "" : ", ") += l.code;
    return s;
}
// strtod stops at the first character it cannot use, so the test on end refuses "5s". isfinite
// refuses "inf", "nan" and numbers too large for a double; a check such as s < 0 alone would let
// these through.
bool to_double(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && std::isfinite(out);
}
// from_chars reports a number too large for T as an error instead of wrapping it, and takes
// neither leading spaces nor a plus sign. The test on p refuses trailing text such as "12x". For
// an unsigned T a minus sign is refused too, so --seed does not take -1.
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
        // Checks that n values follow, without moving i. With argc 3 and --capture at i = 1,
        // need(2) finds 1 + 2 >= 3 and fails. The values are not looked at, so one that begins
        // with dashes still counts as a value.
        auto need = [&](int n) {
            if (i + n >= argc) { error = a + " needs " + std::to_string(n) + " value(s)"; return false; }
            return true;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.check_content = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--no-parental-gate") o.parental_gate = false;
        else if (a == "--parental-gate") o.parental_gate = true;
        else if (a == "--settings") o.show_settings = true;
        else if (a == "--set") {
            if (!need(1)) return {};
            const std::string v = argv[++i];
            // Splits at the first '=': "music=on" gives the name "music" and the value "on".
            // Without '=' the value is empty and the check further down refuses the argument.
            const auto eq = v.find('=');
            const std::string value = eq == std::string::npos ? "" : v.substr(eq + 1);
            if (eq != std::string::npos && v.substr(0, eq) == "language") {
                const auto index = engine::find_language(value);
                if (value != "system" && !index) {
                    error = "--set language needs system or one of: " + language_codes();
                    return {};
                }
                // index is read only when the value is not "system", and the check above has made
                // sure that it is set then. What is kept is the code from the table, not the text
                // typed.
                o.set_language = value == "system" ? value : std::string(engine::languages()[*index].code);
                continue;
            }
            if (eq == std::string::npos || (value != "on" && value != "off")) {
                error = "--set needs NAME=on, NAME=off or language=CODE";
                return {};
            }
            // The name is not checked here, so an unknown one passes parsing;
            // save_parent_setting() returns false for it.
            o.set_settings.push_back({v.substr(0, eq), value == "on"});
        }
        else if (a == "--scene") { if (!need(1)) return {}; o.scene = argv[++i]; o.scene_given = true; }
        else if (a == "--scene-number") {
            int n;
            // need() must come first, since argv[++i] may be read only once a value is known to
            // follow. The message set here replaces the one from need(), so a missing and a
            // malformed value read the same.
            if (!need(1) || !to_int(argv[++i], n)) { error = "--scene-number needs an integer"; return {}; }
            o.scene_number = n;
        } else if (a == "--seconds") {
            double s;
            // 0 is a limit, not the lack of one: the optional is then set, and run_frames stops
            // before the first frame.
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
            // Both values are read by offset, and i moves past them only once they hold: with
            // --capture at i = 3 the time is argv[4], the path argv[5], and the loop goes on at 6.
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
            // "1280x800" splits at index 4 into "1280" and "800"; a second x, as in "100x200x300",
            // fails because "200x300" is not an integer. The limits are tested after both numbers
            // have been read, and each side may be 16 to 8192.
            if (x == std::string::npos || !to_int(s.substr(0, x).c_str(), o.width) || !to_int(s.substr(x + 1).c_str(), o.height) ||
                o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
                error = "--size needs WxH";
                return {};
            }
        } else if (a == "--language") {
            if (!need(1)) return {};
            const auto index = engine::find_language(argv[++i]);
            if (!index) { error = "--language needs one of: " + language_codes(); return {}; }
            o.language = std::string(engine::languages()[*index].code);
        } else if (a == "--seed") {
            unsigned seed;
            if (!need(1) || !to_int(argv[++i], seed)) { error = "--seed needs a whole number"; return {}; }
            o.seed = seed;
        } else {
            error = "unknown option '" + a + "'";
            return {};
        }
    }
    return o;
}

}  // namespace app

// A seeded random player: taps, drags, fast swipes, multi-finger presses, back keys,
// presses held across scene changes and long frames, given to a headless game that starts
// in a chosen scene and goes wherever the input takes it. Each run is played in a child
// process, so a crash or a sanitizer report is counted and named by its seed instead of
// ending the whole run.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace monkey {

// The ad modes the game can run with (nailspa --ads).
inline const std::vector<std::string> kAdModes = {"fill", "nofill", "flaky", "offline"};

struct Run {
    std::string scene;  // first scene
    std::string ads;    // ad mode
    std::uint32_t seed = 1;
    long events = 1000;  // input events to give
};

// What one run did, counted in the process that played it.
struct Tally {
    long events = 0;
    long frames = 0;
    long scene_loads = 0;
    long restarts = 0;  // the game quit (the exit pop-up's yes) and was started again
    std::size_t peak_objects = 0;
    std::set<std::string> scenes;  // every scene that ran
};

// Plays `run` in this process.
Tally play(const Run& run);

enum class Outcome { Clean, Crashed, SanitizerReport, Failed };
const char* outcome_name(Outcome o);

struct Result {
    Run run;
    Outcome outcome = Outcome::Failed;
    int detail = 0;  // the signal or exit status
    Tally tally;     // as reported by the child before it ended (empty if it died)
};

// Plays each run in a child process, `jobs` at a time, and reports each as it ends.
std::vector<Result> play_in_children(const std::vector<Run>& runs, int jobs, bool print_each);

// Exit status a child uses when a sanitizer reported something.
inline constexpr int kSanitizerExit = 66;

}  // namespace monkey

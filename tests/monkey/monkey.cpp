/*
 * Plays the game with random but seeded input and tallies what happened. A Player owns one running
 * game, picks weighted gestures and turns them into scripted events, stepping the game frame by
 * frame and building a new one when it asks to quit. play() drives a Player until its event budget
 * is spent. play_in_children() forks a process per run, so a crash or sanitizer report ends that
 * run and not the whole session; the child sends its tally through a pipe as text, and the parent
 * sorts its exit status into an outcome.
 */
#include "monkey/monkey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "flow/loading_scene.h"
#include "platform/ads/sim_screen.h"
#include "platform/core/world.h"
#include "support/harness.h"

// Under the sanitizers a report ends the child with its own status, so the parent can tell
// a report from a crash or a failed run. Without them these functions are never called.
extern "C" const char* __asan_default_options() { return "exitcode=66:detect_leaks=1"; }
// The 66 in both option strings has to equal kSanitizerExit, or play_in_children files a report
// under Failed. UBSan's runtime can print an error and carry on, so without halt_on_error a faulty
// run could still exit with 0 and count as clean.
extern "C" const char* __ubsan_default_options() { return "exitcode=66:halt_on_error=1:print_stacktrace=1"; }
// Leak checking normally runs at exit, which a child's _exit skips; it is run by hand.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace monkey {

namespace {

using engine::ScriptedEvent;
using testing_support::TestGame;

// Gestures are built from send(), which queues input, and frame(), which lets the game consume it.
// Random choices come from the one generator, so an added, removed or reordered draw changes the
// rest of the run for a given seed.
class Player {
public:
    Player(const Run& run, Tally& tally) : run_(run), tally_(tally), rng_(run.seed) { start(); }

    void act() {
        // Weights: what a small child does most is tap and drag.
        static constexpr int kWeights[] = {28, 6, 14, 10, 10, 10, 4, 6, 12};
        // The weights add up to 100, so each reads as a percentage: 28 in 100 picks are taps, 4
        // are held_across_scenes. A weight's position is its case number below, so the two lists
        // must change together; position 8, idle, is the default.
        std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
        switch (pick(rng_)) {
            case 0: tap(); break;
            case 1: quick_click(); break;
            case 2: drag(); break;
            case 3: swipe(); break;
            case 4: fingers(); break;
            case 5: back(); break;
            case 6: held_across_scenes(); break;
            case 7: long_frame(); break;
            default: idle(); break;
        }
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float uniformf(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    engine::World& world() { return game_->world(); }

    void start() {
        // SceneNumber is static and outlives a game. Drawing it again here keeps a value left by
        // an earlier game from leaking into this one, and lets the seed decide it.
        LoadingScene::SceneNumber = uniform(0, 6);
        app::Options o;
        o.ads = run_.ads;
        o.seed = run_.seed;
        // The old game is destroyed before the next is constructed; assigning straight away would
        // have two alive at once.
        game_.reset();
        game_ = std::make_unique<TestGame>(o);
        held_ = false;
        fingers_held_.clear();
        game_->load(run_.scene);
        note_scene();
    }

    // Compares names once per frame, so a scene reloaded under its own name is not counted. scene_
    // survives start(): a restart landing in the scene just left adds a restart but no scene load.
    void note_scene() {
        const std::string& now = world().scene_name();
        if (now != scene_) {
            ++tally_.scene_loads;
            scene_ = now;
            tally_.scenes.insert(now);
        }
        tally_.peak_objects = std::max(tally_.peak_objects, world().objects().size());
    }

    // A quit request replaces the game inside this call, so a reference taken from world() or
    // game_ must not be kept across a frame.
    void frame() {
        game_->frames(1);
        ++tally_.frames;
        note_scene();
        if (game_->session().services().quit_requested()) {
            ++tally_.restarts;
            start();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Queues an event stamped with the current game time; it takes no frame, so several sends
    // before frame() arrive together. Here the event budget is counted. held_ follows the
    // pointer's Down and Up, not the touch events.
    void send(ScriptedEvent::Kind kind, engine::Vec2 at = {}, int finger = 0) {
        game_->backend().add_events({{kind, world().time().time, at, finger}});
        ++tally_.events;
        if (kind == ScriptedEvent::Down) held_ = true;
        if (kind == ScriptedEvent::Up) held_ = false;
    }

    // A point to touch: often right on a live object (buttons, tools, items), otherwise
    // anywhere on the screen, a little past its edges included.
    engine::Vec2 somewhere() {
        const float w = game_->backend().width(), h = game_->backend().height();
        auto on_screen = [&](float x, float y) {
            const engine::Vec3 p = world().screen_to_world(engine::Vec2{x, y});
            return engine::Vec2{p.x, p.y};
        };
        // An open test ad gets its close or skip button pressed now and then.
        if (game_->session().ads().full_screen_open() && uniform(0, 2) == 0) {
            // The button rectangles are fractions of the screen, hence the scaling by w and h. The
            // 0.2 to 0.8 range stays off the edges: a button at x 0.9, 0.1 wide, on a 1000 pixel
            // screen is pressed between 920 and 980.
            const engine::ads::ScreenMetrics screen{w, h, 1};
            const auto r = uniform(0, 1) == 0 ? engine::ads::FullScreenAd::close_button(screen)
                                              : engine::ads::FullScreenAd::skip_button(screen);
            return on_screen((r.x + r.w * uniformf(0.2f, 0.8f)) * w, (r.y + r.h * uniformf(0.2f, 0.8f)) * h);
        }
        // 55 draws in 100 aim at an active object, whose position is already in world units and
        // needs no conversion. With no active object the choice falls through to a random screen
        // point.
        if (uniform(0, 99) < 55) {
            std::vector<const engine::GameObject*> live;
            for (const auto& o : world().objects())
                if (o->active_in_hierarchy()) live.push_back(o.get());
            if (!live.empty()) {
                const auto p = live[static_cast<std::size_t>(uniform(0, int(live.size()) - 1))]->world_position();
                return {p.x + uniformf(-0.15f, 0.15f), p.y + uniformf(-0.15f, 0.15f)};
            }
        }
        return on_screen(uniformf(-0.05f * w, 1.05f * w), uniformf(-0.05f * h, 1.05f * h));
    }

    // Gestures that begin with a Down call this first, so a pointer still held is lifted before it
    // is pressed again.
    void release_if_held() {
        if (held_) send(ScriptedEvent::Up);
    }

    void tap() {
        release_if_held();
        send(ScriptedEvent::Down, somewhere());
        frames(uniform(1, 12));
        send(ScriptedEvent::Up);
        frames(uniform(1, 10));
    }

    void quick_click() {  // down and up in one frame
        release_if_held();
        send(ScriptedEvent::Down, somewhere());
        send(ScriptedEvent::Up);
        frame();
    }

    void drag() {
        release_if_held();
        engine::Vec2 p = somewhere();
        send(ScriptedEvent::Down, p);
        frame();
        const int legs = uniform(1, 4);
        for (int leg = 0; leg < legs; ++leg) {
            const engine::Vec2 to = somewhere();
            const int steps = uniform(5, 40);
            const engine::Vec2 from = p;
            for (int i = 1; i <= steps; ++i) {
                // u ends at exactly 1, so the leg finishes on its target and p becomes the next
                // leg's start. With 5 steps from x 0 to x 10 the moves land on 2, 4, 6, 8 and 10.
                const float u = float(i) / float(steps);
                p = {from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u};
                send(ScriptedEvent::Move, p);
                frame();
            }
        }
        send(ScriptedEvent::Up);
        frames(uniform(0, 5));
    }

    void swipe() {  // a flick: big jumps in consecutive frames
        release_if_held();
        send(ScriptedEvent::Down, somewhere());
        frame();
        for (int i = uniform(1, 4); i > 0; --i) {
            send(ScriptedEvent::Move, somewhere());
            frame();
        }
        send(ScriptedEvent::Up);
        frame();
    }

    void fingers() {  // two to five fingers down together, moving, lifted in any order
        release_if_held();
        const int n = uniform(2, 5);
        const engine::Vec2 first = somewhere();
        // The pointer goes down along with finger 0, at the same point; the other fingers send
        // touch events only.
        send(ScriptedEvent::Down, first);
        for (int f = 0; f < n; ++f) {
            send(ScriptedEvent::TouchBegin, f == 0 ? first : somewhere(), f);
            fingers_held_.push_back(f);
        }
        frame();
        for (int i = uniform(2, 20); i > 0; --i) {
            const int f = fingers_held_[static_cast<std::size_t>(uniform(0, int(fingers_held_.size()) - 1))];
            send(ScriptedEvent::TouchMove, somewhere(), f);
            if (f == 0) send(ScriptedEvent::Move, somewhere());
            frame();
        }
        std::shuffle(fingers_held_.begin(), fingers_held_.end(), rng_);
        for (const int f : fingers_held_) {
            send(ScriptedEvent::TouchEnd, {}, f);
            if (f == 0) send(ScriptedEvent::Up);
            frames(uniform(0, 2));
        }
        fingers_held_.clear();
        release_if_held();
        frame();
    }

    void back() {  // the back key, sometimes held (the menu's exit pop-up wants a hold)
        // One time in four the key is held: an Escape in each of 2 to 40 consecutive frames.
        // Otherwise it is a single press.
        for (int i = uniform(0, 3) == 0 ? uniform(2, 40) : 1; i > 0; --i) {
            send(ScriptedEvent::Escape);
            frame();
        }
        frames(uniform(0, 5));
    }

    // A finger kept on the screen while the scene changes under it (the loading screen
    // takes five seconds), moving now and then.
    void held_across_scenes() {
        release_if_held();
        send(ScriptedEvent::Down, somewhere());
        frame();
        if (uniform(0, 1) == 0) {
            send(ScriptedEvent::Escape);
            frame();
        }
        const int total = uniform(240, 420);
        for (int i = 0; i < total; ++i) {
            // A move comes on average once in 30 frames, so 8 to 14 times over the 240 to 420
            // frames.
            if (uniform(0, 29) == 0) send(ScriptedEvent::Move, somewhere());
            frame();
        }
        send(ScriptedEvent::Up);
        frame();
    }

    void long_frame() {  // the device stalls: one frame of a quarter second to four seconds
        game_->backend().inject_long_frame(uniformf(0.25f, 4.0f));
        // The stall bypasses send(), so it is added to the event budget by hand.
        ++tally_.events;
        frame();
    }

    // Sends nothing, so it uses up frames but none of the event budget.
    void idle() { frames(uniform(1, 60)); }

    // Held by reference: the caller's Run and Tally must outlive the Player.
    const Run& run_;
    Tally& tally_;
    std::mt19937 rng_;
    std::unique_ptr<TestGame> game_;
    std::string scene_;
    bool held_ = false;
    std::vector<int> fingers_held_;
};

// Five numbers, then the scene names, separated by spaces. decode() reads them in this same order,
// so a new Tally field goes into both, and a scene name containing a space would come back as two.
std::string encode(const Tally& t) {
    std::ostringstream out;
    out << t.events << ' ' << t.frames << ' ' << t.scene_loads << ' ' << t.restarts << ' ' << t.peak_objects;
    for (const auto& s : t.scenes) out << ' ' << s;
    return out.str();
}

bool decode(const std::string& text, Tally& t) {
    std::istringstream in(text);
    if (!(in >> t.events >> t.frames >> t.scene_loads >> t.restarts >> t.peak_objects)) return false;
    for (std::string s; in >> s;) t.scenes.insert(s);
    return true;
}

std::string describe(const Run& r) {
    return "scene " + r.scene + ", ads " + r.ads + ", seed " + std::to_string(r.seed) + ", " + std::to_string(r.events) +
           " events";
}

}  // namespace

// The budget is checked between gestures, so a run can overshoot: with 99 of 100 events sent, a
// tap still adds its Down and Up.
Tally play(const Run& run) {
    Tally tally;
    Player player(run, tally);
    while (tally.events < run.events) player.act();
    return tally;
}

const char* outcome_name(Outcome o) {
    switch (o) {
        case Outcome::Clean: return "clean";
        case Outcome::Crashed: return "CRASHED";
        case Outcome::SanitizerReport: return "SANITIZER REPORT";
        case Outcome::Failed: return "FAILED";
    }
    return "?";
}

// Results stand in the order of runs, whatever order the children finish in, because each child
// remembers its index.
std::vector<Result> play_in_children(const std::vector<Run>& runs, int jobs, bool print_each) {
    struct Child {
        std::size_t index;
        int pipe;
    };
    std::vector<Result> results(runs.size());
    std::map<pid_t, Child> running;
    std::size_t next = 0;
    std::fflush(nullptr);  // nothing buffered may be written twice by the children

    auto finish = [&](pid_t pid, int status) {
        const Child child = running.at(pid);
        running.erase(pid);
        std::string text;
        char buf[512];
        // Read after the child has ended, so its text has to fit in the pipe's buffer; a child
        // blocked on writing would never be reaped.
        for (ssize_t n; (n = ::read(child.pipe, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        ::close(child.pipe);
        Result& r = results[child.index];
        r.run = runs[child.index];
        if (WIFSIGNALED(status)) {
            r.outcome = Outcome::Crashed;
            r.detail = WTERMSIG(status);
        } else if (WEXITSTATUS(status) == kSanitizerExit) {
            r.outcome = Outcome::SanitizerReport;
            r.detail = kSanitizerExit;
        } else if (WEXITSTATUS(status) == 0 && decode(text, r.tally)) {
            r.outcome = Outcome::Clean;
        } else {
            // Reached by status 3 (an exception, whose message is in text), 4 (the pipe write
            // failed), any other non-zero exit, and also by status 0 when the text does not decode
            // as a tally.
            r.outcome = Outcome::Failed;
            r.detail = WEXITSTATUS(status);
        }
        if (print_each || r.outcome != Outcome::Clean) {
            std::printf("monkey: %s: %s", describe(r.run).c_str(), outcome_name(r.outcome));
            if (r.outcome == Outcome::Clean)
                std::printf(" (%ld frames, %ld scene loads, %zu scenes, %ld restarts, at most %zu objects)\n", r.tally.frames,
                            r.tally.scene_loads, r.tally.scenes.size(), r.tally.restarts, r.tally.peak_objects);
            else if (r.outcome == Outcome::Crashed)
                std::printf(" by signal %d\n", r.detail);
            else
                std::printf(" (exit status %d%s%s)\n", r.detail, text.empty() ? "" : ": ", text.c_str());
            std::fflush(stdout);
        }
    };

    while (next < runs.size() || !running.empty()) {
        // Tops up to the job limit, then waits below for one child to end before starting another.
        // A jobs value of 0 or less counts as 1; otherwise nothing would start and no result would
        // be filled.
        while (next < runs.size() && int(running.size()) < std::max(1, jobs)) {
            int fds[2];
            if (::pipe(fds) != 0) return results;
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(fds[0]);
                ::close(fds[1]);
                return results;
            }
            if (pid == 0) {
                ::close(fds[0]);
                std::string out;
                int status = 0;
                try {
                    out = encode(play(runs[next]));
                } catch (const std::exception& e) {
                    out = std::string("exception: ") + e.what();
                    status = 3;
                }
                // The symbol is weak and null when no leak checker is linked, so it is tested
                // before the call. By now play() has returned and its game is destroyed, so what
                // the game failed to free shows up as a leak. A run that threw keeps its status 3.
                if (status == 0 && __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0)
                    ::_exit(kSanitizerExit);
                // The child leaves through _exit, so it neither runs the exit handlers nor flushes
                // the stdio buffers it inherited from the parent.
                if (::write(fds[1], out.data(), out.size()) < 0) status = 4;
                ::_exit(status);
            }
            ::close(fds[1]);
            // next advances only in the parent; the child has its own copy from the fork, still
            // naming its run. The write end was closed just above, before another fork could
            // inherit it, so reading this pipe reaches its end once the child is gone.
            running[pid] = {next++, fds[0]};
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        // waitpid(-1) can return any child of this process, including one not started here, which
        // has no entry in the map.
        if (running.count(done)) finish(done, status);
    }
    return results;
}

}  // namespace monkey

// The seeded random player over every scene of the content and every ad mode. The short
// run is part of every test run; the long one is started by tools/monkey (see README).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "app/app.h"
#include "monkey/monkey.h"
#include "platform/content/library.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<std::string> content_scenes() { return engine::ContentLibrary(app::default_content_dir()).scene_names(); }

int jobs() {
    return int(env_number("NAILSPA_MONKEY_JOBS", std::max(1u, std::min(8u, std::thread::hardware_concurrency()))));
}

// One run per scene and ad mode, `events` each, seeds counting up from `seed`.
std::vector<monkey::Run> every_scene_and_mode(long events, std::uint32_t seed, int rounds = 1) {
    std::vector<monkey::Run> runs;
    for (int round = 0; round < rounds; ++round)
        for (const auto& scene : content_scenes())
            for (const auto& ads : monkey::kAdModes) runs.push_back({scene, ads, seed++, events});
    return runs;
}

struct Totals {
    long events = 0, frames = 0, bad = 0;
    std::set<std::string> scenes;
};

Totals add_up(const std::vector<monkey::Result>& results) {
    Totals t;
    for (const auto& r : results) {
        t.events += r.tally.events;
        t.frames += r.tally.frames;
        t.bad += r.outcome != monkey::Outcome::Clean;
        t.scenes.insert(r.tally.scenes.begin(), r.tally.scenes.end());
    }
    return t;
}

TEST(Monkey, EverySceneSurvivesRandomInputInEveryAdMode) {
    const auto runs = every_scene_and_mode(400, std::uint32_t(env_number("NAILSPA_MONKEY_SEED", 1000)));
    ASSERT_GE(runs.size(), 8u * monkey::kAdModes.size()) << "the content lost scenes";
    const auto results = monkey::play_in_children(runs, jobs(), false);
    for (const auto& r : results)
        EXPECT_EQ(r.outcome, monkey::Outcome::Clean)
            << r.run.scene << " / " << r.run.ads << " / seed " << r.run.seed << ": " << monkey::outcome_name(r.outcome)
            << " " << r.detail;
    const Totals t = add_up(results);
    std::printf("monkey: %zu runs, seeds %u-%u, %ld events, %ld frames, %zu scenes reached\n", runs.size(),
                runs.front().seed, runs.back().seed, t.events, t.frames, t.scenes.size());
    EXPECT_GE(t.events, long(runs.size()) * 400);
    for (const auto& scene : content_scenes()) EXPECT_TRUE(t.scenes.count(scene)) << scene;
}

// The player must really play: from the title its taps find the play button, and the
// loading screen takes it on to a third scene.
TEST(Monkey, RandomTapsFromTheTitleLeadIntoOtherScenes) {
    std::vector<monkey::Run> runs;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) runs.push_back({"TitleScene", "fill", seed, 1500});
    std::size_t moved_on = 0;
    for (const auto& r : monkey::play_in_children(runs, jobs(), false)) {
        ASSERT_EQ(r.outcome, monkey::Outcome::Clean) << r.run.seed;
        moved_on += r.tally.scenes.count("LoadingScene") && r.tally.scenes.size() >= 3;
    }
    EXPECT_GE(moved_on, 2u) << "random input hardly ever got past the title";
}

// The long run: tools/monkey sets the numbers (events in all, events per run, first seed).
TEST(Monkey, DISABLED_Long) {
    const long total = env_number("NAILSPA_MONKEY_EVENTS", 200000);
    const long per_run = env_number("NAILSPA_MONKEY_EVENTS_PER_RUN", 20000);
    const auto seed = std::uint32_t(env_number("NAILSPA_MONKEY_SEED", 1));
    const std::size_t combos = content_scenes().size() * monkey::kAdModes.size();
    const long runs_needed = std::max(1L, (total + per_run - 1) / per_run);
    const int rounds = int((runs_needed + long(combos) - 1) / long(combos));
    auto runs = every_scene_and_mode(per_run, seed, rounds);
    runs.resize(std::size_t(runs_needed));
    const auto results = monkey::play_in_children(runs, jobs(), true);
    const Totals t = add_up(results);
    long crashes = 0, reports = 0;
    for (const auto& r : results) {
        crashes += r.outcome == monkey::Outcome::Crashed;
        reports += r.outcome == monkey::Outcome::SanitizerReport;
    }
    std::printf("monkey: %zu runs, seeds %u-%u, %ld events, %ld frames, %zu scenes reached; "
                "%ld crashes, %ld sanitizer reports, %ld other failures\n",
                runs.size(), runs.front().seed, runs.back().seed, t.events, t.frames, t.scenes.size(), crashes, reports,
                t.bad - crashes - reports);
    EXPECT_EQ(t.bad, 0);
}

}  // namespace

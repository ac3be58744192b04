// Whole passes of the game in one process. The short test plays three and checks that
// the third ends like the second (the first also shows the title, which only runs once); the soak command (tools/monkey soak N) plays N and prints
// resident memory and object counts after each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/game_pass.h"
#include "platform/core/world.h"

namespace {

using testing_support::TestGame;

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : " > ") + n;
    return s;
}

struct PassFigures {
    testing_support::PassReport report;
    std::size_t objects = 0;
    std::size_t resident = 0;
    std::size_t ad_requests = 0;  // the simulated networks keep every request they were given
    std::size_t log_lines = 0;
};

PassFigures one_pass(TestGame& g, int number) {
    PassFigures f;
    f.report = testing_support::play_pass(g, number == 1);
    g.frames(2);  // destroys queued at the end of the pass are done
    f.objects = g.world().objects().size();
    f.resident = testing_support::resident_bytes();
    f.ad_requests = g.session().ads().requests().size();
    f.log_lines = g.world().log().lines().size();
    std::printf("pass %d: %s; %s; %zu objects, %.1f MB resident, %zu ad requests recorded, %zu log lines kept\n", number,
                joined(f.report.reached).c_str(), f.report.complete ? "complete" : ("stopped: " + f.report.stopped).c_str(),
                f.objects, double(f.resident) / (1 << 20), f.ad_requests, f.log_lines);
    std::fflush(stdout);
    return f;
}

TEST(Soak, PassesAfterTheFirstEndAlike) {
    TestGame g;
    const PassFigures first = one_pass(g, 1);
    const PassFigures second = one_pass(g, 2);
    for (const auto* f : {&first, &second}) EXPECT_TRUE(f->report.complete) << f->report.stopped;
    const PassFigures third = one_pass(g, 3);
    EXPECT_EQ(third.report.reached, second.report.reached);
    EXPECT_EQ(third.report.completed, second.report.completed);
    EXPECT_EQ(third.objects, second.objects) << "objects left over from the pass before";
}

// The soak command: NAILSPA_SOAK_PASSES passes (default 20).
TEST(Soak, DISABLED_Passes) {
    const char* env = std::getenv("NAILSPA_SOAK_PASSES");
    const int passes = env && *env ? std::atoi(env) : 20;
    TestGame g;
    std::vector<PassFigures> all;
    for (int i = 1; i <= passes; ++i) all.push_back(one_pass(g, i));
    ASSERT_FALSE(all.empty());
    std::printf("soak: %d passes, objects %zu after the first and %zu after the last, resident %.1f MB and %.1f MB, "
                "%.1f game minutes\n",
                passes, all.front().objects, all.back().objects, double(all.front().resident) / (1 << 20),
                double(all.back().resident) / (1 << 20), g.world().time().time / 60);
    std::fflush(stdout);
    if (all.size() >= 2) {
        EXPECT_EQ(all.back().objects, all[1].objects);
    }
}

}  // namespace

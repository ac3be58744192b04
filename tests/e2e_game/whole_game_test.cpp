// The whole game as a child plays it, in one process: the title, the main menu, every play
// scene doing its real work (not left with the back key), the last scene and home to the
// menu. A second pass in the same process must end with as many objects as the first and
// about the same memory.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "support/game_pass.h"

using testing_support::TestGame;

TEST(WholeGame, AChildPlaysEverySceneFromTheTitleBackToTheMenuTwice) {
    TestGame g;
    const double start = g.world().time().time;
    const auto first = testing_support::play_pass(g, true);
    ASSERT_TRUE(first.complete) << first.stopped;
    const std::vector<std::string> played{"TitleScene",    "LoadingScene",        "MainScene",    "LoadingScene",
                                          "HandSpaScene",  "LoadingScene",        "Nail_Art_Scene", "LoadingScene",
                                          "DressUpScenes", "LoadingScene",        "RoomDecorationSCene", "LoadingScene",
                                          "LastScene",     "LoadingScene"};
    // Every scene was played through to its forward exit: the back key would have led to the
    // menu, and the next scene of the chain would not have been reached.
    EXPECT_EQ(first.completed, played);
    g.frames(2);  // destroys queued at the end of the pass are done
    const std::size_t objects_1 = g.world().objects().size();
    const std::size_t resident_1 = testing_support::resident_bytes();
    const double seconds_1 = g.world().time().time - start;

    const auto second = testing_support::play_pass(g, false);
    ASSERT_TRUE(second.complete) << second.stopped;
    EXPECT_EQ(second.completed, std::vector<std::string>(played.begin() + 2, played.end()));
    g.frames(2);
    const std::size_t objects_2 = g.world().objects().size();
    const std::size_t resident_2 = testing_support::resident_bytes();
    std::cout << "whole game: pass 1 took " << seconds_1 << " s of game time, pass 2 "
              << g.world().time().time - start - seconds_1 << " s; objects in the menu after each: " << objects_1 << ", "
              << objects_2 << "; resident memory " << resident_1 / 1024 << " kB, then " << resident_2 / 1024 << " kB\n";
    EXPECT_EQ(objects_2, objects_1);
    // Headless there are no textures or sounds: a pass may leave a few MB at most.
    EXPECT_LT(resident_2, resident_1 + (8u << 20));
}

// The whole hand spa played by input alone, from the first bubble to the nail art scene.
#include <gtest/gtest.h>

#include "flow/loading_scene.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_spa.h"

using testing_support::TestGame;

TEST(HandSpaPlay, AChildPlaysEverySixStagesAndGoesOnToNailArt) {
    TestGame g;
    ASSERT_TRUE(g.load("HandSpaScene"));
    play_hand_spa(g);
    g.frames(2);
    EXPECT_EQ(g.world().scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
    g.seconds(6);
    EXPECT_EQ(g.world().scene_name(), "Nail_Art_Scene");
    // Nothing the spa needed was missing, and every control reached an operation.
    for (auto& line : g.world().log().lines()) {
        EXPECT_EQ(line.find("No operation"), std::string::npos) << line;
        EXPECT_EQ(line.find(": no "), std::string::npos) << line;
    }
}

// The whole hand spa played by input alone, from the first bubble to the nail art scene.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/harness.h"
#include "support/play_spa.h"

using testing_support::TestGame;

TEST(HandSpaPlay, AChildPlaysEverySixStagesAndGoesOnToNailArt) {
    TestGame g;
    ASSERT_TRUE(g.load("HandSpaScene"));
    play_hand_spa(g);
    g.frames(2);
    EXPECT_TRUE(testing_support::through_loading_to(g, 2, "Nail_Art_Scene", 6));
    // Nothing the spa needed was missing, and every control reached an operation.
    for (auto& line : g.world().log().lines()) {
        EXPECT_EQ(line.find("No operation"), std::string::npos) << line;
        EXPECT_EQ(line.find(": no "), std::string::npos) << line;
    }
}

// Each sprite mask clips only the sprites below it in the hierarchy, in the draw list the
// world builds and in the headless software rendering.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/world.h"
#include "platform/render/components.h"
#include "platform_render/two_nails.h"
#include "support/harness.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// A content root holding only the two sprites the scenes here use.
class MaskScene : public ::testing::Test {
protected:
    // The sprite files are written before the game is built on their directory. Scenes name a
    // sprite by its file name without the extension.
    void SetUp() override {
        root_ = testing_support::make_temp_dir("masks");
        std::filesystem::create_directories(root_ / "sprites");
        std::ofstream(root_ / "sprites/white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#fff"/></svg>)";
        std::ofstream(root_ / "sprites/circle.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="50" fill="#fff"/></svg>)";
        app::Options o;
        o.content_dir = root_.string();
        game_ = std::make_unique<TestGame>(o);
    }
    void TearDown() override {
        // The game goes first, so its content directory is not removed while it still exists.
        game_.reset();
        std::filesystem::remove_all(root_);
    }

    // Gives the colour at a world point and drops alpha. y is flipped because image rows run
    // downwards: (-1.5, 2.5) is column 490, row 150. The numbers hold for a 1280 x 800 frame at
    // orthographic size 4 centred on the origin, and the point must lie inside that frame, between
    // x -6.4 and 6.4 and y -4 and 4.
    std::array<int, 3> pixel(const Image& img, float x, float y) {
        const int px = static_cast<int>(640 + 100 * x), py = static_cast<int>(400 - 100 * y);
        const auto* p = &img.rgba[(static_cast<std::size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2]};
    }

    std::filesystem::path root_;
    std::unique_ptr<TestGame> game_;
};

}  // namespace

TEST_F(MaskScene, EachNailsPaintStopsAtItsOwnOutline) {
    ASSERT_TRUE(game_->load_json(two_nails::kScene));
    game_->frames(1);
    const DrawList& dl = game_->backend().last_frame();
    ASSERT_EQ(dl.masks.size(), 2u);
    ASSERT_EQ(dl.sprites.size(), 6u);
    // Sprites are listed in hierarchy order here, the left nail's four tiles before the right
    // nail's two.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(dl.sprites[i].mask_index, i < 4 ? 0 : 1) << "tile " << i;

    const auto img = game_->backend().read_frame();
    ASSERT_TRUE(img.has_value());
    // At x = -0.3 a blue tile is drawn after the green one. The point is inside the left circle
    // but outside the right one, which starts at 0.2, so blue must be cut there; clipping by both
    // circles together would show it.
    for (const auto& p : two_nails::kProbes) {
        EXPECT_EQ(pixel(*img, p.x, p.y), (std::array<int, 3>{p.r, p.g, p.b})) << p.where;
    }
}

TEST_F(MaskScene, MovingANailTakesItsClipAlong) {
    ASSERT_TRUE(game_->load_json(two_nails::kScene));
    // The mask sits on this object and the tiles below it, so both rise by 2.5. A clip left behind
    // would turn (-1.5, 2.5) black.
    game_->find("NailLeft")->set_local_position({-1, 2.5f, 0});
    game_->frames(1);
    const auto img = game_->backend().read_frame();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(pixel(*img, -1.5f, 0), (std::array<int, 3>{0, 0, 0}));    // the paint went up with it
    EXPECT_EQ(pixel(*img, -1.5f, 2.5f), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(MaskScene, MaskedSpritesWithoutAMaskAboveShowInsideAnyMaskAndAHiddenMaskHidesItsOwn) {
    // The circles have radius 1. Own fills y -1 to 1, while Loose is a strip from y -0.5 to 0.5
    // crossing both circles, so (2, 0.7) can show only Own.
    ASSERT_TRUE(game_->load_json(R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographic_size": 4, "aspect": 1.6 } ] },
      { "name": "A", "position": [-2, 0], "components": [ { "type": "SpriteMask", "sprite": "circle", "size": [2, 2] } ] },
      { "name": "B", "position": [2, 0], "components": [ { "type": "SpriteMask", "sprite": "circle", "size": [2, 2] } ],
        "children": [ { "name": "Own", "components": [ { "type": "SpriteRenderer", "sprite": "white", "size": [2, 2],
                        "color": [0, 0, 1], "mask_interaction": "VisibleInsideMask" } ] } ] },
      { "name": "Loose", "components": [ { "type": "SpriteRenderer", "sprite": "white", "size": [8, 1],
          "color": [1, 0, 0], "sorting_order": -1, "mask_interaction": "VisibleInsideMask" } ] }
    ] })"));
    game_->frames(1);
    auto img = game_->backend().read_frame();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(pixel(*img, -2, 0), (std::array<int, 3>{255, 0, 0}));  // the loose sprite inside A
    EXPECT_EQ(pixel(*img, 2, 0.7f), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(*img, 0, 0), (std::array<int, 3>{0, 0, 0}));     // outside every mask

    // Own must neither show unclipped nor borrow A's mask. The probe at (2, 0) would be red if
    // Loose still used B's circle.
    game_->find("B")->get_component<SpriteMask>()->set_enabled(false);
    game_->frames(1);
    img = game_->backend().read_frame();
    EXPECT_EQ(pixel(*img, 2, 0.7f), (std::array<int, 3>{0, 0, 0}));  // B's own sprite goes with its mask
    EXPECT_EQ(pixel(*img, 2, 0), (std::array<int, 3>{0, 0, 0}));     // and the loose one no longer shows there
    EXPECT_EQ(pixel(*img, -2, 0), (std::array<int, 3>{255, 0, 0}));
}

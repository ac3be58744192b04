// Test banners stand in the game's view, at its corners and at their size, whatever the
// window's shape: a square window has bars above and below the view, a very wide one beside
// it, and a banner in a bar would stand off the game. A press on the banner reaches it where
// it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "ads/tovrin_ads.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/window_fill.h"

namespace {

using testing_support::TestGame;
using testing_support::window_of;
using testing_support::WindowSize;

std::optional<engine::DrawOverlay> banner(TestGame& g) {
    for (const auto& o : g.backend().last_frame().overlays)
        if (o.text.starts_with("Test ad")) return o;
    return std::nullopt;
}

TEST(BannerPlace, TheBannerStandsInTheCornerOfTheGamesViewAndTakesItsPressThere) {
    struct Case {
        const char* scene;
        bool left;  // the scene's banner is at the top left, else the top right
        WindowSize window;
    };
    const Case cases[] = {
        {"DressUpScenes", true, {800, 800}},   {"DressUpScenes", true, {2100, 900}},
        {"DressUpScenes", true, {1280, 800}},  {"MainScene", false, {800, 800}},
        {"MainScene", false, {2100, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.window.text());
        TestGame g(window_of(c.window));
        ASSERT_TRUE(g.load_with_ads(c.scene));
        g.seconds(3);
        const auto b = banner(g);
        ASSERT_TRUE(b.has_value()) << "no banner drawn";
        const engine::Viewport::Rect v = g.world().viewport().canvas_rect;
        const float W = static_cast<float>(c.window.w), H = static_cast<float>(c.window.h);
        EXPECT_NEAR(b->y * H, v.y, 0.5f) << "the top of the view";
        if (c.left) EXPECT_NEAR(b->x * W, v.x, 0.5f) << "the left of the view";
        else EXPECT_NEAR((b->x + b->w) * W, v.x + v.w, 0.5f) << "the right of the view";
        // At its own size: 320 x 50 pixels, as the network lays it out in a window.
        EXPECT_NEAR(b->w * W, 320, 0.5f);
        EXPECT_NEAR(b->h * H, 50, 0.5f);
    }
}

// A sheet that a finger drags fills the view; the banner over its corner keeps the presses
// that land on it, wherever the window's shape has put the view.
TEST(BannerPlace, APressOnTheBannerIsTheBannersNotTheGamesBelowIt) {
    const std::string sheet = R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
          "components": [ { "type": "Camera", "orthographic_size": 3.2, "aspect": 1.5 } ] },
        { "name": "sheet", "components": [ { "type": "BoxCollider", "size": [9.6, 6.4, 0.2] }, { "type": "Drag" } ] } ] })";
    for (const WindowSize window : {WindowSize{800, 800}, WindowSize{2100, 900}}) {
        SCOPED_TRACE(window.text());
        TestGame g(window_of(window));
        ASSERT_TRUE(g.load("TitleScene"));
        g.seconds(1);
        ASSERT_TRUE(g.load_json(sheet));
        g.frames(1);
        ASSERT_TRUE(TovrinAds::instance.get());
        TovrinAds::instance->ShowBanner(TovrinAds::TopLeft);
        g.seconds(2);
        const auto b = banner(g);
        ASSERT_TRUE(b.has_value()) << "no banner drawn";
        const float W = static_cast<float>(window.w), H = static_cast<float>(window.h);
        const engine::Vec3 on = g.world().screen_to_world({(b->x + b->w / 2) * W, (b->y + b->h / 2) * H});
        const engine::Vec3 below = g.world().screen_to_world({(b->x + b->w / 2) * W, (b->y + b->h * 2) * H});
        engine::GameObject& s = *g.find("sheet");
        // A finger pressed and moved down a unit (the drag follows it until it lifts).
        auto drag_from = [&](engine::Vec3 p) {
            g.press(p.x, p.y);
            for (int i = 1; i <= 10; ++i) g.move(p.x, p.y - 0.1f * static_cast<float>(i));
            const float y = s.world_position().y;
            g.lift();
            g.seconds(1);
            return y;
        };
        EXPECT_NEAR(drag_from(on), 0, 1e-4f) << "dragged through the banner";
        EXPECT_LT(drag_from(below), -0.5f) << "the sheet takes a drag beside the banner";
    }
}

}  // namespace

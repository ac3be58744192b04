// The hand spa drawn by the real renderer at the moments a child sees: played by input on the
// headless clock, each frame drawn in a hidden window. Checks that the layers a tool works on
// change on screen where the nails are, and, with NAILSPA_SPA_FRAMES=DIR, writes the frames
// there for a look (NAILSPA_SPA_FRAMES_SIZE=WxH picks the window size). Needs a display (xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "platform/services/png_codec.h"
#include "spa_fixture.h"
#include "support/play_spa.h"

using namespace spa_test;

namespace {

using Rgb = std::array<int, 3>;

// The window size: 1280x800 unless NAILSPA_SPA_FRAMES_SIZE gives another; the game is told
// the same size, so world points map to the window's pixels.
app::Options frame_size() {
    app::Options o;
    if (const char* size = std::getenv("NAILSPA_SPA_FRAMES_SIZE"))
        if (std::sscanf(size, "%dx%d", &o.width, &o.height) != 2) ADD_FAILURE() << "size as WxH: " << size;
    return o;
}

class SpaFrames : public SpaFixture {
protected:
    SpaFrames() : SpaFixture(frame_size()) {}

    void SetUp() override {
        engine::SdlBackendOptions o;
        o.hidden = true;
        o.vsync = false;
        o.audio = false;
        const app::Options size = frame_size();
        o.width = size.width;
        o.height = size.height;
        try {
            window_ = std::make_unique<engine::SdlBackend>(o);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        ASSERT_TRUE(g.load("HandSpaScene"));
        g.frames(1);
    }

    // Draws the world as it is now; keeps the picture for pixel reads and, if asked, a file.
    void shot(const char* name) {
        window_->keep_next_frame();
        window_->render(g.world().build_draw_list());
        auto img = window_->read_frame();
        ASSERT_TRUE(img.has_value());
        frame_ = std::move(*img);
        if (const char* dir = std::getenv("NAILSPA_SPA_FRAMES")) {
            auto png = engine::encode_png(frame_);
            ASSERT_TRUE(png.ok()) << png.error;
            std::ofstream(std::filesystem::path(dir) / (std::string(name) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.value.data()), static_cast<std::streamsize>(png.value.size()));
        }
    }
    // The colour drawn at a world point in the last shot.
    Rgb at(engine::Vec2 p) {
        const engine::Vec2 px = g.world().world_to_screen({p.x, p.y, 0});
        const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
        const auto* c = &frame_.rgba[(static_cast<std::size_t>(y) * frame_.width + x) * 4];
        return {c[0], c[1], c[2]};
    }
    static int distance(Rgb a, Rgb b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    // Pixels within `r` world units of p (a square, cut to the frame) that differ clearly
    // between an earlier shot and the last.
    int changed_near(const engine::Image& earlier, engine::Vec2 p, float r) {
        int n = 0;
        const engine::Vec2 lo = g.world().world_to_screen({p.x - r, p.y + r, 0});
        const engine::Vec2 hi = g.world().world_to_screen({p.x + r, p.y - r, 0});
        const int x0 = std::max(0, static_cast<int>(lo.x)), y0 = std::max(0, static_cast<int>(lo.y));
        const int x1 = std::min(static_cast<int>(frame_.width), static_cast<int>(hi.x));
        const int y1 = std::min(static_cast<int>(frame_.height), static_cast<int>(hi.y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * frame_.width + x) * 4;
                n += std::abs(frame_.rgba[i] - earlier.rgba[i]) + std::abs(frame_.rgba[i + 1] - earlier.rgba[i + 1]) +
                         std::abs(frame_.rgba[i + 2] - earlier.rgba[i + 2]) > 30;
            }
        return n;
    }
    void hold(const std::string& tool, engine::Vec2 over, double seconds) {
        const auto p = g.where(tool);
        g.press(p.x, p.y);
        for (int i = 1; i <= 40; ++i) g.move(p.x + (over.x - p.x) * i / 40.0f, p.y + (over.y - p.y) * i / 40.0f);
        g.seconds(seconds);
    }

    std::unique_ptr<engine::SdlBackend> window_;
    engine::Image frame_;
};

TEST_F(SpaFrames, EachStageShowsItsWorkWhereTheNailsAre) {
    const engine::Vec2 polish = g.where("nail_3_old"), tip = g.where("nail_3_tip"), next_rest{3.76f, -2.3f};
    g.seconds(0.5);
    shot("01_start_arrow");
    const Rgb polish_before = at(polish), tip_before = at(tip), next_before = at(next_rest);

    press_spa_button(g, 1);
    hold("soap-copy", g.where("bubble_5"), 0.3);
    shot("02_soap_foaming");
    g.lift();
    finish_spa_stage(g, 1);

    press_spa_button(g, 2);
    hold("shower-copy", g.where("bubble_8"), 0.4);
    shot("03_shower_water");
    g.lift();
    finish_spa_stage(g, 2);
    shot("04_drops_shown");

    press_spa_button(g, 3);
    hold("towel", g.where("drop_4"), 0.2);
    shot("05_towel_drying");
    g.lift();
    finish_spa_stage(g, 3);

    press_spa_button(g, 4);
    g.seconds(0.0);
    shot("06_remover_pouring");
    g.seconds(2.0);
    hold("cotton", polish, 0.2);
    shot("07_cotton_wiping");
    g.lift();
    finish_spa_stage(g, 4);
    shot("08_polish_off");
    EXPECT_GT(distance(at(polish), polish_before), 60) << "the old polish is gone from the nail";

    press_spa_button(g, 5);
    hold("NailCutterObject", {tip.x + 0.82f, tip.y}, 0.2);
    g.lift();
    // The first tip cut starts to fall a second after the blades closed on it.
    auto falling = [&] {
        for (auto* t : g.world().find_with_tag("NailLayer"))
            if (!t->get_component<engine::BoxCollider>()->enabled() && t->world_position().y < 0.5f) return true;
        return false;
    };
    for (int i = 0; i < 120 && !falling(); ++i) g.frames(1);
    g.frames(1);
    shot("09_tip_falling");
    finish_spa_stage(g, 5);
    shot("10_tips_cut");
    EXPECT_GT(distance(at(tip), tip_before), 60) << "the cut tip is no longer drawn";

    // The filer by hand: strokes across each nail until the fifth one shines.
    press_spa_button(g, 6);
    const engine::Image bare = frame_;
    const engine::Vec2 grip = g.where("nail-filer");
    const engine::Vec2 rough{grip.x + 0.45f, grip.y};  // the middle of its rough side
    g.press(grip.x, grip.y);
    engine::Vec2 finger = grip;
    auto glide = [&](engine::Vec2 to) {
        for (int i = 1; i <= 12; ++i)
            g.move(finger.x + (to.x - finger.x) * i / 12.0f, finger.y + (to.y - finger.y) * i / 12.0f);
        finger = to;
    };
    for (int nail = 1; nail <= 5 && g.find("nail-filer")->get_component<Drag>(); ++nail) {
        const engine::Vec2 s = g.where("nail_" + std::to_string(nail) + "_shine");
        for (int stroke = 0; stroke < 4; ++stroke) {
            glide({s.x - (rough.x - grip.x), s.y - 0.8f});
            glide({s.x - (rough.x - grip.x), s.y + 0.8f});
            if (!g.find("nail-filer")->get_component<Drag>()) break;  // the spa has ended
        }
        if (nail == 3) shot("11_nails_shining");
    }
    g.lift();
    const engine::Image before_end = frame_;
    g.seconds(0.2);
    shot("12_final_sparkles");
    EXPECT_GT(changed_near(before_end, {-0.7f, 0.2f}, 1.5f), 2000) << "sparkles over the hand";
    EXPECT_GT(changed_near(bare, polish, 0.25f), 40) << "the shine shows on the nail";
    g.seconds(3.0);
    shot("13_next_button");
    EXPECT_GT(distance(at(next_rest), next_before), 60) << "the next button is in view";
}

// What lies behind a thing shows through it only where the thing is see-through: the frame
// drawn again with the things behind taken away changes only there.
TEST_F(SpaFrames, ButtonsNotYetDueHideTheTableBehindThem) {
    g.seconds(0.5);
    shot("rest_buttons");
    const engine::Image with_table = frame_;
    obj("Backdrop").get_component<engine::SpriteRenderer>()->set_enabled(false);
    shot("rest_buttons_no_table");
    for (int n = 1; n <= 6; ++n) {
        const std::string b = "button" + std::to_string(n);
        EXPECT_EQ(lit(b), n == 1);
        EXPECT_EQ(changed_near(with_table, g.where(b), 0.35f), 0) << b;
    }
}

TEST_F(SpaFrames, OnceWashedNothingOfTheDirtOrTheFoamShowsPastTheHand) {
    g.seconds(0.5);
    press_spa_button(g, 1);
    finish_spa_stage(g, 1);
    ASSERT_TRUE(lit("button2"));
    g.seconds(3.0);  // the sparkles have gone
    const engine::Vec2 hand = g.where("Hand");
    shot("washed");
    const engine::Image washed = frame_;
    for (const char* dirt : {"dust", "layer"}) obj(dirt).get_component<engine::SpriteRenderer>()->set_enabled(false);
    shot("washed_no_dirt");
    EXPECT_EQ(changed_near(washed, hand, 2.6f), 0);
}

}  // namespace

// Banners are drawn at their place and size in normalised screen space, and only while
// they are loaded and showing.
#include <gtest/gtest.h>

#include "ad_test_util.h"
#include "platform/ads/sim_ad_networks.h"

namespace engine::ads {
namespace {

// 1000 x 500 pixels at 2 pixels a point: a 320 x 50 point banner is 0.64 x 0.2 of the screen.
constexpr ScreenMetrics kScreen{1000, 500, 2};

// Keeps only the geometry of an overlay, so a test can compare place and size apart from its text.
NormRect rect_of(const DrawOverlay& o) { return {o.x, o.y, o.w, o.h}; }

// The rectangles come from float divisions of pixels by screen size, so exact equality would be
// too strict. The tolerance of 1e-5 is a hundredth of a pixel across the 1000 pixel width. These
// are EXPECT checks, so one failure still reports the other sides.
void expect_near(const NormRect& got, const NormRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.w, want.w, 1e-5);
    EXPECT_NEAR(got.h, want.h, 1e-5);
}

// One size and position pair with the rectangle it must give, measured from the top left corner as
// fractions of the screen. A 0.64 wide banner leaves 0.36 free: x is 0 at the left, 0.18 in the
// centre and 0.36 at the right. Bottom places start at 1 - 0.2 = 0.8.
struct BannerCase {
    AdMobBannerSize size;
    AdMobPosition position;
    NormRect want;
};

class AdMobBannerPlace : public ::testing::TestWithParam<BannerCase> {};

TEST_P(AdMobBannerPlace, DrawnAtItsPlaceOnceLoaded) {
    const auto& c = GetParam();
    SimAdMob admob({}, kScreen);
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", c.size, c.position);
    banner->load({.child_directed = true});
    std::vector<DrawOverlay> out;
    admob.overlays(out);
    EXPECT_TRUE(out.empty()) << "nothing before the load completes";

    // The load falls due within this half second. The vector is still empty from the first call,
    // so a size of one means exactly one overlay was drawn.
    testing::step(admob, 0.5);
    admob.overlays(out);
    ASSERT_EQ(out.size(), 1u);
    expect_near(rect_of(out[0]), c.want);
    EXPECT_NE(out[0].text.find("Test ad"), std::string::npos);
}

using S = AdMobBannerSize;
using P = AdMobPosition;
// Smart banners span the full width, so left, centre and right would coincide; Top and Bottom
// cover them.
INSTANTIATE_TEST_SUITE_P(, AdMobBannerPlace,
                         ::testing::Values(BannerCase{S::Standard, P::TopLeft, {0, 0, 0.64f, 0.2f}},
                                           BannerCase{S::Standard, P::Top, {0.18f, 0, 0.64f, 0.2f}},
                                           BannerCase{S::Standard, P::TopRight, {0.36f, 0, 0.64f, 0.2f}},
                                           BannerCase{S::Standard, P::BottomLeft, {0, 0.8f, 0.64f, 0.2f}},
                                           BannerCase{S::Standard, P::Bottom, {0.18f, 0.8f, 0.64f, 0.2f}},
                                           BannerCase{S::Standard, P::BottomRight, {0.36f, 0.8f, 0.64f, 0.2f}},
                                           BannerCase{S::Smart, P::Top, {0, 0, 1, 0.2f}},
                                           BannerCase{S::Smart, P::Bottom, {0, 0.8f, 1, 0.2f}}));

TEST(AdMobBanner, HiddenBannerStaysOffScreenUntilShown) {
    SimAdMob admob({}, kScreen);
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", S::Standard, P::TopRight);
    banner->load({.child_directed = true});
    // Hidden while the load is still under way: completing the load must not bring the banner back
    // on screen.
    banner->hide();
    testing::step(admob, 0.5);
    EXPECT_EQ(admob.visible_banner_count(), 0u);
    banner->show();
    EXPECT_EQ(admob.visible_banner_count(), 1u);
    banner->hide();
    EXPECT_EQ(admob.visible_banner_count(), 0u);
    // Shown again first, so the zero that follows can only come from destroy().
    banner->show();
    banner->destroy();
    EXPECT_EQ(admob.visible_banner_count(), 0u);
}

TEST(AdMobBanner, ReplacingTheBannerLeavesOnlyTheNewOne) {
    SimAdMob admob({}, kScreen);
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", S::Standard, P::TopLeft);
    banner->load({.child_directed = true});
    testing::step(admob, 0.5);
    banner->hide();
    // The second banner takes the same id while the first is loaded but hidden. Exactly one
    // overlay at the bottom right shows that the old one is gone and that its hidden state was not
    // passed on.
    banner = admob.create_banner_view("banner", S::Standard, P::BottomRight);
    banner->load({.child_directed = true});
    testing::step(admob, 0.5);
    std::vector<DrawOverlay> out;
    admob.overlays(out);
    ASSERT_EQ(out.size(), 1u);
    expect_near(rect_of(out[0]), {0.36f, 0.8f, 0.64f, 0.2f});
}

TEST(AudienceBanner, FullWidthAtThePlaceItIsShown) {
    SimAudienceNetwork an({}, kScreen);
    auto banner = an.create_banner_view("fb-banner", AudienceAdSize::BannerHeight50);
    banner->register_with({1});
    // A refused show is not remembered: after the load below, nothing is drawn until show() is
    // called again.
    EXPECT_FALSE(banner->show(AudienceBannerPlace::Top)) << "cannot show before it has loaded";
    banner->load({.child_directed = true});
    an.advance(0.5);
    std::vector<DrawOverlay> out;
    an.overlays(out);
    EXPECT_TRUE(out.empty()) << "a loaded banner waits to be shown";

    EXPECT_TRUE(banner->show(AudienceBannerPlace::Top));
    an.overlays(out);
    ASSERT_EQ(out.size(), 1u);
    expect_near(rect_of(out[0]), {0, 0, 1, 0.2f});

    // Emptied before each reuse, so the count covers the next call alone.
    out.clear();
    // Showing a banner already on screen moves it, with no hide in between.
    banner->show(AudienceBannerPlace::Bottom);
    an.overlays(out);
    ASSERT_EQ(out.size(), 1u);
    expect_near(rect_of(out[0]), {0, 0.8f, 1, 0.2f});

    out.clear();
    banner->dispose();
    an.overlays(out);
    EXPECT_TRUE(out.empty());
}

TEST(AudienceBanner, TapOnTheBannerIsAClick) {
    SimAdNetworks nets({}, kScreen);
    auto banner = nets.audience_network().create_banner_view("fb-banner", AudienceAdSize::BannerHeight50);
    banner->register_with({1});
    testing::EventLog log;
    auto s1 = banner->events().will_log_impression.subscribe(log.handler("impression"));
    auto s2 = banner->events().did_click.subscribe(log.handler("click"));
    banner->load({.child_directed = true});
    nets.advance(0.5);
    banner->show(AudienceBannerPlace::Bottom);
    EXPECT_FALSE(nets.handle_tap(0.5f, 0.5f)) << "taps beside the banner are the game's";
    // At the bottom the banner covers y from 0.8 to 1 over the full width, so 0.9 hits it and the
    // tap at 0.5 above misses.
    EXPECT_TRUE(nets.handle_tap(0.5f, 0.9f));
    nets.advance(0.016);
    // The exact list also proves that the missed tap logged no click.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"impression", "click"}));
}

}  // namespace
}  // namespace engine::ads

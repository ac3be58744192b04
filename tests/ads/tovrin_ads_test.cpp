// The ad façade with the ad manager beside it: banner positions, hiding, and the log lines
// for positions outside the table.
#include "ads_fixture.h"

using namespace ads_test;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using engine::ads::HAlign;

namespace {
// overlays() adds to the list it is given, so a new one is used on each call; the result is what
// AdMob draws at this moment.
std::vector<engine::DrawOverlay> banners(engine::ads::SimAdMob& admob) {
    std::vector<engine::DrawOverlay> out;
    admob.overlays(out);
    return out;
}
}  // namespace

TEST(TovrinAdsWithManager, EachBannerPositionShowsOneAdMobBannerAtItsPlace) {
    // Width 0 marks the two smart positions and is handed to banner_rect() as it stands, which
    // works out the width that the check expects.
    struct Row { int position; float width; bool top; HAlign align; };
    const Row rows[] = {{TovrinAds::TopSmart, 0, true, HAlign::Center},      {TovrinAds::BottomSmart, 0, false, HAlign::Center},
                        {TovrinAds::TopLeft, 320, true, HAlign::Left},       {TovrinAds::TopCcenter, 320, true, HAlign::Center},
                        {TovrinAds::TopRight, 320, true, HAlign::Right},     {TovrinAds::BottomLeft, 320, false, HAlign::Left},
                        {TovrinAds::BottomRight, 320, false, HAlign::Right}, {TovrinAds::BottomCenter, 320, false, HAlign::Center}};
    AdGame g;
    g.load();
    g.run(1);
    // The manager may have asked for a banner while starting, so counting begins from here. Each
    // ShowBanner() must then add exactly one request.
    int banner_requests = g.requests(AdNetwork::AdMob, AdFormat::Banner);
    // The rows run in a single game on purpose: each banner is shown over the one before it, so a
    // banner that was not taken down would make the overlay count 2.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.position);
        g.facade().ShowBanner(r.position);
        g.run(1);
        EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::Banner), ++banner_requests);
        // The unit id is the same for each row, so a position changes only the size and the place.
        EXPECT_EQ(g.nets().admob().requests().back().unit_id, "ca-app-pub-3940256099942544/6300978111");
        const auto shown = banners(g.nets().admob());
        ASSERT_EQ(shown.size(), 1u) << "only the newest banner is visible";
        const auto expected = engine::ads::banner_rect(r.width, 50, r.top, r.align, kScreen);
        EXPECT_FLOAT_EQ(shown[0].x, expected.x);
        EXPECT_FLOAT_EQ(shown[0].y, expected.y);
        EXPECT_FLOAT_EQ(shown[0].w, expected.w);
    }
    // None of the eight positions may fall through to the branch that handles unknown ones.
    EXPECT_EQ(g.count("Default Banner"), 0);
}

TEST(TovrinAdsWithManager, ShowBannerReplacesTheAudienceNetworkBanner) {
    AdGame g;
    g.load();
    g.run(1);
    g.facade().Show_Mediation_Banner(TovrinAds::BottomSmart);
    g.run(1);
    EXPECT_EQ(g.count("Banner loaded."), 1);
    ASSERT_NE(g.manager().adView, nullptr);
    g.facade().ShowBanner(TovrinAds::TopRight);
    // Checked before any time passes: the Audience Network banner is dropped inside ShowBanner(),
    // not when the AdMob one has loaded.
    EXPECT_EQ(g.manager().adView, nullptr);
    g.run(1);
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 1u);
    std::vector<engine::DrawOverlay> an;
    g.nets().audience_network().overlays(an);
    EXPECT_TRUE(an.empty());
}

TEST(TovrinAdsWithManager, APositionOutsideTheTableDropsTheAudienceBannerAndKeepsTheAdMobOne) {
    // One value above the positions and one below, so both ends of the range are covered.
    for (int position : {8, -1}) {
        SCOPED_TRACE(position);
        AdGame g;
        g.load();
        g.run(1);
        g.facade().ShowBanner(TovrinAds::TopLeft);
        g.run(1);
        g.manager().FB_Banner_Bottom();
        g.run(1);
        // Kept as a plain pointer only to compare identity: the banner must be the same object
        // afterwards, not an equal one created anew.
        auto* admob_banner = AdsManager::bannerView.get();
        // Counts requests of all networks together, so an unknown position may not cause a request
        // anywhere.
        const int requests = static_cast<int>(g.nets().requests().size());
        g.facade().ShowBanner(position);
        EXPECT_EQ(g.count("Default Banner"), 1);
        EXPECT_EQ(g.manager().adView, nullptr);
        EXPECT_EQ(AdsManager::bannerView.get(), admob_banner);
        EXPECT_EQ(static_cast<int>(g.nets().requests().size()), requests);
        g.run(0.5);
        EXPECT_EQ(g.nets().admob().visible_banner_count(), 1u);
    }
}

TEST(TovrinAdsWithManager, HideBannerKeepsTheAudienceBannerAndDefaultHideRemovesBoth) {
    AdGame g;
    g.load();
    g.run(1);
    g.facade().ShowBanner(TovrinAds::BottomCenter);
    g.manager().FB_Banner_Top();  // both at once, as a scene event could ask
    g.run(1);
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 1u);
    // Affects AdMob only, and at once; no frame runs before the count is read.
    g.facade().Hide_Banner();
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 0u);
    EXPECT_NE(g.manager().adView, nullptr);
    g.facade().ShowBanner(TovrinAds::BottomCenter);  // drops the Audience Network one
    // Has to come after ShowBanner(), which would remove this banner again, so that both are up
    // when the default hide is called.
    g.manager().FB_Banner_Top();
    g.run(1);
    g.facade().Default_Hide_Banner();
    EXPECT_EQ(g.nets().admob().visible_banner_count(), 0u);
    EXPECT_EQ(g.manager().adView, nullptr);
}

TEST(TovrinAdsWithManager, MediationBannerOnlyAtTopOrBottomSmart) {
    struct Row { int position; bool shows; float y; };
    // y is the banner's top edge as a fraction of the screen height: for a 50-high banner at the
    // bottom of 800 that is 1 - 0.0625 = 0.9375. The rows that show nothing do not use it.
    for (const Row r : {Row{TovrinAds::TopSmart, true, 0}, Row{TovrinAds::BottomSmart, true, 1 - 50.0f / 800},
                        Row{TovrinAds::TopLeft, false, 0}, Row{TovrinAds::BottomCenter, false, 0}}) {
        SCOPED_TRACE(r.position);
        AdGame g;
        g.load();
        g.run(1);
        g.facade().ShowBanner(TovrinAds::TopRight);
        g.run(1);
        g.facade().Show_Mediation_Banner(r.position);
        // Holds for the unsupported positions too, so asking for one of those ends with no banner
        // at all.
        EXPECT_EQ(g.nets().admob().visible_banner_count(), 0u) << "the AdMob banner is hidden first";
        g.run(1);
        EXPECT_EQ(g.count("Default Mediation Banner"), r.shows ? 0 : 1);
        std::vector<engine::DrawOverlay> an;
        g.nets().audience_network().overlays(an);
        ASSERT_EQ(an.size(), r.shows ? 1u : 0u);
        if (r.shows) {
            EXPECT_NEAR(an[0].y, r.y, 1e-4);
        }
    }
}

TEST(TovrinAdsWithManager, ShowInterstatialTriesOnlyAdMob) {
    AdGame g;
    // Set before load(), so AdMob never gets an interstitial, while the manager's own isLoaded
    // still becomes true.
    g.nets().admob().set_config(no_fill());
    g.load();
    g.run(1);
    ASSERT_TRUE(g.manager().isLoaded);
    g.facade().Show_Interstatial();
    EXPECT_FALSE(g.nets().full_screen_open());
    // Still true, so the ad the manager had ready was neither shown nor used up as a fallback.
    EXPECT_TRUE(g.manager().isLoaded);
}

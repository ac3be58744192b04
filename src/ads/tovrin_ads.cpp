#include "ads/tovrin_ads.h"

#include <cstring>

#include "platform/core/world.h"

ENGINE_COMPONENT(TovrinAds)

void TovrinAds::describe(engine::Describe<TovrinAds>& d) {
    d.field("AndroidAppID", &TovrinAds::AndroidAppID)
        .field("AndroidBannerID", &TovrinAds::AndroidBannerID)
        .field("AndroidInterstatialID", &TovrinAds::AndroidInterstatialID)
        .field("AndroidRewardedID", &TovrinAds::AndroidRewardedID)
        .field("IOSAppID", &TovrinAds::IOSAppID)
        .field("IOSBannerID", &TovrinAds::IOSBannerID)
        .field("IOSInterstatialID", &TovrinAds::IOSInterstatialID)
        .field("IOSRewardedID", &TovrinAds::IOSRewardedID)
        .field("FBAndroidBannerID", &TovrinAds::FBAndroidBannerID)
        .field("FBAndroidInterstatialID", &TovrinAds::FBAndroidInterstatialID)
        .field("FBAndroidRewardedID", &TovrinAds::FBAndroidRewardedID)
        .field("FB_IOSBannerID", &TovrinAds::FB_IOSBannerID)
        .field("FB_IOSInterstatialID", &TovrinAds::FB_IOSInterstatialID)
        .field("FB_IOSRewardedID", &TovrinAds::FB_IOSRewardedID)
        .field("ZentroAndroidID", &TovrinAds::ZentroAndroidID)
        .field("ZentroIOS_ID", &TovrinAds::ZentroIOS_ID)
        .op("ShowBanner", &TovrinAds::ShowBanner)
        .op("Hide_Banner", &TovrinAds::Hide_Banner)
        .op("Default_Hide_Banner", &TovrinAds::Default_Hide_Banner)
        .op("Show_Interstatial", &TovrinAds::Show_Interstatial)
        .op("Show_Rewarded_Video", &TovrinAds::Show_Rewarded_Video)
        .op("Show_Mediation_Banner", &TovrinAds::Show_Mediation_Banner)
        .op("Show_Mediation_Interstatial", &TovrinAds::Show_Mediation_Interstatial)
        .op("Show_Zentro_video_Ad", &TovrinAds::Show_Zentro_video_Ad);
}

void TovrinAds::awake() {
    if (TovrinAds* live = instance.get(); live && live != this && !live->game_object().destroyed())
        world().destroy(game_object());
    else
        instance = std::static_pointer_cast<TovrinAds>(game_object().shared_of(*this));
    app_id = AndroidAppID;
    banner_id = AndroidBannerID;
    interstatial_id = AndroidInterstatialID;
    rewarded_id = AndroidRewardedID;
    fb_banner_id = FBAndroidBannerID;
    fb_interstatial_id = FBAndroidInterstatialID;
    fb_rewarded_id = FBAndroidRewardedID;
    zentro_ad_id = ZentroAndroidID;
}

void TovrinAds::manager(const char* op) {
    for (auto& c : game_object().components()) {
        if (std::strcmp(c->type_name(), "AdsManager") != 0 || c->destroyed()) continue;
        if (const auto* t = c->type())
            if (const auto* o = t->op(op)) o->call(*c, 0);
        return;
    }
}

void TovrinAds::ShowBanner(std::int32_t position) {
    manager("Hide_FB_Banner");
    static const char* const ops[] = {"Banner_Top_Smart", "Banner_Bottom_Smart", "Banner_Top_Left", "Banner_Top_Center",
                                      "Banner_Top_Right", "Banner_Bottom_Left", "Banner_Bottom_Right", "Banner_Bottom_Center"};
    if (position >= 0 && position <= 7) manager(ops[position]);
    else log("Default Banner");
}

void TovrinAds::Hide_Banner() { manager("Hide_Banner"); }

void TovrinAds::Default_Hide_Banner() {
    manager("Hide_FB_Banner");
    manager("Hide_Banner");
}

void TovrinAds::Show_Interstatial() { manager("Show_Admob_Interstatial"); }
void TovrinAds::Show_Rewarded_Video() { manager("Show_Rewarded_Video"); }

void TovrinAds::Show_Mediation_Banner(std::int32_t position) {
    Hide_Banner();
    if (position == BottomSmart) manager("ShowMediationBanner_Bottom");
    else if (position == TopSmart) manager("ShowMediationBanner_Top");
    else log("Default Mediation Banner");
}

void TovrinAds::Show_Mediation_Interstatial() { manager("ShowMediationInterstatial"); }
void TovrinAds::Show_Zentro_video_Ad() { manager("Show_Zentro_Video_Ad"); }

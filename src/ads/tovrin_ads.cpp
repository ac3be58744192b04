/*
 * Passes each ad request on by operation name to the AdsManager component on the same object,
 * looked up at every call, so nothing here depends on its class. awake() settles which object is
 * the class-wide instance and publishes the Android identifiers; requests for videos and banners
 * read them only after that.
 */
#include "ads/tovrin_ads.h"

#include <cstring>

#include "platform/core/world.h"

ENGINE_COMPONENT(TovrinAds)


void TovrinAds::describe(engine::Describe<TovrinAds>& d) {
    d.ENGINE_FIELD(AndroidAppID)
        .ENGINE_FIELD(AndroidBannerID)
        .ENGINE_FIELD(AndroidInterstatialID)
        .ENGINE_FIELD(AndroidRewardedID)
        .ENGINE_FIELD(IOSAppID)
        .ENGINE_FIELD(IOSBannerID)
        .ENGINE_FIELD(IOSInterstatialID)
        .ENGINE_FIELD(IOSRewardedID)
        .ENGINE_FIELD(FBAndroidBannerID)
        .ENGINE_FIELD(FBAndroidInterstatialID)
        .ENGINE_FIELD(FBAndroidRewardedID)
        .ENGINE_FIELD(FB_IOSBannerID)
        .ENGINE_FIELD(FB_IOSInterstatialID)
        .ENGINE_FIELD(FB_IOSRewardedID)
        .ENGINE_FIELD(ZentroAndroidID)
        .ENGINE_FIELD(ZentroIOS_ID)
        .ENGINE_OP(ShowBanner)
        .ENGINE_OP(Hide_Banner)
        .ENGINE_OP(Default_Hide_Banner)
        .ENGINE_OP(Show_Interstatial)
        .ENGINE_OP(Show_Rewarded_Video)
        .ENGINE_OP(Show_Mediation_Banner)
        .ENGINE_OP(Show_Mediation_Interstatial)
        .ENGINE_OP(Show_Zentro_video_Ad);
}

void TovrinAds::awake() {
    // A newcomer destroys its own object while an earlier live instance stays. The copies below
    // run in either case, so the class-wide values come from the component that woke last.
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

// Uses the first AdsManager not yet destroyed and then stops. An operation name it does not
// declare is skipped silently, so these strings must match its declared names.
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
    // Indexed by BannerPosition, so both orders must stay the same: BottomRight is 6 and picks
    // Banner_Bottom_Right. A value such as 9 only logs, with the FB banner already hidden.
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
    // Runs for any position; only the two smart ones then show a banner, so TopLeft (2) hides the
    // current one and logs.
    Hide_Banner();
    if (position == BottomSmart) manager("ShowMediationBanner_Bottom");
    else if (position == TopSmart) manager("ShowMediationBanner_Top");
    else log("Default Mediation Banner");
}

void TovrinAds::Show_Mediation_Interstatial() { manager("ShowMediationInterstatial"); }
void TovrinAds::Show_Zentro_video_Ad() { manager("Show_Zentro_Video_Ad"); }

// The one entry point through which scenes ask for ads. It holds the ad networks'
// identifiers, publishes the Android ones class-wide when it is created, and turns each
// request into operations of the AdsManager on the same object.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

class TovrinAds : public engine::Component {
    ENGINE_COMPONENT_BODY()
public:
    enum BannerPosition : std::int32_t {
        TopSmart = 0, BottomSmart = 1, TopLeft = 2, TopCcenter = 3,
        TopRight = 4, BottomLeft = 5, BottomRight = 6, BottomCenter = 7,
    };

    std::string AndroidAppID, AndroidBannerID, AndroidInterstatialID, AndroidRewardedID;
    std::string IOSAppID, IOSBannerID, IOSInterstatialID, IOSRewardedID;
    std::string FBAndroidBannerID, FBAndroidInterstatialID, FBAndroidRewardedID;
    std::string FB_IOSBannerID, FB_IOSInterstatialID, FB_IOSRewardedID;
    std::string ZentroAndroidID, ZentroIOS_ID;

    // Class-wide values read by the ad manager and the unlock buttons.
    static inline std::string app_id, banner_id, interstatial_id, rewarded_id;
    static inline std::string fb_banner_id, fb_interstatial_id, fb_rewarded_id, zentro_ad_id;
    static inline engine::Ref<TovrinAds> instance;

    static void describe(engine::Describe<TovrinAds>& d);

    void awake() override;

    void ShowBanner(std::int32_t position);
    void Hide_Banner();
    void Default_Hide_Banner();
    void Show_Interstatial();
    void Show_Rewarded_Video();
    void Show_Mediation_Banner(std::int32_t position);
    void Show_Mediation_Interstatial();
    void Show_Zentro_video_Ad();

private:
    // Runs an operation of the AdsManager on this object; nothing without one.
    void manager(const char* op);
};

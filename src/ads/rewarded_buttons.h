// Buttons tied to rewarded videos. Each can be pressed only while some network has a video
// ready, and a press plays a video from the first network that has one: its own Audience
// Network video, then AdMob's shared rewarded video, then the Zentro placement.
//
//   Tovrin_Canvas           the lock: a video or lock icon shows availability; while locked
//                           a press plays a video and nothing else. A video that its own
//                           press started and that its network reports watched to the end
//                           (AdMob's reward, the Audience Network video's completion,
//                           Zentro's Finished) unlocks it for good once the child has closed
//                           the video, saved under the button's object name; from then on a
//                           press runs the content's actions.
//   Tovrin_Rewarded_Canvas  the plain video button: dimmed while no video is ready; what
//                           its press does besides is bound in the content.
//
// AdMob handlers only post to the button's own queue, drained in update() on the main
// thread. When a button goes, its handlers, pending calls and Audience Network video go too.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/full_screen_ad_slot.h"
#include "platform/ads/admob_kit.h"
#include "platform/ads/audience_network_kit.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/ads/zentro_kit.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/components.h"

// What both buttons share; not a component of its own.
class RewardedVideoButton : public engine::Component {
public:
    engine::ads::AdMobRewardedVideo* rewardBasedVideo = nullptr;
    bool admob_reward = false;
    std::string placementId = "rewardedVideo";
    std::unique_ptr<engine::ads::AudienceRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;
    bool is_initialzed = false;

    // The fields and operations both buttons declare (through Describe::inherit).
    static void describe(engine::Describe<RewardedVideoButton>& d);

    void update() override;
    void on_destroy() override;

    void Initialize_Things();
    void RequestRewardBasedVideo();
    void Load_FB_RewardedVideo();
    void Show_FB_RewardedVideo();
    bool is_Video_Loaded() const;
    void Show_Mediation_Rewarded_Ad();
    engine::Routine WaitForAd();
    virtual void AdFinished(engine::ads::ZentroShowResult result) = 0;

protected:
    // Shows whether a video is ready, once a frame after initialisation.
    virtual void show_availability(bool ready) = 0;
    // A video that this button's press started was watched to the end (AdMob or Audience
    // Network; Zentro reports through AdFinished). Runs on the main thread.
    virtual void video_watched() {}
    engine::UiButton* own_button() const { return game_object().get_component<engine::UiButton>(); }
    // A video this button's press started is still on screen (it has not reported its close).
    bool own_video_on_screen() const { return admob_shown_here_ || videos_.any_on_screen(); }
    engine::ads::ZentroKit* zentro() const;


private:
    void subscribe_admob();
    void release_videos();

    // Declared before every subscription: handlers post here until they are unsubscribed.
    engine::ads::MainThreadQueue queue_;
    std::vector<engine::ads::Subscription> admob_subs_;
    // The AdMob video on screen was shown by this button's press, so its reward is ours:
    // every button and the ad manager hear the events of the one shared AdMob video.
    bool admob_shown_here_ = false;
    // This button's Audience Network videos: a shown one stays until it reports its close,
    // even once a newer one is loading.
    FullScreenAdSlot<engine::ads::AudienceRewardedVideo> videos_{rewardedVideoAd};
};

class Tovrin_Canvas : public RewardedVideoButton {
    ENGINE_COMPONENT_BODY()
public:
    engine::UiButton* myButton = nullptr;
    engine::Ref<engine::GameObject> videoIcon;
    engine::Sprite videoIconSprite;
    engine::Sprite lockIcon;

    static void describe(engine::Describe<Tovrin_Canvas>& d);

    void start() override;
    void AdFinished(engine::ads::ZentroShowResult result) override;

protected:
    void show_availability(bool ready) override;
    void video_watched() override { watched_ = true; }

private:
    void update() override;
    // Unlocks for good: the content's own press actions come back, the video goes.
    void unlock(bool save);

    // The press actions the content binds, held back while the button is locked.
    std::vector<engine::Binding> content_actions_;
    // Watched to the end: the unlock waits until the video has closed, since unlocking
    // removes this component and with it the video (which would close it unseen).
    bool watched_ = false;
};

class Tovrin_Rewarded_Canvas : public RewardedVideoButton {
    ENGINE_COMPONENT_BODY()
public:
    static void describe(engine::Describe<Tovrin_Rewarded_Canvas>& d);

    void start() override;
    void AdFinished(engine::ads::ZentroShowResult) override {}

protected:
    void show_availability(bool ready) override;
};

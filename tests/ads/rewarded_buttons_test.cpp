// The rewarded-video buttons: availability, the order of networks on a press, the unlock
// after a Zentro video and its saved value, and what goes when a button goes.
#include <filesystem>
#include <optional>

#include "ads/rewarded_buttons.h"
#include "ads_fixture.h"
#include "support/touch_point.h"
#include "platform/render/particles_component.h"

using namespace ads_test;
using engine::ads::AdFormat;
using engine::ads::AdNetwork;

namespace {

// A lock button with its icon, as the content sets it up: pressable, showing the video icon.
std::string lock_button(const std::string& name) {
    // The icon is a child named after the button with "_icon" added, and videoIcon refers to it by
    // that name, so "Lock" brings an object "Lock_icon" that icon() can find. The text holds one
    // object; callers join several with a comma and must give each a different name.
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "UiImage", "sprite": "common/cell_round" },
        { "type": "UiButton", "interactable": true },
        { "type": "Tovrin_Canvas", "videoIcon": ")" + name + R"(_icon", "lockIcon": "ads/icon_lock" } ],
      "children": [ { "name": ")" + name + R"(_icon", "components": [ { "type": "UiImage", "sprite": "ads/icon_video" } ] } ] })";
}

std::string video_button(const std::string& name) {
    // No on_click is set here, so a test that wants this button's video calls
    // Show_Mediation_Rewarded_Ad() itself instead of clicking. The pink tint is there to be
    // overwritten: it tells the content's look from the one the component sets.
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "UiImage", "sprite": "common/cell_round", "color": "#FF88CC" },
        { "type": "UiButton", "interactable": true },
        { "type": "Tovrin_Rewarded_Canvas" } ] })";
}

// The result of find() is used unchecked here and in the next two helpers, so the named object
// must exist in the current scene.
engine::UiButton* button(AdGame& g, const std::string& name) { return g.world().find(name)->get_component<engine::UiButton>(); }
// Gives nullptr once the component has been removed from a button that still exists, which is how
// the tests recognise an opened lock.
Tovrin_Canvas* lock(AdGame& g, const std::string& name) { return g.world().find(name)->get_component<Tovrin_Canvas>(); }
// Usable only while the lock is closed, because unlocking removes the icon object as well as the
// component.
engine::Sprite icon(AdGame& g, const std::string& name) {
    return g.world().find(name + "_icon")->get_component<engine::UiImage>()->sprite;
}
// An empty optional means that nothing was stored under the key, which a plain int could not tell
// from a stored 0. Locks save under their own object name.
std::optional<int> saved(AdGame& g, const std::string& key) { return g.world().services()->get_int(key); }

// Only the named networks fill; the others never have an ad.
void only(AdGame& g, bool admob, bool audience, bool zentro) {
    // Tests call this before load(), so that the buttons' first requests already meet the chosen
    // networks. A network passed as true keeps the config it had.
    if (!admob) g.nets().admob().set_config(no_fill());
    if (!audience) g.nets().audience_network().set_config(no_fill());
    if (!zentro) g.nets().zentro().set_config(no_fill());
}

}  // namespace

TEST(RewardedButtons, TheFirstSecondKeepsTheContentsLookThenAvailabilityTakesOver) {
    app::Options o;
    // With nothing to fill a request, the buttons must end up unavailable, the opposite of how the
    // content sets them up, so the moment of the change is visible.
    o.ads = "nofill";
    AdGame g(o);
    g.load(lock_button("Lock") + "," + video_button("Video"));
    // The components wait one second before they start. This run stops at 0.9 s, just short of it,
    // and the 0.2 s run below reaches 1.1 s, so the two groups of checks stand on either side of
    // that moment.
    g.run(0.9);
    EXPECT_TRUE(button(g, "Lock")->interactable);
    EXPECT_EQ(icon(g, "Lock").name, "ads/icon_video");
    EXPECT_TRUE(button(g, "Video")->interactable);
    // Green is the channel to check: #FF88CC has 0x88 = 136 there, about 0.533, while both white
    // and the unavailable tint have 1.
    EXPECT_NEAR(g.world().find("Video")->get_component<engine::UiImage>()->color.g, 136 / 255.0f, 1e-4) << "the content's pink";
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 0);

    g.run(0.2);
    EXPECT_FALSE(button(g, "Lock")->interactable);
    EXPECT_EQ(icon(g, "Lock").name, "ads/icon_lock");
    EXPECT_FALSE(button(g, "Video")->interactable);
    // Unavailable means white at 60% opacity. The content's pink is replaced, not dimmed, and it
    // does not come back when a video is ready: the next test expects plain white then.
    EXPECT_EQ(g.world().find("Video")->get_component<engine::UiImage>()->color, (engine::Color{1, 1, 1, 0.6f}));
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 2) << "one request per button";
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), 2);
}

TEST(RewardedButtons, AvailabilityFollowsWhicheverNetworkHasAVideo) {
    struct Case { const char* name; bool admob, audience, zentro; };
    // Each case leaves a single network able to fill, so a button that becomes available can owe
    // it only to that one.
    for (const Case c : {Case{"AdMob", true, false, false}, Case{"Audience Network", false, true, false},
                         Case{"Zentro", false, false, true}}) {
        SCOPED_TRACE(c.name);
        AdGame g;
        only(g, c.admob, c.audience, c.zentro);
        g.load(lock_button("Lock") + "," + video_button("Video"));
        g.run(2);
        EXPECT_TRUE(button(g, "Lock")->interactable);
        EXPECT_EQ(icon(g, "Lock").name, "ads/icon_video");
        EXPECT_TRUE(lock(g, "Lock")->is_Video_Loaded());
        EXPECT_TRUE(button(g, "Video")->interactable);
        EXPECT_EQ(g.world().find("Video")->get_component<engine::UiImage>()->color, engine::Color::white());
    }
}

// All three networks can fill here, so the one that opens shows the order of preference and not
// merely what was available.
TEST(RewardedButtons, APressPlaysAudienceNetworkFirstAndReloadsItFiveSecondsLater) {
    AdGame g;
    g.load(lock_button("Lock"));
    g.run(2);
    ASSERT_TRUE(lock(g, "Lock")->isLoaded);
    button(g, "Lock")->click();
    EXPECT_TRUE(g.nets().audience_network().full_screen_open());
    // The flag drops in the press itself, before another frame runs, so the video being shown no
    // longer counts as loaded.
    EXPECT_FALSE(lock(g, "Lock")->isLoaded);
    g.run(4.8);
    // The one request is from the start of the lock. The press did not ask for another at once: at
    // 4.8 s the five-second reload is still pending.
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), 1);
    g.skip_video();
    // 4.8 s and 0.3 s make 5.1 s since the press, just past the reload delay, so the second
    // request must have gone out by now.
    g.run(0.3);
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), 2);
    // Gives the reload time to finish. The two "loaded" lines are then the first video and its
    // replacement.
    g.run(0.6);
    EXPECT_EQ(g.count("RewardedVideo ad logged impression."), 1);
    EXPECT_EQ(g.count("Rewarded video ad did close."), 1);
    EXPECT_EQ(g.count("RewardedVideo ad loaded."), 2);
    EXPECT_TRUE(lock(g, "Lock")->isLoaded) << "closing the old video leaves the new one";
    EXPECT_NE(lock(g, "Lock"), nullptr) << "a skipped video unlocks nothing";
}

TEST(RewardedButtons, ShowingTheAudienceVideoWithNothingLoadedOnlyLogs) {
    app::Options o;
    o.ads = "nofill";
    AdGame g(o);
    g.load(lock_button("Lock"));
    g.run(2);
    // Called directly because a click would not test this: with no ads the button is not
    // interactable.
    lock(g, "Lock")->Show_FB_RewardedVideo();
    EXPECT_EQ(g.count("Ad not loaded. Click load to request an ad."), 1);
    EXPECT_FALSE(g.nets().full_screen_open());
}

TEST(RewardedButtons, AnAdMobVideoIsRequestedAgainASecondAfterItsReward) {
    AdGame g;
    only(g, true, false, false);
    g.load(video_button("Video"));
    g.run(2);
    // Counted as a baseline because start-up has already made requests; only the difference
    // matters from here on.
    const int before = g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo);
    auto* video = g.world().find("Video")->get_component<Tovrin_Rewarded_Canvas>();
    video->Show_Mediation_Rewarded_Ad();  // the content binds it to the press
    ASSERT_TRUE(g.nets().admob().full_screen_open());
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), before) << "showing requests nothing";
    // Long enough for the video to reach its reward, so the close that follows ends a watched
    // video and not a skipped one.
    g.run(5.1);
    g.close_full_screen();
    g.run(0.1);
    // Counted afresh after the close, so that the check below sees only the request that the
    // reward adds a second later.
    const int requests = g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo);
    // The flag is already down after 0.1 s: it carries the reward from the ad's event to a
    // following frame, where it is cleared and the delayed request begins.
    EXPECT_FALSE(video->admob_reward) << "the reward is acted on in the next frame";
    g.run(1.1);
    EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), requests + 1) << "a new request a second after the reward";
    // This component only replays videos. Unlike a lock, it stores nothing under its name.
    EXPECT_FALSE(saved(g, "Video").has_value());
}

// A lock whose press also starts a prize (a particle burst), as the menu's surprise does.
std::string prized_lock(const std::string& name) {
    // Yields two sibling objects, the prize and the lock whose on_click targets it by name, so a
    // scene can hold only one such pair without a second "Prize". The button starts not
    // interactable, so finding it pressable later proves that availability switched it on.
    return R"({ "name": "Prize", "components": [ { "type": "ParticleEffect", "duration": 3, "sprites": ["particles/star"] } ] },
      { "name": ")" + name + R"(", "components": [
        { "type": "UiImage", "sprite": "common/cell_round" },
        { "type": "UiButton", "interactable": false, "on_click": [ { "target": "Prize", "op": "Play" } ] },
        { "type": "Tovrin_Canvas", "videoIcon": ")" + name + R"(_icon", "lockIcon": "ads/icon_lock" } ],
      "children": [ { "name": ")" + name + R"(_icon", "components": [ { "type": "UiImage", "sprite": "ads/icon_video" } ] } ] })";
}

bool prize_playing(AdGame& g) { return g.world().find("Prize")->get_component<engine::ParticleEffect>()->is_playing(); }

// Whichever network plays the video, watching it to the end unlocks the lock whose press
// started it, and skipping does not; a locked press plays the video and gives no prize.
TEST(RewardedButtons, AVideoItsOwnPressStartedUnlocksWhenWatchedToTheEndOnAnyNetwork) {
    struct Case { const char* name; bool admob, audience, zentro; };
    for (const Case c : {Case{"AdMob", true, false, false}, Case{"Audience Network", false, true, false},
                         Case{"Zentro", false, false, true}}) {
        // Three networks times two endings give six runs, each in a new game, so a saved unlock
        // from one cannot open the lock of the next.
        for (bool watched : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (watched ? ", watched" : ", skipped"));
            AdGame g;
            only(g, c.admob, c.audience, c.zentro);
            g.load(prized_lock("Lock"));
            g.run(2);
            ASSERT_TRUE(button(g, "Lock")->interactable);
            button(g, "Lock")->click();
            ASSERT_TRUE(g.nets().full_screen_open());
            g.run(0.1);
            // The content's Play entry is bound to this very press, so the lock has to hold it
            // back while it is closed. Checked after a few frames, in case the prize would start
            // late.
            EXPECT_FALSE(prize_playing(g)) << "a locked press plays the video only";
            g.end_video(watched);
            g.run(0.2);
            ASSERT_FALSE(g.nets().full_screen_open());
            // Comparing with watched covers both endings in one line: true demands that the
            // component is gone, false that it is still there.
            EXPECT_EQ(lock(g, "Lock") == nullptr, watched);
            EXPECT_EQ(g.world().find("Lock_icon") == nullptr, watched);
            EXPECT_EQ(saved(g, "Lock"), watched ? std::optional<int>(1) : std::nullopt);
            EXPECT_FALSE(prize_playing(g));
            // A skipped video leaves the lock closed, so pressing again would only play another
            // video; the rest applies to an opened lock.
            if (!watched) continue;
            // This press runs the content's own on_click entry, which the unlock must have left or
            // put back.
            button(g, "Lock")->click();
            EXPECT_TRUE(prize_playing(g)) << "unlocked, the press gives the prize";
            EXPECT_FALSE(g.nets().full_screen_open()) << "and plays no video";
        }
    }
}

// Every button hears the one shared AdMob video; a reward for a video that another button
// or the ad manager showed unlocks nothing.
TEST(RewardedButtons, AnAdMobRewardForAVideoShownElsewhereUnlocksNothing) {
    for (const char* shower : {"the other lock", "the ad manager"}) {
        SCOPED_TRACE(shower);
        AdGame g;
        only(g, true, false, false);
        // Both locks listen to the same AdMob video, so both hear the reward. Each must remember
        // whether its own press started the showing and ignore the reward if not.
        g.load(lock_button("Mine") + "," + lock_button("Other"));
        g.run(2);
        if (std::string(shower) == "the ad manager") g.manager().Show_Rewarded_Video();
        else button(g, "Other")->click();
        ASSERT_TRUE(g.nets().admob().full_screen_open());
        // Runs the video past its reward before closing. Without a reward "Mine" would stay locked
        // anyway and the test would prove nothing.
        g.run(5.1);
        g.close_full_screen();
        g.run(0.2);
        EXPECT_NE(lock(g, "Mine"), nullptr);
        EXPECT_FALSE(saved(g, "Mine").has_value());
        // The counterpart check: "Other" opens when its press showed the video, which proves that
        // the reward did arrive, and stays locked when the manager showed it.
        EXPECT_EQ(lock(g, "Other") == nullptr, std::string(shower) == "the other lock");
    }
}

TEST(RewardedButtons, AZentroVideoUnlocksOnlyWhenWatchedToTheEndAndOnlyThatButton) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        AdGame g;
        only(g, false, false, true);
        // Two locks share the one Zentro network, so a result delivered to the wrong one would
        // show up on LockB.
        g.load(lock_button("LockA") + "," + lock_button("LockB"));
        g.run(2);
        ASSERT_TRUE(button(g, "LockA")->interactable);
        button(g, "LockA")->click();
        ASSERT_TRUE(g.nets().zentro().full_screen_open());
        g.end_video(watched);
        g.run(0.1);
        EXPECT_EQ(lock(g, "LockA") == nullptr, watched);
        EXPECT_EQ(g.world().find("LockA_icon") == nullptr, watched);
        EXPECT_EQ(saved(g, "LockA"), watched ? std::optional<int>(1) : std::nullopt);
        EXPECT_NE(lock(g, "LockB"), nullptr);
        EXPECT_FALSE(saved(g, "LockB").has_value());
        if (watched) {
            EXPECT_TRUE(button(g, "LockA")->interactable);
            // lock_button() defines no on_click, so the list holds only what the lock itself
            // added: one entry while locked, as the other branch checks, and none after the
            // unlock.
            EXPECT_TRUE(button(g, "LockA")->on_click.empty()) << "no more videos on press";
        } else {
            EXPECT_EQ(button(g, "LockA")->on_click.size(), 1u);
            // Zentro fetches again after a showing: locked until it is ready, then the video icon.
            EXPECT_EQ(icon(g, "LockA").name, "ads/icon_lock");
            g.run(1);
            EXPECT_EQ(icon(g, "LockA").name, "ads/icon_video");
        }
        // The same press tells the two endings apart: after a skip the refetched video opens,
        // after an unlock nothing does.
        button(g, "LockA")->click();
        EXPECT_EQ(g.nets().zentro().full_screen_open(), !watched);
    }
}

TEST(RewardedButtons, AZentroVideoWatchedOnThePlainVideoButtonSavesAndRemovesNothing) {
    AdGame g;
    only(g, false, false, true);
    g.load(video_button("Video"));
    g.run(2);
    ASSERT_TRUE(button(g, "Video")->interactable);
    g.world().find("Video")->get_component<Tovrin_Rewarded_Canvas>()->Show_Mediation_Rewarded_Ad();
    ASSERT_TRUE(g.nets().zentro().full_screen_open());
    g.run(5.1);
    g.close_full_screen();
    g.run(0.1);
    // A watched Zentro video opens a lock, but here the component must survive and the button's
    // name must stay unsaved, since this button is meant to be used again.
    EXPECT_NE(g.world().find("Video")->get_component<Tovrin_Rewarded_Canvas>(), nullptr);
    EXPECT_FALSE(saved(g, "Video").has_value());
    EXPECT_FALSE(button(g, "Video")->interactable) << "Zentro is fetching its next video";
    EXPECT_EQ(g.world().find("Video")->get_component<engine::UiImage>()->color, (engine::Color{1, 1, 1, 0.6f}));
}

TEST(RewardedButtons, ASavedUnlockIsFoundAtTheNextStart) {
    const auto data = testing_support::make_temp_dir("unlock");
    app::Options o;
    // Both games below share this folder; it is the only thing that passes from the first to the
    // second.
    o.data_dir = data.string();
    {
        // The inner scope destroys this first game before the second one starts, so the unlock can
        // only be found through the saved data.
        AdGame g(o);
        only(g, false, false, true);
        g.load(lock_button("Lock"));
        g.run(2);
        button(g, "Lock")->click();
        g.run(5.1);
        g.close_full_screen();
        g.run(0.1);
        ASSERT_EQ(lock(g, "Lock"), nullptr);
    }
    AdGame g(o);  // a later run of the game
    // No network is switched off this time, so a lock that wrongly stayed closed would request a
    // video and be able to play it. "Other" is the control: it has no saved value and must stay
    // locked.
    g.load(lock_button("Lock") + "," + lock_button("Other"));
    // One frame is enough because the saved value is looked up at the start, ahead of the
    // one-second wait for the ads.
    g.game().frames(1);
    EXPECT_EQ(lock(g, "Lock"), nullptr);
    EXPECT_EQ(g.world().find("Lock_icon"), nullptr);
    EXPECT_TRUE(button(g, "Lock")->interactable);
    EXPECT_NE(lock(g, "Other"), nullptr);
    g.run(2);
    EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), 1) << "only the locked one initialised";
    button(g, "Lock")->click();
    EXPECT_FALSE(g.nets().full_screen_open()) << "an unlocked button plays no video";
    std::filesystem::remove_all(data);
}

TEST(RewardedButtons, AGoneButtonLeavesNoHandlersCallsOrVideosBehind) {
    AdGame g;
    g.load(lock_button("Lock") + "," + video_button("Video"));
    g.run(2);
    auto& video = g.nets().admob().rewarded_video();
    // One handler for each of the two buttons. The ad manager adds none to this event, so the
    // count can fall to 0 when they go.
    EXPECT_EQ(video.events().loaded.subscriber_count(), 2u);
    // The manager stays and may hold Audience Network ads of its own, so the check below is on the
    // difference: one ad fewer for each button.
    const auto live = g.nets().audience_network().live_ad_count();
    g.load("", "NextScene");  // the manager stays; the buttons go
    g.game().frames(1);
    EXPECT_EQ(video.events().loaded.subscriber_count(), 0u);
    EXPECT_EQ(g.nets().audience_network().live_ad_count(), live - 2);
    const int loaded = g.count("HandleRewardBasedVideoLoaded event received");
    // Loading the shared video by hand makes its event fire with the buttons gone. A handler left
    // behind would add a log line, or run on a destroyed object.
    video.load({.child_directed = true}, "x");
    g.run(1);
    EXPECT_EQ(g.count("HandleRewardBasedVideoLoaded event received"), loaded) << "nothing after they went";

    // A button that goes within its first second never initialises.
    g.load(video_button("Video"), "Third");
    // Leaves at 0.5 s, halfway through the start delay. The 1 s run after the scene change passes
    // the time at which the delayed start was due, so a call still pending would show up as a new
    // request.
    g.run(0.5);
    const auto requests = g.nets().requests().size();
    g.load("", "Fourth");
    g.run(1);
    EXPECT_EQ(g.nets().requests().size(), requests);
}

TEST(RewardedButtons, AdMobLoadFailuresRetryAfterFiveSecondsOnlyWhileOnline) {
    for (const char* mode : {"nofill", "offline"}) {
        SCOPED_TRACE(mode);
        app::Options o;
        o.ads = mode;
        AdGame g(o);
        g.load(video_button("Video"));
        // The first request goes out at 1 s and fails. With a five-second wait the retry is due
        // shortly after 6 s, so the counts are read at 1.5 s, at 6 s (still one) and at 7.5 s (two
        // if online). A further retry would not come before 11 s.
        g.run(1.5);
        EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 1);
        g.run(4.5);
        EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), 1) << "the retry waits five seconds";
        g.run(1.5);
        // Both modes fail the first load; only "nofill" still has a connection, so only there does
        // a second request follow. Audience Network is held to the same numbers.
        const int expected = std::string(mode) == "offline" ? 1 : 2;
        EXPECT_EQ(g.requests(AdNetwork::AdMob, AdFormat::RewardedVideo), expected);
        EXPECT_EQ(g.requests(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), expected);
    }
}

TEST(RewardedButtons, TheMenuTemplateHoldsALockAndAVideoButton) {
    AdGame g;
    g.load(R"({ "template": "rewarded_buttons" })");
    g.run(2);
    auto* lock_obj = g.world().find("Unlock_Button_1");
    ASSERT_NE(lock_obj, nullptr);
    ASSERT_NE(lock_obj->get_component<Tovrin_Canvas>(), nullptr);
    EXPECT_EQ(lock_obj->get_component<Tovrin_Canvas>()->lockIcon.name, "ads/icon_lock");
    // The template names its icon apart from the button, so icon(), which adds "_icon" to the
    // button's name, cannot be used here.
    EXPECT_EQ(g.world().find("Unlock_Icon_1")->get_component<engine::UiImage>()->sprite.name, "ads/icon_video");
    auto* video_obj = g.world().find("Video_Button_1");
    ASSERT_NE(video_obj, nullptr);
    EXPECT_NE(video_obj->get_component<Tovrin_Rewarded_Canvas>(), nullptr);
    // Unlike video_button(), the template binds the press in its content, so a plain click is the
    // thing under test.
    button(g, "Video_Button_1")->click();
    EXPECT_TRUE(g.nets().full_screen_open()) << "its press is bound to play a video";
}

// A press and release inside one frame (a quick click) that opens a video is not also
// taken by the video it opened.
TEST(RewardedButtons, TheClickThatOpensAVideoIsNotAClickOnIt) {
    AdGame g;
    // This press arrives as scripted input and not through click(), so the scene loads the
    // event_system template along with the buttons.
    g.load(R"({ "template": "rewarded_buttons" }, { "template": "event_system" })");
    g.run(2);
    ASSERT_TRUE(button(g, "Video_Button_1")->interactable);
    // The button sits at (280, -240) on the 960 x 640 canvas: (2.8, -2.4) in the world.
    const double now = g.world().time().time;
    // Down and Up carry the same time, so both are handled in one frame, with the video opening
    // between the press and the end of that frame. The position is the canvas offset divided by
    // 100.
    g.game().backend().add_events({{engine::ScriptedEvent::Down, now, {2.8f, -2.4f}, 0},
                                   {engine::ScriptedEvent::Up, now, {2.8f, -2.4f}, 0}});
    g.run(0.1);
    ASSERT_TRUE(g.nets().full_screen_open());
    EXPECT_EQ(g.count("RewardedVideo ad clicked."), 0);
}

// In the menu, by touch: the lock's video, watched to its end, stays on screen until the
// child presses its close button; the close is logged, and only then does the lock open.
// The close press reaches nothing of the menu (the camera button lies under it), and the
// unlocked button then gives its surprise.
TEST(RewardedButtons, AWatchedVideoStaysUntilClosedAndTheUnlockFollowsTheClose) {
    struct Case { const char* name; bool admob, audience; const char* close_line; };
    for (const Case c : {Case{"Audience Network", false, true, "Rewarded video ad did close."},
                         Case{"AdMob", true, false, "HandleRewardBasedVideoClosed event received"}}) {
        SCOPED_TRACE(c.name);
        AdGame g;
        // Zentro is off in both cases, and Audience Network is off in the AdMob case because it
        // would otherwise be played first.
        only(g, c.admob, c.audience, false);
        ASSERT_TRUE(g.game().load_with_ads("MainScene"));
        g.run(3);
        auto& game = g.game();
        // Taken while the menu is in view and kept, because the last tap must hit the same spot
        // after the unlock.
        const engine::Vec2 lock_at = testing_support::touch_point(game, "Unlock_Button_1");
        game.child_tap(lock_at.x, lock_at.y);
        g.run(0.1);
        ASSERT_TRUE(g.nets().full_screen_open()) << "the lock's press plays the video";
        // Past the 5.1 s that the other tests allow for a whole video. The reward is earned by
        // now, yet neither the close nor the unlock may happen by itself.
        g.run(5.5);
        EXPECT_TRUE(g.nets().full_screen_open()) << "the finished video waits for the child to close it";
        EXPECT_TRUE(game.find("Unlock_Icon_1")) << "no unlock while the video is on screen";
        // A baseline, since the AdMob close is logged once for each listening button; the check
        // after the tap asks for more lines, not for an exact number.
        const int closes = g.count(c.close_line);

        const auto close = engine::ads::FullScreenAd::close_button(kScreen);
        const auto& in = g.world().input();
        // The close button's rectangle is in fractions of the screen. Its centre times the window
        // size gives pixels, and screen_to_world() turns those into the world coordinates that
        // child_tap() takes. For example, x 0.9 and w 0.1 on a window 1000 wide give pixel 950.
        const engine::Vec3 at = g.world().screen_to_world({(close.x + close.w / 2) * in.window_w,
                                                           (close.y + close.h / 2) * in.window_h});
        game.child_tap(at.x, at.y);
        g.run(0.3);
        EXPECT_FALSE(g.nets().full_screen_open());
        EXPECT_GT(g.count(c.close_line), closes) << "the close is logged (by every button hearing AdMob)";
        EXPECT_FALSE(game.find("Unlock_Icon_1")) << "the lock opens once the video has gone";
        EXPECT_EQ(saved(g, "Unlock_Button_1"), std::optional<int>(1));
        // A tap that fell through to the camera button would leave a .png in the game's data
        // folder, so the folder is searched for one.
        bool pictures = false;
        for (auto& e : std::filesystem::directory_iterator(game.data_dir())) pictures |= e.path().extension() == ".png";
        EXPECT_FALSE(pictures) << "the close press took no picture";

        // The same spot as the first tap: it played a video while locked and must now start the
        // confetti.
        game.child_tap(lock_at.x, lock_at.y);
        EXPECT_TRUE(game.find("UnlockConfetti")->get_component<engine::ParticleEffect>()->is_playing());
    }
}

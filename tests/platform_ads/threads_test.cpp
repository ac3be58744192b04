// AdMob events arrive on the simulator's own thread; MainThreadQueue brings them to the
// main thread. These also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ad_test_util.h"
#include "platform/ads/main_thread_queue.h"

namespace engine::ads {
namespace {

using testing::EventLog;
using testing::step;

TEST(SimAdMobThreads, EventsComeFromTheCallbackThreadAndRunOnMainAtDrain) {
    const auto main_id = std::this_thread::get_id();
    SimAdMob admob;
    admob.initialize("app");
    MainThreadQueue queue;
    EventLog raised, handled;
    auto& video = admob.rewarded_video();
    std::vector<Subscription> subs;
    subs.push_back(video.events().loaded.subscribe([&] {
        raised.add("loaded");
        queue.post([&] { handled.add("loaded"); });
    }));
    subs.push_back(video.events().failed_to_load.subscribe(
        queue.wrap<std::string>([&](const std::string& m) { handled.add("failed " + m); })));

    video.load({.child_directed = true}, "rewarded");
    step(admob, 0.5);
    ASSERT_EQ(raised.names(), std::vector<std::string>{"loaded"});
    EXPECT_NE(raised.threads()[0], main_id);
    EXPECT_EQ(raised.threads()[0], admob.callback_thread_id());
    EXPECT_TRUE(handled.names().empty()) << "nothing reaches the game before drain";

    admob.set_reachable(false);
    video.load({.child_directed = true}, "rewarded");
    step(admob, 0.5);
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(handled.names(), (std::vector<std::string>{"loaded", "failed No network connection"}));
    for (auto id : handled.threads()) EXPECT_EQ(id, main_id);
}

// Frame-paced: an event waits for the advance that brings its time, and that advance
// returns only once the callback thread has raised it, so a drain right after always has it.
TEST(SimAdMobThreads, FramePacedEventsArriveWithTheAdvanceTheyFallDueIn) {
    SimAdMob admob;
    admob.set_frame_paced(true);
    MainThreadQueue queue;
    EventLog raised;
    auto& video = admob.rewarded_video();
    std::vector<Subscription> subs;
    subs.push_back(video.events().loaded.subscribe(queue.wrap([&] { raised.add("loaded"); })));
    subs.push_back(video.events().opening.subscribe(queue.wrap([&] { raised.add("opening"); })));

    admob.initialize("app");
    video.load({}, "rewarded");
    admob.advance(0.49);
    EXPECT_EQ(queue.drain(), 0u) << "the load is not due yet";
    admob.advance(0.01);
    EXPECT_EQ(queue.drain(), 1u) << "raised before advance returned";

    video.show();  // raised at once, but held for the next advance
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(queue.drain(), 0u);
    admob.advance(0.016);
    EXPECT_GE(queue.drain(), 1u);
    EXPECT_EQ(raised.names(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST(MainThreadQueue, JobsPostedDuringDrainWaitForTheNextOne) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
}

TEST(MainThreadQueue, KeepsEveryJobPostedFromManyThreads) {
    MainThreadQueue queue;
    std::atomic<bool> go = false;
    int total = 0;  // touched only by drained jobs, on this thread
    {
        std::vector<std::jthread> posters;
        for (int t = 0; t < 4; ++t)
            posters.emplace_back([&] {
                while (!go) std::this_thread::yield();
                for (int i = 0; i < 500; ++i) queue.post([&] { ++total; });
            });
        go = true;
        while (total < 1000) queue.drain();  // drain while the others post
    }
    queue.drain();
    EXPECT_EQ(total, 2000);
}

TEST(AdEvent, NoCallAfterUnsubscribeReturns) {
    // A handler on the callback thread races the main thread dropping its subscription:
    // once reset() returns, the handler has finished and never runs again.
    SimAdMob admob;
    admob.initialize("app");
    auto banner = admob.create_banner_view("banner", AdMobBannerSize::Standard, AdMobPosition::Top);
    std::atomic<bool> started = false;
    std::atomic<int> calls = 0;
    auto sub = banner->events().loaded.subscribe([&] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++calls;
    });
    banner->load({.child_directed = true});
    admob.advance(0.5);
    while (!started) std::this_thread::yield();
    sub.reset();
    const int after_reset = calls;
    EXPECT_EQ(after_reset, 1) << "reset() waited for the running handler";
    banner->load({.child_directed = true});
    step(admob, 0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(banner->events().loaded.subscriber_count(), 0u);
}

TEST(AdEvent, HandlerMayUnsubscribeItself) {
    AdEvent<int> event;
    int seen = 0;
    Subscription sub;
    sub = event.subscribe([&](int v) {
        seen += v;
        sub.reset();
    });
    event.raise(1);
    event.raise(2);
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace engine::ads

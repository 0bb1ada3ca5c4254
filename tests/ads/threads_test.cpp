// Network A's SDK thread running free beside the frames, as in the real window: its events come
// whenever the thread gets to them, and every ad still loads, shows and closes, with no state of
// the game touched off the main thread (scripts/test runs these under ThreadSanitizer).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/MainThreadQueue.hpp"
#include "ads_world.hpp"

namespace {

using ads_test::AdsWorld;

// Frames until `done`, letting the SDK thread run between them; false after `limit` frames.
bool frames_until(AdsWorld& ads, const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        ads.frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

ads_test::Options free_thread() {
    ads_test::Options o;
    o.ads.timing = engine::SdkThreadTiming::Free;
    o.app_open = true;
    o.first_run_only = true;
    return o;
}

TEST(SdkThread, EveryAdLoadsShowsAndClosesWithTheThreadRunningFree) {
    AdsWorld ads(free_thread());
    ads.load_start_up();
    ASSERT_TRUE(frames_until(ads, [&] { return ads.full_screen_label().find("app-open") != std::string::npos; }));
    ASSERT_EQ(ads.close_ad().status, 0);
    ASSERT_TRUE(frames_until(ads, [&] { return AdsController::Instance->NetworkA && ads.service().allAdsLoaded(); }));

    // An interstitial of network A, its close and the load that follows it.
    ads.service().InterstitialAdPriority = AdsController::Priority::NetworkA;
    ads.service().Thread_ShowInterstitial();
    ASSERT_TRUE(frames_until(ads, [&] { return !ads.network_a().networkAInterstitialAvaliable; }));
    ASSERT_EQ(ads.full_screen_label(), "Test ad \u00b7 network A \u00b7 interstitial");
    ASSERT_EQ(ads.close_ad().status, 0);
    ASSERT_TRUE(frames_until(ads, [&] { return ads.network_a().networkAInterstitialAvaliable; }));
    EXPECT_TRUE(ads.logged("Interstitial Close"));

    // A rewarded video of network A to the end, and the reward.
    ads.service().RewardedAdPriority = AdsController::Priority::NetworkA;
    ads.service().Thread_ShowRewardedVideoAd();
    ASSERT_TRUE(frames_until(ads, [&] { return !ads.network_a().networkARewardedAvaliable; }));
    ASSERT_EQ(ads.close_ad().status, 0);
    ASSERT_TRUE(
        frames_until(ads, [&] { return ads.logged("Reward earned") && ads.network_a().networkARewardedAvaliable; }));

    // Banners replacing each other while their events are on the way.
    for (int i = 0; i < 5; ++i) {
        ads.network_a().RequestBannerAd();
        ads.frames(7 * i);
    }
    ASSERT_TRUE(frames_until(ads, [&] { return ads.banner_shown(); }));
    ASSERT_TRUE(frames_until(ads, [&] { return ads.logged("smart banner of id 0 Loaded"); }));

    // Another thread asks for ads while all this goes on.
    std::thread asker([&] {
        for (int i = 0; i < 50; ++i) {
            AdsController::Instance->Thread_RequestInterstitial();
            AdsController::Instance->Thread_RequestBanner();
        }
    });
    ads.seconds(1.0);
    asker.join();
    ASSERT_TRUE(frames_until(ads, [&] { return MainThreadQueue::pending() == 0; }));
}

// The world goes while the thread still has events to deliver: nothing of it may run after.
TEST(SdkThread, AWorldThatGoesWithEventsOnTheWayLeavesNothingBehind) {
    for (int round = 0; round < 5; ++round) {
        {
            AdsWorld ads(free_thread());
            ads.start_services(0.3 + 0.05 * round);
            ads.network_a().RequestBannerAd();
            ads.network_a().RequestAndLoadRewardedAd();
            ads.frames(round);
        }
        // Its SDK thread was stopped with it: nothing more arrives for the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(MainThreadQueue::pending(), 0u) << "round " << round;
        EXPECT_FALSE(AdsController::Instance);
    }
}

}  // namespace

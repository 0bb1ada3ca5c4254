// The ad service on the real start-up scene: its start 1 s after launch and its one preload pass,
// which network shows an interstitial or a rewarded video and what happens when neither can, the
// "ShowAds" switch, and the requests of the screens' hooks arriving through the queue.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <ostream>

#include "ads/AdsManager.hpp"
#include "ads/MainThreadQueue.hpp"
#include "ads/MyAdsController.hpp"
#include "ads_world.hpp"
#include "core/StaticVariables.hpp"
#include "menus/Pause.hpp"

namespace {

using ads_test::AdsWorld;
using engine::AdFormat;
using engine::AdNetwork;
using Priority = AdsController::Priority;

TEST(AdService, StartsItsChildrenOneSecondAfterLaunchAndPreloadsOnce) {
    AdsWorld ads;
    ads.load_start_up();
    ads.frames(59);
    EXPECT_EQ(ads.world().find("NetworkAAds"), nullptr) << "not before 1 s of real time";
    EXPECT_TRUE(ads.requests("interstitial").empty());
    ads.frames(2);
    for (const char* child : {"NetworkAAds", "NetworkBAds", "ThreadDispatcher"})
        EXPECT_NE(ads.world().find(child), nullptr) << child;
    EXPECT_TRUE(AdsController::AnalyticsInitialized);
    ads.seconds(3.0);
    // One pass: one load of each of the four ads, each network's interstitial first.
    EXPECT_EQ(ads.count("network A request: interstitial"), 1u);
    EXPECT_EQ(ads.count("network A request: rewarded"), 1u);
    EXPECT_EQ(ads.count("network B request: interstitial"), 1u);
    EXPECT_EQ(ads.count("network B request: rewarded"), 1u);
    EXPECT_TRUE(ads.logged("ADs Load: False"));
    EXPECT_TRUE(ads.service().allAdsLoaded());
    // The analytics check completes on a worker thread, in real time: on a loaded machine it may
    // come after the 3 s of virtual time above, so give it up to 10 s of real time.
    for (int i = 0; i < 1000 && !ads.world().services().get<engine::Analytics>().app_ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ads.frames(1);
    }
    EXPECT_TRUE(ads.world().services().get<engine::Analytics>().app_ready());
}

// Which network an interstitial comes from: the priority network when it has one, the other when
// it has one ready, else a load on both and nothing shown.
struct InterstitialCase {
    const char* name;
    Priority priority;
    bool a_fills;
    bool b_fills;
    bool b_flag_without_its_placement;  // network B's flag set by another placement's ready callback
    const char* shown;                  // "" for none
    bool logs_not_ready;
    // The case's name in test listings, instead of its bytes.
    friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialChoice : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialChoice, ShowsFromTheNetworkThatCan) {
    const InterstitialCase& c = GetParam();
    AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) {
        if (!c.a_fills) ads_test::fail(s, AdNetwork::A, AdFormat::Interstitial);
        if (!c.b_fills) ads_test::fail(s, AdNetwork::B, AdFormat::Interstitial);
    }));
    // Long enough for network A's three ids to have failed where they fail, before network B's
    // reload 2 s after its error.
    ads.start_services(1.7);
    ads.service().InterstitialAdPriority = c.priority;
    if (c.b_flag_without_its_placement) {
        // Every listener hears every placement: the rewarded placement's ready callback has set
        // the interstitial adapter's flag, but its own placement has not loaded.
        ASSERT_FALSE(ads.b_sdk().is_ready("Interstitial_Android"));
        ads.b_interstitial().networkBInterstitialAvaliable = true;
    }
    const std::size_t a_loads = ads.count("network A request: interstitial");
    const std::size_t b_loads = ads.count("network B request: interstitial");

    ads.service().ShowInterstitial();
    ads.frames(2);
    EXPECT_EQ(ads.full_screen_label(), c.shown);
    EXPECT_EQ(ads.logged("Interstitial_Android Not ready due to call back Error. "), c.logs_not_ready);
    if (std::string(c.shown).empty()) {
        // One load on each network, network A's first, and nothing else.
        const auto since = ads.requests();
        ASSERT_GE(since.size(), 2u);
        EXPECT_EQ(ads.count("network A request: interstitial"), a_loads + 1);
        EXPECT_EQ(ads.count("network B request: interstitial"), b_loads + 1);
        EXPECT_NE(since[since.size() - 2].find("network A request: interstitial"), std::string::npos);
        EXPECT_NE(since.back().find("network B request: interstitial"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialChoice,
    ::testing::Values(InterstitialCase{"PriorityAWithAReady", Priority::NetworkA, true, true, false,
                                       "Test ad \u00b7 network A \u00b7 interstitial", false},
                      InterstitialCase{"PriorityAWithAEmptyAndBReady", Priority::NetworkA, false, true, false,
                                       "Test ad \u00b7 network B \u00b7 interstitial", false},
                      InterstitialCase{"PriorityBWithBReady", Priority::NetworkB, true, true, false,
                                       "Test ad \u00b7 network B \u00b7 interstitial", false},
                      InterstitialCase{"PriorityBWithBAvailableButNotReady", Priority::NetworkB, true, false, true,
                                       "Test ad \u00b7 network A \u00b7 interstitial", true},
                      InterstitialCase{"PriorityAWithBothEmpty", Priority::NetworkA, false, false, false, "", false},
                      InterstitialCase{"PriorityBWithBothEmpty", Priority::NetworkB, false, false, false, "", false}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return std::string(info.param.name); });

TEST(AdService, ARewardedVideoComesFromThePriorityNetworkOrTheOtherAndClearsTheAppOpenFlag) {
    struct Case {
        Priority priority;
        bool a_fills;
        const char* shown;
    };
    for (const Case c : {Case{Priority::NetworkA, true, "Test ad \u00b7 network A \u00b7 rewarded"},
                         Case{Priority::NetworkA, false, "Test ad \u00b7 network B \u00b7 rewarded"},
                         Case{Priority::NetworkB, true, "Test ad \u00b7 network B \u00b7 rewarded"}}) {
        SCOPED_TRACE(c.shown);
        AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) {
            if (!c.a_fills) ads_test::fail(s, AdNetwork::A, AdFormat::Rewarded);
        }));
        ads.start_services();
        ads.service().RewardedAdPriority = c.priority;
        AppOpenAdManager::_bShowOpenAppNow = true;
        ads.service().Thread_ShowRewardedVideoAd();
        EXPECT_EQ(ads.full_screen_label(), "") << "posted: it runs in the next frame";
        ads.frames(2);
        EXPECT_EQ(ads.full_screen_label(), c.shown);
        EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
    }
}

TEST(AdService, ShowAdsOneMeansNoBannerNoInterstitialButRewardedVideosStillLoadAndShow) {
    AdsWorld ads;
    ads.game().prefs().set_int("ShowAds", 1);
    ads.start_services();
    EXPECT_EQ(ads.count("request: interstitial"), 0u) << "no interstitial preloaded";
    EXPECT_EQ(ads.count("network A request: rewarded"), 1u);
    EXPECT_EQ(ads.count("network B request: rewarded"), 1u);

    // The hooks post nothing; the service itself refuses too.
    const std::size_t before = MainThreadQueue::pending();
    MyAdsController::_AdsController->MAIN_MENU_smartBanner();
    MyAdsController::_AdsController->ON_PAUSE();
    EXPECT_EQ(MainThreadQueue::pending(), before);
    ads.service().showBanner();
    ads.service().showBigBanner();
    ads.service().ShowInterstitial();
    ads.frames(2);
    EXPECT_EQ(ads.count("banner"), 0u);
    EXPECT_EQ(ads.full_screen_label(), "");
    // The placement layer still takes banners down before it stops.
    AdsManager::Instance->SHOW_BANNER(PlaceholderName::MainMenu);
    EXPECT_EQ(MainThreadQueue::pending(), before);

    ads.service().ShowRewardedVideoAd();
    ads.frames(2);
    EXPECT_EQ(ads.full_screen_label(), "Test ad \u00b7 network A \u00b7 rewarded");
}

TEST(AdService, ShowAdsTwoPassesThePlacementLayerButTheServiceRefuses) {
    AdsWorld ads;
    ads.start_services();
    ads.game().prefs().set_int("ShowAds", 2);
    const std::size_t before = MainThreadQueue::pending();
    AdsManager::Instance->SHOW_INTERTITIAL(PlaceholderName::OnPause);
    AdsManager::Instance->SHOW_BANNER(PlaceholderName::Gameplay);
    EXPECT_EQ(MainThreadQueue::pending(), before + 2);
    ads.frames(2);
    EXPECT_EQ(ads.full_screen_label(), "");
    EXPECT_EQ(ads.count("banner"), 0u);
}

TEST(AdService, TheMainMenuBannerComesThroughTheHookAndStaysOverLaterScenes) {
    AdsWorld ads;
    ads.start_services();
    ASSERT_TRUE(ads.game().load("MainMenu"));
    ads.frames(1);  // the hook posts
    EXPECT_FALSE(ads.banner_shown());
    ads.seconds(0.6);
    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.count("network A request: banner unit=network-a/quiltora/banner-1 size=320x50 position=top"), 1u);
    ASSERT_TRUE(ads.game().load("CharacterSelection"));
    ads.frames(2);
    EXPECT_TRUE(ads.banner_shown()) << "nothing hides it";
    // The placement layer's big banner at Gameplay, after taking the standard one down.
    AdsManager::Instance->SHOW_BANNER(PlaceholderName::Gameplay);
    EXPECT_FALSE(ads.banner_shown());
    ads.seconds(0.6);
    EXPECT_NE(ads.world().find("TestAdMediumRectangle"), nullptr);
    EXPECT_EQ(ads.count("size=300x250 position=bottom-right"), 1u);
}

TEST(AdService, APauseInAStageShowsAnInterstitialInTheNextFrame) {
    AdsWorld ads;
    ads.start_services();
    StaticVariables::LevelSelect = 2;
    ASSERT_TRUE(ads.game().load("CuttingScene"));
    ads.frames(1);
    ads.world().find_object_of_type<Pause>()->PauseClicked();
    EXPECT_EQ(ads.full_screen_label(), "");
    ads.frames(1);
    EXPECT_EQ(ads.full_screen_label(), "Test ad \u00b7 network A \u00b7 interstitial");
    EXPECT_TRUE(ads.logged("Show Int"));
}

TEST(AdService, TheStartUpSceneVisitedAgainAddsNoSecondServiceAndNoSecondPreload) {
    AdsWorld ads;
    ads.start_services();
    AdsController* first = AdsController::Instance.get();
    ASSERT_TRUE(ads.game().load("SplashScene"));
    ads.seconds(2.0);
    EXPECT_EQ(AdsController::Instance.get(), first);
    int services = 0;
    for (engine::GameObject* root : ads.world().roots())
        for (const char* name : {"AdsController", "AdsManager", "AppOpenAdManager", "Consent", "MyAdsController"})
            services += root->name() == name && !root->destroy_pending();
    EXPECT_EQ(services, 5);
    EXPECT_EQ(ads.count("network A request: interstitial"), 1u);
}

TEST(AdService, RewardedListenerIsKeptOnlyWhenItIsOne) {
    struct Listener : engine::Behaviour, IRewardedVideoListener {
        int told = 0;
        void RewardedVideoComplete() override { ++told; }
    };
    AdsWorld ads;
    ads.start_services();
    engine::GameObject& o = ads.world().create_object("Screen");
    auto& listener = o.add_component<Listener>();
    auto& plain = o.add_component<engine::Behaviour>();
    AdsManager& manager = *AdsManager::Instance;
    manager.CallRewardedAd(&listener);
    manager.CallRewardedAd(nullptr);  // keeps it
    manager.RewardedVideoComplete();
    EXPECT_EQ(listener.told, 1);
    manager.CallRewardedAd(&plain);  // not a listener: forgotten
    manager.RewardedVideoComplete();
    EXPECT_EQ(listener.told, 1);
    EXPECT_TRUE(ads.logged("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code."));
}

}  // namespace

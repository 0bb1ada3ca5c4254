// Network B's adapters on their real scene object: the delayed reloads after load errors and
// their limit, what the show callbacks of each placement do, and the initialisation.
#include <gtest/gtest.h>

#include <ostream>

#include "ads/NetworkBAdsInitializer.hpp"
#include "ads/NetworkBBanner.hpp"
#include "ads_world.hpp"

namespace {

using ads_test::AdsWorld;
using engine::AdFormat;
using engine::AdNetwork;

TEST(NetworkB, TheInitializerTellsTheSdkThePlayerIsUnderAge) {
    AdsWorld ads;
    ads.start_services();
    EXPECT_TRUE(ads.b_sdk().user_under_age());
    EXPECT_TRUE(ads.logged("network B: initialise game=4811237 test-mode=1 under-age=1"));
    for (const std::string& line : ads.requests("network B request:"))
        EXPECT_NE(line.find(" under-age=1"), std::string::npos) << line;
    EXPECT_TRUE(NetworkBAdsInitializer::NetworkBInitialized);
}

// Errors without a ready callback between them: each reload comes 2 s of game time after its
// error while attempts are left; a ready callback gives the attempts back.
TEST(NetworkB, AnInterstitialErrorReloadsTwoSecondsLaterWithinItsAttempts) {
    AdsWorld ads(ads_test::sim([](engine::AdSimulation& s) {
        ads_test::fill(s, AdNetwork::B, AdFormat::Interstitial, {false, false, false, true, false, false, false}, 0.1);
        // Every listener hears every error: the rewarded placement's come too late to count here.
        ads_test::fill(s, AdNetwork::B, AdFormat::Rewarded, {false}, 30.0);
    }));
    ads.load_start_up();
    ads.seconds(1.0);
    // The limit of the scene, 2 here, before the adapter's first frame sets the count from it.
    ads.world().find_any("NetworkBAds")->get_component<NetworkBInterstitial>()->MaxIntersitialFail = 2;
    ads.seconds(0.3);
    EXPECT_EQ(ads.count("network B request: interstitial"), 1u);
    EXPECT_FALSE(ads.b_interstitial().networkBInterstitialAvaliable);
    ads.seconds(1.8);
    EXPECT_EQ(ads.count("network B request: interstitial"), 1u) << "not before 2 s";
    ads.seconds(0.3);
    EXPECT_EQ(ads.count("network B request: interstitial"), 2u);
    ads.seconds(2.3);
    EXPECT_EQ(ads.count("network B request: interstitial"), 3u);
    EXPECT_EQ(ads.b_interstitial().InterstitialFailCount, 0);
    ads.seconds(5.0);
    EXPECT_EQ(ads.count("network B request: interstitial"), 3u) << "two reloads, then none";

    // A load that fills gives the two attempts back.
    ads.b_interstitial().LoadAd();
    ads.seconds(0.2);
    EXPECT_TRUE(ads.b_interstitial().networkBInterstitialAvaliable);
    EXPECT_EQ(ads.b_interstitial().InterstitialFailCount, 2);
    ads.b_interstitial().LoadAd();  // fails again: a reload follows
    ads.seconds(2.4);
    EXPECT_EQ(ads.count("network B request: interstitial"), 6u);
}

TEST(NetworkB, AnErrorWhileOfflineClearsTheFlagAndReloadsNothing) {
    AdsWorld ads;
    ads.start_services();
    ASSERT_TRUE(ads.b_interstitial().networkBInterstitialAvaliable);
    ads.game().backend().set_online(false);
    ads.b_interstitial().LoadAd();
    ads.seconds(0.6);
    EXPECT_FALSE(ads.b_interstitial().networkBInterstitialAvaliable);
    EXPECT_TRUE(ads.logged("Error loading Interstitial Ad Unit: Error = No internet connection"));
    const std::size_t loads = ads.count("network B request: interstitial");
    ads.seconds(3.0);
    EXPECT_EQ(ads.count("network B request: interstitial"), loads);
}

// What each adapter does when a show of its own placement, or of another, ends.
struct FinishCase {
    const char* name;
    AdFormat shown;
    engine::ShowOutcome outcome;
    int interstitial_loads;  // new loads of each placement after the show
    int rewarded_loads;
    bool rewarded_flag_after;
    bool rewarded;  // RewardEarned reached: "Rewarded Ad Completed"
    // The case's name in test listings, instead of its bytes.
    friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }
};

class ShowFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(ShowFinish, EachAdapterHandlesOnlyItsOwnPlacement) {
    const FinishCase& c = GetParam();
    AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) { s.plan(AdNetwork::B, c.shown).results = {c.outcome}; }));
    ads.start_services();
    const std::size_t interstitials = ads.count("network B request: interstitial");
    const std::size_t rewarded = ads.count("network B request: rewarded");
    if (c.shown == AdFormat::Interstitial) {
        ads.b_interstitial().ShowAd();
    } else {
        ads.b_rewarded().ShowAd();
    }
    ads.frames(1);
    if (c.outcome != engine::ShowOutcome::Failed) {
        ASSERT_EQ(ads.close_ad().status, 0);
    }
    ads.frames(2);
    EXPECT_EQ(ads.count("network B request: interstitial"), interstitials + c.interstitial_loads);
    EXPECT_EQ(ads.count("network B request: rewarded"), rewarded + c.rewarded_loads);
    EXPECT_EQ(ads.b_rewarded().NetworkBRewardedAvaliable, c.rewarded_flag_after);
    EXPECT_TRUE(ads.b_interstitial().networkBInterstitialAvaliable) << "a show never clears it";
    EXPECT_EQ(ads.logged("Rewarded Ad Completed"), c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowFinish,
    ::testing::Values(
        FinishCase{"InterstitialFinished", AdFormat::Interstitial, engine::ShowOutcome::Finished, 1, 0, true, false},
        FinishCase{"InterstitialSkipped", AdFormat::Interstitial, engine::ShowOutcome::Skipped, 1, 0, true, false},
        FinishCase{"InterstitialFailed", AdFormat::Interstitial, engine::ShowOutcome::Failed, 1, 0, true, false},
        FinishCase{"RewardedFinished", AdFormat::Rewarded, engine::ShowOutcome::Finished, 0, 1, false, true},
        FinishCase{"RewardedSkipped", AdFormat::Rewarded, engine::ShowOutcome::Skipped, 0, 0, true, false},
        FinishCase{"RewardedFailed", AdFormat::Rewarded, engine::ShowOutcome::Failed, 0, 0, true, false}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST(NetworkB, AShowOfAPlacementThatIsNotReadyLoadsItAndShowsNothing) {
    AdsWorld ads(ads_test::sim([](engine::AdSimulation& s) { ads_test::fail(s, AdNetwork::B, AdFormat::Rewarded); }));
    ads.start_services();
    const std::size_t loads = ads.count("network B request: rewarded");
    AppOpenAdManager::_bShowOpenAppNow = true;
    ads.b_rewarded().ShowAd();
    ads.frames(2);
    EXPECT_EQ(ads.count("network B request: rewarded"), loads + 1);
    EXPECT_EQ(ads.full_screen_label(), "");
    EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

TEST(NetworkB, TheBannerLoadsShowsAndHidesWhenAskedAndNothingAsks) {
    AdsWorld ads;
    ads.start_services();
    ads.seconds(2.0);
    EXPECT_EQ(ads.count("network B request: banner"), 0u);
    NetworkBBanner* banner = ads.world().find("NetworkBAds")->get_component<NetworkBBanner>();
    ASSERT_NE(banner, nullptr);
    banner->LoadBanner();
    ads.seconds(0.6);
    EXPECT_TRUE(ads.logged("Banner loaded"));
    banner->ShowBannerAd();
    engine::GameObject* strip = ads.world().find("TestAdBanner");
    ASSERT_NE(strip, nullptr);
    // 50 dp high at the bottom edge, centred.
    EXPECT_NEAR(strip->rect().anchored_position().y, -(1280.0f - 50.0f * engine::TestAdScreen::k_units_per_dp) / 2.0f,
                0.01f);
    EXPECT_NEAR(strip->rect().anchored_position().x, 0.0f, 0.01f);
    banner->HideBannerAd();
    EXPECT_EQ(ads.world().find("TestAdBanner"), nullptr);
}

}  // namespace

// Network A's adapter on its real scene object: the three unit ids of a format and what happens
// when they fail, the events that come on the SDK's own thread and the handlers that run on the
// main thread, the rewarded formats, banners replacing each other, and the initialisation.
#include <gtest/gtest.h>

#include <ostream>

#include <mutex>
#include <thread>

#include "ads_world.hpp"

namespace {

using ads_test::AdsWorld;
using engine::AdFormat;
using engine::AdNetwork;

// One row scripts how the network answers the load attempts and lists what must come out. A list
// shorter than the attempts goes on with its last answer: the single false of AllThreeFail fails
// three loads.
struct RotationCase {
    const char* name;
    std::vector<bool> fills;
    bool test_ads;
    std::vector<std::string> units;  // of the attempts, in order
    bool exhausted;                  // "CurrentInterstitial > 2"
    bool loaded;
    // The case's name in test listings, instead of its bytes.
    friend void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialIds : public ::testing::TestWithParam<RotationCase> {};

// The log is the evidence here: one request line per attempt, in order, gives the ids the adapter
// went through. Network B gets no interstitial in these cases either.
TEST_P(InterstitialIds, AFailedLoadTriesTheNextIdAtOnceUpToTheThird) {
    const RotationCase& c = GetParam();
    AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) {
        ads_test::fill(s, AdNetwork::A, AdFormat::Interstitial, c.fills);
        ads_test::fail(s, AdNetwork::B, AdFormat::Interstitial);
    }));
    ads.load_start_up();
    // This has to be set before the first request, since the test-ads case expects the test unit
    // in the first attempt as well.
    ads.world().find_any("NetworkAAds")->get_component<NetworkAAds>()->testAds = c.test_ads;
    ads.seconds(4.0);
    std::vector<std::string> units;
    // Cuts the id out from behind "unit=" up to the next space. With "unit=" at 32 and that space
    // at 70, the text starts at 37 and is 70 - 32 - 5 = 33 long, the length of
    // "network-a/quiltora/interstitial-1".
    for (const std::string& line : ads.requests("network A request: interstitial"))
        units.push_back(
            line.substr(line.find("unit=") + 5, line.find(' ', line.find("unit=")) - line.find("unit=") - 5));
    EXPECT_EQ(units, c.units) << "no fourth attempt after the third failure";
    EXPECT_EQ(ads.logged("CurrentInterstitial > 2"), c.exhausted);
    // This holds after a success too: TheSecondLoads fills on the second id, yet the index returns
    // to 0. The app-open manager differs, as its index stays on the id that loaded.
    EXPECT_EQ(ads.network_a().CurrentInterstitial, 0) << "back to the first id";
    EXPECT_EQ(ads.network_a().networkAInterstitialAvaliable, c.loaded);

    // The next load starts again from the first id.
    ads.network_a().RequestAndLoadInterstitialAd();
    // No frame runs between the call and this read, so the request is logged inside the call and
    // back() is the new one. The space after "interstitial-1" in the search ends the id, so a
    // longer id could not match.
    const auto all = ads.requests("network A request: interstitial");
    EXPECT_NE(
        all.back().find(c.test_ads ? "unit=network-a-test/interstitial " : "unit=network-a/quiltora/interstitial-1 "),
        std::string::npos);
}

// In the test-ads case the unit never changes, so only the number of attempts and the "> 2" log
// line show that the index still moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialIds,
    ::testing::Values(RotationCase{"AllThreeFail",
                                   {false},
                                   false,
                                   {"network-a/quiltora/interstitial-1", "network-a/quiltora/interstitial-2",
                                    "network-a/quiltora/interstitial-3"},
                                   true,
                                   false},
                      RotationCase{"TheSecondLoads",
                                   {false, true},
                                   false,
                                   {"network-a/quiltora/interstitial-1", "network-a/quiltora/interstitial-2"},
                                   false,
                                   true},
                      RotationCase{
                          "TestAdsUseTheTestUnitAndStillCountToThree",
                          {false},
                          true,
                          {"network-a-test/interstitial", "network-a-test/interstitial", "network-a-test/interstitial"},
                          true,
                          false}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST(NetworkA, AfterThreeFailuresTheNextShowInterstitialStartsANewSeriesAtTheFirstId) {
    AdsWorld ads(ads_test::sim([](engine::AdSimulation& s) {
        // The first three answers use up the series made at start-up. The fourth belongs to the
        // request that ShowInterstitial causes, so that one fills.
        ads_test::fill(s, AdNetwork::A, AdFormat::Interstitial, {false, false, false, true});
        ads_test::fail(s, AdNetwork::B, AdFormat::Interstitial);
    }));
    // The whole failed series must be over before the show. Otherwise the fourth request could not
    // be told from a retry of the first series.
    ads.start_services(2.0);
    ASSERT_EQ(ads.count("network A request: interstitial"), 3u);
    ads.service().ShowInterstitial();  // neither network has one: a load on both
    ads.seconds(0.6);
    const auto requests = ads.requests("network A request: interstitial");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[3].find("interstitial-1 "), std::string::npos);
    EXPECT_TRUE(ads.network_a().networkAInterstitialAvaliable);
}

// Children's game: every request of network A is child-directed, non-personalised and rated for all
// audiences.
TEST(NetworkA, EveryRequestIsChildDirectedAndNonPersonalised) {
    // Start-up itself loads an interstitial and a rewarded ad. The three calls below add the
    // formats it leaves out, which makes the minimum of five requests checked further down.
    AdsWorld ads;
    ads.start_services();
    ads.network_a().RequestBannerAd();
    ads.network_a().RequestBigBannerAd();
    ads.network_a().RequestAndLoadRewardedInterstitialAd();
    ads.seconds(0.6);
    const auto requests = ads.requests("network A request:");
    ASSERT_GE(requests.size(), 5u);
    for (const std::string& line : requests) {
        EXPECT_NE(line.find(" npa=1"), std::string::npos) << line;
        EXPECT_NE(line.find(" max_ad_content_rating=G"), std::string::npos) << line;
        EXPECT_NE(line.find(" child-directed=1"), std::string::npos) << line;
    }
    // The log lines show what single requests carried. This reads the setting from the SDK's own
    // configuration as well.
    EXPECT_EQ(ads.world()
                  .services()
                  .get<engine::AdNetworks>()
                  .network_a()
                  .request_configuration()
                  .tag_for_child_directed_treatment,
              engine::ChildDirectedTreatment::True);
}

TEST(NetworkA, SdkEventsArriveOnTheSdkThreadAndTheHandlersRunOnTheMainThread) {
    AdsWorld ads;
    ads.start_services();
    const std::thread::id main = std::this_thread::get_id();
    // The two lists are filled on different threads, so the callbacks and the final checks all
    // take this lock.
    std::mutex m;
    std::vector<std::thread::id> sdk_event, handler;
    // This listens to the adapter's own event, the end of the path. The connection to the ad
    // object further down listens at its start, where the SDK raises it.
    ads.network_a().OnInterstitialAdLoadedEvent.add([&] {
        std::lock_guard lock(m);
        handler.push_back(std::this_thread::get_id());
    });
    ads.network_a().RequestAndLoadInterstitialAd();
    // Connected after the request, so that it is on the ad object the adapter holds for this load.
    // The load is still running, so the event cannot have been missed.
    ads.network_a().interstitial_ad()->on_loaded.connect([&] {
        std::lock_guard lock(m);
        sdk_event.push_back(std::this_thread::get_id());
    });
    ads.seconds(0.55);
    std::lock_guard lock(m);
    ASSERT_EQ(sdk_event.size(), 1u);
    ASSERT_EQ(handler.size(), 1u);
    EXPECT_NE(sdk_event[0], main);
    EXPECT_EQ(handler[0], main);
}

// The close asks for one new ad whatever the outcome, and an earned reward asks for another. From
// one load at start-up, a finished video leads to three requests in the log and a skipped one to
// two.
TEST(NetworkA, ARewardedVideoWatchedToTheEndIsRewardedAndRequestedAgainTwice) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "skipped");
        AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) {
            s.plan(AdNetwork::A, AdFormat::Rewarded).results = {finished ? engine::ShowOutcome::Finished
                                                                         : engine::ShowOutcome::Skipped};
        }));
        ads.start_services();
        const std::size_t loads = ads.count("network A request: rewarded");
        ads.network_a().ShowRewardedAd();
        // The show's events reach the adapter's handlers on the main thread in a later frame, so
        // the label and the flag are read only after frames have run.
        ads.frames(2);
        EXPECT_EQ(ads.full_screen_label(), "Test ad \u00b7 network A \u00b7 rewarded");
        EXPECT_FALSE(ads.network_a().networkARewardedAvaliable) << "cleared when it opened";
        ASSERT_EQ(ads.close_ad().status, 0);
        ads.frames(2);
        EXPECT_EQ(ads.logged("Reward earned"), finished);
        EXPECT_TRUE(ads.logged("Reward Video closed"));
        EXPECT_EQ(ads.count("network A request: rewarded"), loads + (finished ? 2 : 1));
    }
}

// A failed show never opens, so there is no ad to close: the failure handler alone clears the flag
// and passes the show to network B.
TEST(NetworkA, ARewardedVideoThatFailsToShowGoesToNetworkB) {
    for (const bool b_fills : {true, false}) {
        SCOPED_TRACE(b_fills ? "network B ready" : "network B empty");
        AdsWorld ads(ads_test::sim([&](engine::AdSimulation& s) {
            s.plan(AdNetwork::A, AdFormat::Rewarded).results = {engine::ShowOutcome::Failed};
            if (!b_fills) ads_test::fail(s, AdNetwork::B, AdFormat::Rewarded);
        }));
        ads.start_services();
        // Counted after start-up, because network B's own first load, filled or not, is already in
        // the log.
        const std::size_t b_loads = ads.count("network B request: rewarded");
        ads.network_a().ShowRewardedAd();
        ads.frames(3);
        EXPECT_TRUE(ads.logged("Reward Video failed to show"));
        EXPECT_FALSE(ads.network_a().networkARewardedAvaliable);
        EXPECT_EQ(ads.full_screen_label(), b_fills ? "Test ad \u00b7 network B \u00b7 rewarded" : "");
        // A ready network B shows the ad it holds and loads nothing yet. An empty one answers the
        // show with a new load and leaves the screen clear.
        EXPECT_EQ(ads.count("network B request: rewarded"), b_loads + (b_fills ? 0 : 1));
    }
}

TEST(NetworkA, TheRewardedInterstitialGoesThroughTheNextUpdate) {
    AdsWorld ads;
    ads.start_services();
    // Start-up does not load this format. The early show only logs, and the count of one request
    // below proves that it started no load itself.
    ads.network_a().ShowRewardedInterstitialAd();
    EXPECT_TRUE(ads.logged("Rewarded ad is not ready yet."));
    ads.network_a().RequestAndLoadRewardedInterstitialAd();
    ads.seconds(0.6);
    EXPECT_TRUE(ads.logged("RewardedInterstitialAd loaded"));
    EXPECT_EQ(ads.count("network A request: rewarded interstitial unit=network-a-test/rewarded-interstitial"), 1u);
    ads.network_a().ShowRewardedInterstitialAd();
    ads.frames(3);
    EXPECT_EQ(ads.full_screen_label(), "Test ad \u00b7 network A \u00b7 rewarded interstitial");
    EXPECT_TRUE(ads.logged("Rewarded Interstitial presented."));
    ASSERT_EQ(ads.close_ad().status, 0);
    ads.frames(3);
    // The reward and the dismissal are checked only after the close, with frames in between for
    // their handlers to run.
    EXPECT_TRUE(ads.logged("User Rewarded: 1"));
    EXPECT_TRUE(ads.logged("Rewarded Interstitial dismissed."));
}

TEST(NetworkA, ANewBannerTakesTheShownOneDownAndShowsWhenItHasLoaded) {
    AdsWorld ads;
    ads.start_services();
    ads.network_a().RequestBannerAd();
    ads.seconds(0.6);
    ASSERT_TRUE(ads.banner_shown());
    EXPECT_TRUE(ads.logged("smart banner of id 0 Loaded"));
    // The old banner goes within this call, before the new one has loaded, so for a while there is
    // none on screen.
    ads.network_a().RequestBannerAd();
    EXPECT_FALSE(ads.banner_shown());
    // The two waits bracket the load time: nothing yet at 0.45 s, shown by 0.55 s.
    ads.seconds(0.45);
    EXPECT_FALSE(ads.banner_shown());
    ads.seconds(0.1);
    EXPECT_TRUE(ads.banner_shown());
    ads.service().hideBanner();
    EXPECT_FALSE(ads.banner_shown());
}

// Ids count from 0 in the log: 0 and 1 fail, 2 loads, and the index is then back at 0 for the next
// request.
TEST(NetworkA, BannerIdsRotateOnFailureToo) {
    AdsWorld ads(ads_test::sim([](engine::AdSimulation& s) {
        ads_test::fill(s, AdNetwork::A, AdFormat::Banner, {false, false, true});
    }));
    ads.start_services();
    ads.network_a().RequestBannerAd();
    ads.seconds(2.0);
    EXPECT_EQ(ads.count("network A request: banner"), 3u);
    EXPECT_TRUE(ads.logged("bottom banner of id 1 Failed to load"));
    EXPECT_TRUE(ads.logged("smart banner of id 2 Loaded"));
    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.network_a().CurrentBanner, 0);
}

TEST(NetworkA, TheSdkCountsAsInitialisedOnlyWhileAdsAreOn) {
    for (const int show_ads : {0, 1}) {
        AdsWorld ads;
        // "ShowAds" 0 means advertising is on. It is saved before the services start, as the
        // initialisation reads it.
        ads.game().prefs().set_int("ShowAds", show_ads);
        ads.start_services();
        EXPECT_TRUE(ads.logged("Network A initialization complete."));
        // The SDK finishes starting in both rounds, and only the flag differs. It is static, so
        // the second round also shows that the true of the first does not carry over.
        EXPECT_EQ(NetworkAAds::NetworkAInitialized, show_ads == 0) << show_ads;
    }
}

}  // namespace

// The app-open ad: its unit ids, the first ad shown at start-up, the ads shown on returns to the
// app, and when a return may show one (_bShowOpenAppNow) after the other full-screen ads.
#include <gtest/gtest.h>

#include <ostream>

#include "ads_world.hpp"
#include "support/gate_taps.hpp"

namespace {

using ads_test::AdsWorld;
using engine::AdFormat;
using engine::AdNetwork;

constexpr const char* k_app_open = "Test ad \u00b7 network A \u00b7 app-open";

// `first_run_only`: the manager's scene setting that shows the first ad that loads at once.
ads_test::Options with_app_open(const std::function<void(engine::AdSimulation&)>& change = {},
                                bool first_run_only = true) {
    ads_test::Options o;
    o.ads = ads_test::sim(change);
    o.app_open = true;
    o.first_run_only = first_run_only;
    return o;
}

AppOpenAdManager& manager() { return *AppOpenAdManager::Instance(); }

// The game's own start-up scene shows no full-screen ad at launch: the first app-open ad that
// loads is kept for the first return to the game.
TEST(AppOpen, TheStartUpSceneShowsNoAdAtLaunchAndTheFirstOneOnAReturn) {
    AdsWorld ads(with_app_open({}, false));
    ads.load_start_up();
    ads.seconds(3.0);
    EXPECT_TRUE(manager().IsAdAvailable());
    EXPECT_FALSE(manager().firstRunOnly);
    EXPECT_EQ(ads.full_screen_label(), "");
    EXPECT_EQ(ads.logged_times("network A show: app-open"), 0u);
    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_EQ(ads.full_screen_label(), k_app_open);
}

TEST(AppOpen, TheFirstAdThatLoadsIsShownAtStartUpAndTheNextOnlyOnAReturn) {
    AdsWorld ads(with_app_open());
    ads.load_start_up();
    ads.frames(1);
    EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
    EXPECT_EQ(ads.count("network A request: app-open unit=network-a/quiltora/app-open-1 orientation=portrait npa=1 "
                        "max_ad_content_rating=G child-directed=1"),
              1u)
        << "child-directed before network A's adapter has started";
    ads.seconds(0.55);
    EXPECT_EQ(ads.full_screen_label(), k_app_open);
    EXPECT_TRUE(manager().isShowingAd);
    EXPECT_FALSE(manager().firstRunOnly);

    ASSERT_EQ(ads.close_ad().status, 0);
    ads.seconds(1.0);  // the next one has loaded, and is kept for a return
    EXPECT_EQ(ads.full_screen_label(), "");
    EXPECT_TRUE(manager().IsAdAvailable());
    EXPECT_FALSE(manager().isShowingAd);

    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_EQ(ads.full_screen_label(), k_app_open);
    EXPECT_TRUE(ads.logged("OPENNNNNNNNNN"));
}

// The first start asks the consent question first: the first app-open ad waits for the answer.
TEST(AppOpen, TheFirstAdWaitsForTheConsentQuestionToBeAnswered) {
    for (const char* answer : {"ConsentYesButton", "ConsentNoButton", "ConsentDeclineButton"}) {
        SCOPED_TRACE(answer);
        ads_test::Options o = with_app_open();
        o.consent_answered = false;
        AdsWorld ads(std::move(o));
        ads.load_start_up();
        ads.seconds(3.0);
        EXPECT_TRUE(manager().IsAdAvailable());
        EXPECT_EQ(ads.full_screen_label(), "");
        ASSERT_EQ(ads.game().run("tap ConsentPrivacyButton").status, 0);
        ASSERT_EQ(ads.game().run(gate_taps::right(ads.world())).message, "");  // the page, through the gate
        ads.frames(2);
        EXPECT_EQ(ads.full_screen_label(), "") << "the page leaves the question open";
        ASSERT_EQ(ads.game().run(std::string("tap ") + answer).status, 0);
        EXPECT_EQ(ads.full_screen_label(), k_app_open);
    }
}

TEST(AppOpen, AReturnWhileTheAdIsShownShowsNoSecondOne) {
    AdsWorld ads(with_app_open());
    ads.load_start_up();
    ads.seconds(0.6);
    ASSERT_EQ(ads.full_screen_label(), k_app_open);
    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_TRUE(ads.logged("IsAdAvailable: True"));
    EXPECT_EQ(ads.logged_times("network A show: app-open"), 1u);
}

TEST(AppOpen, ThreeIdsWithTheFirstTwoFailingLoadTheThirdAndKeepItForEveryLaterLoad) {
    AdsWorld ads(with_app_open([](engine::AdSimulation& s) {
        ads_test::fill(s, AdNetwork::A, AdFormat::AppOpen, {false, false, true});
    }));
    ads.load_start_up();
    ads.seconds(1.8);
    const auto loads = ads.requests("request: app-open");
    ASSERT_EQ(loads.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(loads[i].find("app-open-" + std::to_string(i + 1) + " "), std::string::npos) << loads[i];
    EXPECT_EQ(manager().appOpenIndex, 2);
    EXPECT_EQ(ads.full_screen_label(), k_app_open);
    ASSERT_EQ(ads.close_ad().status, 0);
    ads.frames(2);
    EXPECT_NE(ads.requests("request: app-open").back().find("app-open-3 "), std::string::npos);
    EXPECT_EQ(manager().appOpenIndex, 2) << "never set back";
}

TEST(AppOpen, AllIdsFailingStopsAfterTheLast) {
    AdsWorld ads(with_app_open([](engine::AdSimulation& s) { ads_test::fail(s, AdNetwork::A, AdFormat::AppOpen); }));
    ads.load_start_up();
    ads.seconds(4.0);
    EXPECT_EQ(ads.count("request: app-open"), 3u);
    EXPECT_FALSE(manager().IsAdAvailable());
    // A return starts a load again, with the last id, and shows nothing.
    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_EQ(ads.count("request: app-open"), 4u);
    EXPECT_EQ(ads.full_screen_label(), "");
}

// No save can make a request personalised: "ConsentValue" 2 included, every app-open request
// asks for non-personalised ads rated for all audiences.
TEST(AppOpen, NoConsentValueMakesAnAppOpenRequestPersonalised) {
    for (const int value : {0, 1, 2, 3, -1, 2147483647}) {
        AdsWorld ads(with_app_open());
        ads.game().prefs().set_int("ConsentValue", value);
        ads.load_start_up();
        ads.frames(1);
        EXPECT_EQ(ads.count("request: app-open"), 1u) << value;
        EXPECT_EQ(ads.count(" npa=1 max_ad_content_rating=G "), 1u) << value;
        EXPECT_EQ(ads.count("npa=0"), 0u) << value;
    }
}

// After a full-screen ad, a return to the app (as after the ad itself) shows no app-open ad until
// network A has let it again, 3 s of game time after its ad closed.
struct AfterAdCase {
    const char* name;
    AdNetwork network;
    bool freeze;             // game time stopped after the close
    bool reopens_after_3_s;  // a return after 3 s shows an app-open ad
    // The case's name in test listings, instead of its bytes.
    friend void PrintTo(const AfterAdCase& c, std::ostream* os) { *os << c.name; }
};

class AfterAFullScreenAd : public ::testing::TestWithParam<AfterAdCase> {};

TEST_P(AfterAFullScreenAd, AReturnShowsAnAppOpenAdOnlyWhenNetworkAHasAllowedItAgain) {
    const AfterAdCase& c = GetParam();
    AdsWorld ads(with_app_open());
    ads.start_services();
    ASSERT_EQ(ads.full_screen_label(), k_app_open);
    ASSERT_EQ(ads.close_ad().status, 0);
    ads.seconds(0.6);  // the next app-open ad has loaded
    ads.service().InterstitialAdPriority =
        c.network == AdNetwork::A ? AdsController::Priority::NetworkA : AdsController::Priority::NetworkB;
    ads.service().ShowInterstitial();
    ads.frames(1);
    ASSERT_EQ(ads.full_screen_label(), std::string("Test ad \u00b7 network ") +
                                           (c.network == AdNetwork::A ? "A" : "B") + " \u00b7 interstitial");
    EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow) << "cleared by the show";
    ASSERT_EQ(ads.close_ad().status, 0);
    if (c.freeze) ads.world().set_time_scale(0.0f);

    ads.seconds(2.9);
    EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_EQ(ads.full_screen_label(), "") << "within 3 s of the close";
    ads.seconds(0.2);
    EXPECT_EQ(AppOpenAdManager::_bShowOpenAppNow, c.reopens_after_3_s);
    ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
    EXPECT_EQ(ads.full_screen_label(), c.reopens_after_3_s ? k_app_open : "");

    if (c.freeze) {
        // Time stood still: it runs the rest of the 3 s once it moves again.
        ads.seconds(30.0);
        EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
        ads.world().set_time_scale(1.0f);
        ads.seconds(3.1);
        EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterAFullScreenAd,
                         ::testing::Values(AfterAdCase{"NetworkA", AdNetwork::A, false, true},
                                           AfterAdCase{"NetworkAWithGameTimeStopped", AdNetwork::A, true, false},
                                           AfterAdCase{"NetworkBNeverAllowsItAgain", AdNetwork::B, false, false}),
                         [](const ::testing::TestParamInfo<AfterAdCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AppOpen, ARewardedVideoOfNetworkBLeavesTheFlagClearUntilANetworkAAdCloses) {
    AdsWorld ads;
    ads.start_services();
    ads.service().RewardedAdPriority = AdsController::Priority::NetworkB;
    AppOpenAdManager::_bShowOpenAppNow = true;
    ads.service().ShowRewardedVideoAd();
    ads.frames(1);
    ASSERT_EQ(ads.full_screen_label(), "Test ad \u00b7 network B \u00b7 rewarded");
    ASSERT_EQ(ads.close_ad().status, 0);
    ads.seconds(5.0);
    EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
    ads.service().InterstitialAdPriority = AdsController::Priority::NetworkA;
    ads.service().ShowInterstitial();
    ads.frames(1);
    ASSERT_EQ(ads.close_ad().status, 0);
    ads.seconds(3.1);
    EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

}  // namespace

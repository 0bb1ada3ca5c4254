// The ad hooks: what each asks the ad service for, under each value of the saved "ShowAds", and
// the one wrapper object that lives from the start-up scene on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdNetworkID_Android.hpp"
#include "ads/MainThreadQueue.hpp"
#include "ads/MyAdsController.hpp"
#include "core/StaticVariables.hpp"
#include "menus/Pause.hpp"
#include "support/game_world.hpp"

namespace {

std::vector<std::string> ad_requests(GameWorld& game) {
    const auto* list = game.world().recorder().channel("ads");
    return list ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>{};
}

class AdHooks : public ::testing::TestWithParam<int> {
protected:
    AdHooks() {
        EXPECT_TRUE(game.load("SplashScene"));
        game.frames(1);
        game.prefs().set_int("ShowAds", GetParam());
    }
    GameWorld game;
};

TEST_P(AdHooks, OnlyAdvertisingOnAsksForAnythingAndOnlyFourHooksDo) {
    MyAdsController* ads = MyAdsController::_AdsController.get();
    ASSERT_NE(ads, nullptr);
    ads->MAIN_MENU_smartBanner();
    ads->ON_PAUSE();
    ads->ON_SUCCESS();
    ads->ON_SUCCESS();  // two in one frame: two requests
    ads->ON_FAIL();
    ads->LOADING_1();
    ads->LOADING_2();
    ads->REWARDED_VIDEO();
    ads->ON_EXIT();
    const std::vector<std::string> on{"MAIN_MENU_smartBanner Thread_ShowBanner", "ON_PAUSE Thread_ShowInterstitial",
                                      "ON_SUCCESS Thread_ShowInterstitial", "ON_SUCCESS Thread_ShowInterstitial",
                                      "ON_FAIL Thread_ShowInterstitial"};
    EXPECT_EQ(ad_requests(game), GetParam() == 0 ? on : std::vector<std::string>{});
    // Each went to the ad service's queue, to run in a later frame.
    EXPECT_EQ(MainThreadQueue::pending(), GetParam() == 0 ? on.size() : 0u);
    EXPECT_FALSE(game.log().contains("no ad service"));
}

// A screen opened directly has no ad service: a hook that would post says so in one line.
TEST(AdHookObject, WithoutAnAdServiceARequestIsOneLogLine) {
    GameWorld game;
    ASSERT_TRUE(game.load("CuttingScene"));
    game.world().create_object("MyAdsController").add_component<MyAdsController>();
    game.frames(1);
    ASSERT_TRUE(MyAdsController::_AdsController);
    MyAdsController::_AdsController->ON_PAUSE();
    EXPECT_TRUE(game.log().contains("MyAdsController.ON_PAUSE: no ad service, Thread_ShowInterstitial not posted"));
    EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

// The screens call the hooks: pausing a stage and finishing one.
TEST_P(AdHooks, PausingAndFinishingAStageAskOnlyWhenAdvertisingIsOn) {
    StaticVariables::LevelSelect = 2;
    ASSERT_TRUE(game.load("CuttingScene"));
    game.frames(1);
    game.world().find_object_of_type<Pause>()->PauseClicked();
    game.frames(20);
    game.world().find_object_of_type<Pause>()->ResumeClick();
    StaticVariables::ScissorCutDone = StaticVariables::LowerPieceCut = true;
    game.frames(120);
    const std::vector<std::string> on{"ON_PAUSE Thread_ShowInterstitial", "ON_SUCCESS Thread_ShowInterstitial"};
    EXPECT_EQ(ad_requests(game), GetParam() == 0 ? on : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ShowAds, AdHooks, ::testing::Values(0, 1, 2));

TEST(AdHookObject, OneWrapperLivesFromTheStartUpSceneOnAndAVisitAgainAddsNone) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);
    MyAdsController* first = MyAdsController::_AdsController.get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"PreparationScene", "SplashScene", "CuttingScene"}) {
        ASSERT_TRUE(game.load(scene));
        game.frames(2);
        EXPECT_EQ(MyAdsController::_AdsController.get(), first) << scene;
    }
    int wrappers = 0;
    for (engine::GameObject* root : game.world().roots()) wrappers += root->name() == "MyAdsController";
    EXPECT_EQ(wrappers, 1);
}

TEST(AdHookObject, ForgottenWithItsWorld) {
    {
        GameWorld game;
        ASSERT_TRUE(game.load("SplashScene"));
        game.frames(1);
        ASSERT_TRUE(MyAdsController::_AdsController);
    }
    EXPECT_FALSE(MyAdsController::_AdsController);
}

TEST(StoreLinks, RateThisAppIsThePackagesOwnPage) {
    EXPECT_TRUE(AdNetworkID_Android::RateApp_URL.ends_with("id=" + std::string(AdNetworkID_Android::PACKAGE_NAME)));
    EXPECT_TRUE(AdNetworkID_Android::MORE_APPS_URL.starts_with("https://"));
}

}  // namespace

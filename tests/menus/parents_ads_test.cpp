// Ads switched off in the parents' corner ("ShowAds" = 1) mean no app-open ad either: not the
// first one at start-up, not one on a return to the app. With ads on, both show.
#include <gtest/gtest.h>

#include "ads/ads_world.hpp"

namespace {

constexpr const char* k_app_open = "Test ad \u00b7 network A \u00b7 app-open";

TEST(ParentsAdsOff, NoAppOpenAdAtStartOrOnAReturn) {
    for (const int show_ads : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "ShowAds " << show_ads);
        ads_test::Options options;
        options.app_open = true;
        options.first_run_only = true;
        ads_test::AdsWorld ads(std::move(options));
        ads.game().prefs().set_int("ShowAds", show_ads);
        ads.load_start_up();
        ads.seconds(0.6);  // the first app-open ad has loaded
        EXPECT_EQ(ads.full_screen_label(), show_ads == 0 ? k_app_open : "");
        if (show_ads == 0) {
            ASSERT_EQ(ads.close_ad().status, 0);
        }
        ads.seconds(1.0);
        ASSERT_EQ(ads.game().run("background\nforeground").status, 0);
        EXPECT_EQ(ads.full_screen_label(), show_ads == 0 ? k_app_open : "");
    }
}

}  // namespace

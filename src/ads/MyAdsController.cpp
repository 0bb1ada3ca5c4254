/*
 * Turns a screen's placement moment into at most one request to the ad service. Four hooks read
 * the saved ads setting and go through one shared helper, which records the request, looks up the
 * service and calls the given member function on it; the other four have empty bodies. Screens can
 * reach the wrapper only once start has run, after awake has settled which copy stays.
 */
#include "ads/MyAdsController.hpp"

#include <string>

#include <spdlog/spdlog.h>

#include "ads/AdsController.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {
// These names feed only the record and the log. The call itself goes through the member pointer
// passed beside them, so the two must be kept in step by hand.
constexpr std::string_view k_ShowBanner = "Thread_ShowBanner";
constexpr std::string_view k_ShowInterstitial = "Thread_ShowInterstitial";
}  // namespace

void MyAdsController::bind(engine::ClassBinder<MyAdsController>& b) {
    b.method("MAIN_MENU_smartBanner", &MyAdsController::MAIN_MENU_smartBanner);
    b.method("ON_PAUSE", &MyAdsController::ON_PAUSE);
    b.method("ON_SUCCESS", &MyAdsController::ON_SUCCESS);
    b.method("ON_FAIL", &MyAdsController::ON_FAIL);
    b.method("LOADING_1", &MyAdsController::LOADING_1);
    b.method("LOADING_2", &MyAdsController::LOADING_2);
    b.method("REWARDED_VIDEO", &MyAdsController::REWARDED_VIDEO);
    b.method("ON_EXIT", &MyAdsController::ON_EXIT);
}

// In awake, so that a second copy is gone before it could start and take over `_AdsController`.
void MyAdsController::awake() { world().keep_unique_across_scenes(game_object()); }

void MyAdsController::start() { _AdsController = this; }

// A missing key reads as PrefsKeys::k_DefaultValue, so that constant decides what a player without
// a saved setting gets.
bool MyAdsController::ads_on() const {
    return world().prefs().get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) == 0;
}

void MyAdsController::post(std::string_view hook, std::string_view request, void (AdsController::*forward)()) {
    // Recorded before the service is looked up, so a request is on record even when nobody is
    // there to take it.
    world().recorder().record("ads", std::string(hook) + " " + std::string(request));
    if (AdsController* ads = AdsController::Instance.get()) {
        (ads->*forward)();
        return;
    }
    // A screen opened directly (development, tests) has no ad service.
    spdlog::info("MyAdsController.{}: no ad service, {} not posted", hook, request);
}

void MyAdsController::MAIN_MENU_smartBanner() {
    if (ads_on()) post("MAIN_MENU_smartBanner", k_ShowBanner, &AdsController::Thread_ShowBanner);
}
void MyAdsController::ON_PAUSE() {
    if (ads_on()) post("ON_PAUSE", k_ShowInterstitial, &AdsController::Thread_ShowInterstitial);
}
void MyAdsController::ON_SUCCESS() {
    if (ads_on()) post("ON_SUCCESS", k_ShowInterstitial, &AdsController::Thread_ShowInterstitial);
}
void MyAdsController::ON_FAIL() {
    if (ads_on()) post("ON_FAIL", k_ShowInterstitial, &AdsController::Thread_ShowInterstitial);
}

// Placement moments that ask for nothing.
void MyAdsController::LOADING_1() {}
void MyAdsController::LOADING_2() {}
void MyAdsController::REWARDED_VIDEO() {}
void MyAdsController::ON_EXIT() {}

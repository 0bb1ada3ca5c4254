#pragma once
// MyAdsController: the ad hooks. Screens never talk to an ad network or the ad service; at each
// placement moment they call one hook on the shared wrapper object, `_AdsController`:
//
//   hook                    when ads are on ("ShowAds" is 0)
//   MAIN_MENU_smartBanner   Thread_ShowBanner on the ad service
//   ON_PAUSE, ON_SUCCESS,   Thread_ShowInterstitial
//   ON_FAIL
//   LOADING_1, LOADING_2,   nothing
//   REWARDED_VIDEO, ON_EXIT
//
// "ShowAds" is read at every call; any other value makes every hook do nothing. A forwarded
// request only posts to the ad service's main-thread queue, so a hook never delays its screen.
// Without an ad service (a screen opened directly), a request that would be posted is logged in
// one line and dropped. Every request a hook makes is also recorded on the recorder's "ads" channel as
// "HOOK Request" ("ON_PAUSE Thread_ShowInterstitial"), for tests.
//
// The wrapper object lives in the start-up scene and survives scene loads; a second copy (the
// start-up scene visited again) destroys itself, so the hooks always reach the first one.

#include <string_view>

#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class AdsController;

class MyAdsController : public engine::Behaviour {
public:
    // The wrapper the screens call; null until the start-up scene's wrapper has had its first
    // frame (a stage opened directly has none, and its screens then skip their hooks).
    static inline engine::Ref<MyAdsController> _AdsController;

    void awake() override;
    void start() override;

    void MAIN_MENU_smartBanner();
    void ON_PAUSE();
    void ON_SUCCESS();
    void ON_FAIL();
    void LOADING_1();
    void LOADING_2();
    void REWARDED_VIDEO();
    void ON_EXIT();

    static void bind(engine::ClassBinder<MyAdsController>& b);

private:
    bool ads_on() const;
    void post(std::string_view hook, std::string_view request, void (AdsController::*forward)());
};

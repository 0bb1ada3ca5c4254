#pragma once
// AppOpenAdManager: network A's app-open ad, shown once when the app has started and again
// whenever the player comes back to the app while _bShowOpenAppNow is set.
//
// The first manager (first frame) becomes the instance, lives across scene loads, loads an ad and
// sets _bShowOpenAppNow; a later one destroys its object. A load that fails moves on to the next
// unit id of AppOpenID at once, up to the last one; the index is never set back. The first ad that
// loads is shown at once while firstRunOnly is set (then cleared), or, while the consent dialog
// asks its question, as soon as it has been answered. A dismissed or failed ad is dropped and the
// next one loaded.
//
// _bShowOpenAppNow: set here on the first frame and by network A 3 s of game time after its
// full-screen ads close; cleared by either network when it shows an interstitial and by the ad
// service when it shows a rewarded video.
//
// With ads switched off in the parents' corner ("ShowAds" not 0) no app-open ad is shown.
// The request asks for non-personalised ads ("npa" = "1") unless "ConsentValue" is 2; before the
// first request the SDK's request configuration is set for child-directed treatment, as network
// A's adapter sets it, since this request goes out a second before that adapter starts.
// The ad's callbacks come on the main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_a_sdk.hpp"

class AppOpenAdManager : public engine::Behaviour {
public:
    std::vector<std::string> AppOpenID;
    bool firstRunOnly = true;
    int appOpenIndex = 0;
    bool isShowingAd = false;

    static inline engine::Ref<AppOpenAdManager> instance;
    // Whether a return to the app may show an app-open ad.
    static inline bool _bShowOpenAppNow = false;

    static AppOpenAdManager* Instance() { return instance.get(); }
    bool IsAdAvailable() const { return ad != nullptr; }

    void start() override;
    void update() override;
    void on_application_pause(bool pause) override;

    void LoadAd();
    void ShowAdIfAvailable();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const engine::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const engine::AdValue& value);
    // Writes `text` to the log behind this manager's prefix.
    static void Debugger(std::string_view text);

    static void bind(engine::ClassBinder<AppOpenAdManager>& b);

private:
    void loaded(std::shared_ptr<engine::AppOpenAd> loaded_ad, const std::optional<engine::AdError>& error);

    std::shared_ptr<engine::AppOpenAd> ad;
    bool m_show_after_consent = false;  // the first ad came while the consent dialog was up
};

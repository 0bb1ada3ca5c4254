#pragma once
// NetworkAAds: network A's adapter. Contents: start · requests and their unit ids · shows ·
// event handlers.
//
// Start (first frame): the event hooks get their handlers, the SDK's request configuration is set
// and the SDK initialised once per run (while "ShowAds" is 0).
//
// Requests. Each format has three unit ids; a load that fails moves to the next id and asks
// again at once, a load that succeeds brings the index back to 0, and after the third failure
// the index goes back to 0 and nothing more is asked until the next request:
//
//   format        request                        index                 exhausted message
//   banner        RequestBannerAd                CurrentBanner         "currentBanner>2"
//   big banner    RequestBigBannerAd             CurrentBigBanner      "currentBanner>2"
//   interstitial  RequestAndLoadInterstitialAd   CurrentInterstitial   "CurrentInterstitial > 2"
//   rewarded      RequestAndLoadRewardedAd       CurrentRewarded       "CurrentRewarded > 2"
//
// With testAds set every request takes the SDK's test unit of its format instead.
//
// Children's game: every request is tagged for child-directed treatment (the request
// configuration) and asks for non-personalised ads ("npa" = "1"), whatever the consent answer.
//
// Threads. The SDK raises the banner, interstitial and rewarded events on its own thread; each
// only posts the raise of its hook to the main-thread queue, so every handler runs on the main
// thread in the next frame. The initialisation result and the rewarded-interstitial callbacks go
// through the SDK's run-in-next-update, which also runs them on the main thread.
//
// Closing a full-screen ad calls Lateee 3 s of game time later, which lets a return to the app
// show an app-open ad again (AppOpenAdManager._bShowOpenAppNow); a show clears that flag.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEventHook.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_a_sdk.hpp"

class NetworkAAds : public engine::Behaviour {
public:
    static constexpr int k_ids_per_format = 3;

    int CurrentBanner = 0;
    int CurrentBigBanner = 0;
    int CurrentInterstitial = 0;
    int CurrentRewarded = 0;
    engine::AdPosition smartBannerAdPosition = engine::AdPosition::Top;
    engine::AdPosition bigBannerAdPosition = engine::AdPosition::BottomRight;
    std::vector<std::string> interstitialId;
    std::vector<std::string> bannerId;
    std::vector<std::string> bigBannerId;
    std::vector<std::string> rewardedId;
    bool testAds = false;

    bool networkAInterstitialAvaliable = false;
    bool networkARewardedAvaliable = false;
    // Set when the SDK reported its initialisation complete while "ShowAds" was 0.
    static inline bool NetworkAInitialized = false;

    // The event hooks (SetListerners gives each its handler).
    AdEventHook OnInterstitialAdLoadedEvent, OnInterstitialAdFailedToLoadEvent, OnInterstitialAdOpeningEvent,
        OnInterstitialAdClosedEvent;
    AdEventHook OnBannerAdLoadedEvent, OnBannerAdFailedToLoadEvent, OnBannerAdOpeningEvent, OnBannerAdClosedEvent;
    AdEventHook OnBigBannerAdLoadedEvent, OnBigBannerAdFailedToLoadEvent, OnBigBannerAdOpeningEvent,
        OnBigBannerAdClosedEvent;
    AdEventHook OnRewardedAdLoadedEvent, OnRewardedAdFailedToLoadEvent, OnRewardedAdOpeningEvent,
        OnRewardedAdClosedEvent, OnRewardedUserEarnedRewardEvent, OnRewardedAdFailedToShowEvent;

    void start() override;
    void SetListerners();
    void HandleInitCompleteAction(const engine::InitializationStatus& status);

    // --- requests ---
    engine::AdRequest CreateAdRequest() const;
    void RequestBannerAd();
    void RequestBigBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void DestroyBannerAd();
    void DestroyBigBannerAd();
    void DestroyInterstitialAd();

    // --- shows ---
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();

    // --- handlers (main thread) ---
    void OnInterstitialAvaliable();
    void OnInterstitialNotAvaliable();
    void OnInterstitialOpen();
    void OnInterstitialClose();
    void OnBannerAvaliable();
    void OnBannerNotAvaliable();
    void OnBannerOpen();
    void OnBannerClose();
    void onBigBannerAvaliable();
    void onBigBannerNotAvaliable();
    void onBigBannerOpen();
    void onBigBannerClose();
    void OnRewardedAvaliable();
    void OnRewardedNotAvaliable();
    void OnRewardedOpening();
    void OnRewardedClose();
    void OnRewardedEarned();
    void OnRewardedFailedToShow();
    void Lateee();

    // The current SDK objects (the ad service hides banners through these).
    const std::shared_ptr<engine::BannerView>& banner_view() const { return bannerView; }
    const std::shared_ptr<engine::BannerView>& big_banner_view() const { return bigBannerView; }
    const std::shared_ptr<engine::InterstitialAd>& interstitial_ad() const { return interstitial; }
    const std::shared_ptr<engine::RewardedAd>& rewarded_ad() const { return rewardedAd; }

    static void bind(engine::ClassBinder<NetworkAAds>& b);

private:
    engine::NetworkASdk& sdk() const;
    // The unit of `index` in `ids`, or the test unit; empty (and a log line) when the scene gave
    // fewer ids than the index.
    std::string unit_id(const std::vector<std::string>& ids, int index, std::string_view test_unit,
                        std::string_view what) const;

    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bigBannerView;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    std::shared_ptr<engine::RewardedInterstitialAd> rewardedInterstitialAd;
};

#pragma once
// AdsController: the ad service, the one long-lived object through which the screens' requests
// reach the two ad networks. Contents: start-up · requests · banners · posting.
//
// Start-up. The first ad service becomes Instance and lives across scene loads (a second one,
// the start-up scene visited again, destroys itself). On its first frame it starts StartAds: 1 s
// of real time, then it activates its three children (network A's adapter, network B's adapters,
// the main-thread queue), fills the adapter fields the scene left empty from its children,
// starts the analytics service once per run, and makes one preload pass (LoadADs).
//
// Requests. ShowInterstitial and ShowRewardedVideoAd try the priority network, then the other;
// with neither ready they ask both to load (network A first, for interstitials) and show
// nothing. A network B ad counts only when its SDK says its placement is ready. "ShowAds" other
// than 0, or no internet, turns banners and interstitials off; rewarded videos ignore "ShowAds".
//
// Posting. The Thread_ operations only post their request to the main-thread queue and may be
// called from any thread; the request runs in the next frame.

#include <string_view>

#include "ads/AdService.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class MainThreadQueue;
class NetworkAAds;
class NetworkBInterstitial;
class NetworkBRewarded;

class AdsController : public AdService {
public:
    // The network tried first; a field the scene leaves unset is NetworkB.
    enum class Priority { NetworkB = 0, NetworkA = 1 };

    Priority InterstitialAdPriority = Priority::NetworkB;
    Priority RewardedAdPriority = Priority::NetworkB;
    engine::Ref<engine::GameObject> NetworkAAdsObject;
    engine::Ref<engine::GameObject> NetworkBAdsObject;
    engine::Ref<engine::GameObject> ThreadDispatcher;
    engine::Ref<NetworkAAds> NetworkA;
    engine::Ref<NetworkBInterstitial> networkBInterstitial;
    engine::Ref<NetworkBRewarded> networkBRewarded;
    engine::Ref<MainThreadQueue> Dispatcher;

    // The first ad service; null until it exists, and again once its World is gone.
    static inline engine::Ref<AdsController> Instance;
    // Set once the analytics start-up was asked for; once per run.
    static inline bool AnalyticsInitialized = false;

    void awake() override;
    void start() override;
    engine::Routine StartAds();
    engine::Routine LoadADs();

    // --- requests (main thread) ---
    void ShowInterstitial();
    void ShowRewardedVideoAd();
    void showBanner();
    void showBigBanner();
    void hideBanner();
    void hideBigBanner();
    bool allAdsLoaded() const;
    // Where a rewarded video watched to the end lands. It grants nothing.
    void RewardEarned() override;
    // What network A's adapter asks for (AdService): the next interstitial on NetworkA, network
    // B's rewarded video in place of network A's.
    void reload_network_a_interstitial() override;
    void show_network_b_rewarded() override;
    void InitializeAnalytics();

    // --- posting (any thread) ---
    void Thread_ShowBanner();
    void Thread_ShowBigBanner();
    void Thread_ShowInterstitial();
    void Thread_ShowRewardedVideoAd();
    void Thread_HideBanner();
    void Thread_HideBigBanner();
    void Thread_RequestInterstitial();
    void Thread_RequestBanner();

    static void bind(engine::ClassBinder<AdsController>& b);

private:
    bool ads_on() const;
    bool online() const;
    bool network_b_ready(std::string_view placement) const;
    // Posts `request` of this ad service to the main-thread queue.
    void post(void (AdsController::*request)());
};

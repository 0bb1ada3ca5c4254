/*
 * Chooses between two ad networks for each request the screens make, and brings both up after
 * launch. Control runs from awake, which claims Instance, through start to the StartAds routine
 * and on to LoadADs, which fills the adapters. The show requests then read the availability flags
 * the adapters hold, so the adapter fields must be filled by the scene or by StartAds before a
 * request needs them. The Thread_ operations reach the same requests through MainThreadQueue,
 * which keeps work on game objects off the calling thread.
 */
#include "ads/AdsController.hpp"

#include <spdlog/spdlog.h>

#include "ads/AdsFieldCodecs.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/MainThreadQueue.hpp"
#include "ads/NetworkAAds.hpp"
#include "ads/NetworkBInterstitial.hpp"
#include "ads/NetworkBRewarded.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/analytics.hpp"
#include "platform/storage/prefs.hpp"

// The ad service's choice of network: "NetworkA" or "NetworkB", or their numbers 1 and 0.
template <>
struct engine::FieldCodec<AdsController::Priority> {
    // A value that is neither the integer 0 or 1 nor one of the two words ends in read_word's
    // failure. For example 2 skips the cast, is not a string, and is reported with the list
    // "NetworkB, NetworkA".
    static void read(AdsController::Priority& out, const nlohmann::json& v, engine::FieldResolver& r) {
        if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) {
            out = static_cast<AdsController::Priority>(v.get<int>());
            return;
        }
        ads_field_codecs::read_word(
            out, v, r,
            std::array<std::pair<std::string_view, AdsController::Priority>, 2>{
                {{"NetworkB", AdsController::Priority::NetworkB}, {"NetworkA", AdsController::Priority::NetworkA}}});
    }
};

namespace {
constexpr float k_start_delay = 1.0f;  // real seconds after the first frame
}  // namespace

// The routine names must stay the same as the strings passed to start_routine in start and
// StartAds.
void AdsController::bind(engine::ClassBinder<AdsController>& b) {
    b.field("InterstitialAdPriority", &AdsController::InterstitialAdPriority);
    b.field("RewardedAdPriority", &AdsController::RewardedAdPriority);
    b.field("NetworkAAdsObject", &AdsController::NetworkAAdsObject);
    b.field("NetworkBAdsObject", &AdsController::NetworkBAdsObject);
    b.field("ThreadDispatcher", &AdsController::ThreadDispatcher);
    b.field("NetworkA", &AdsController::NetworkA);
    b.field("networkBInterstitial", &AdsController::networkBInterstitial);
    b.field("networkBRewarded", &AdsController::networkBRewarded);
    b.field("Dispatcher", &AdsController::Dispatcher);
    b.routine("StartAds", &AdsController::StartAds);
    b.routine("LoadADs", &AdsController::LoadADs);
    b.method("ShowInterstitial", &AdsController::ShowInterstitial);
    b.method("ShowRewardedVideoAd", &AdsController::ShowRewardedVideoAd);
    b.method("showBanner", &AdsController::showBanner);
    b.method("showBigBanner", &AdsController::showBigBanner);
    b.method("hideBanner", &AdsController::hideBanner);
    b.method("hideBigBanner", &AdsController::hideBigBanner);
    b.method("RewardEarned", &AdsController::RewardEarned);
}

// In awake, so that a second copy is gone before it could start a second set of adapters.
void AdsController::awake() {
    // Instance is taken only by a copy that was kept and only while it is empty, so a later ad
    // service cannot replace the first.
    if (world().keep_unique_across_scenes(game_object()) && !Instance) Instance = this;
}

void AdsController::start() { start_routine("StartAds"); }

engine::Routine AdsController::StartAds() {
    co_await engine::wait_realtime(k_start_delay);
    // Activating them starts the adapters: network A's initialises its SDK, network B's
    // initializer its own.
    engine::require_field(NetworkAAdsObject, "NetworkAAdsObject").set_active(true);
    engine::require_field(NetworkBAdsObject, "NetworkBAdsObject").set_active(true);
    engine::require_field(ThreadDispatcher, "ThreadDispatcher").set_active(true);
    // A reference set in the scene wins over the search. This must come before LoadADs is started,
    // because that routine requires all three adapters.
    if (!NetworkA) NetworkA = game_object().get_component_in_children<NetworkAAds>();
    if (!networkBInterstitial) networkBInterstitial = game_object().get_component_in_children<NetworkBInterstitial>();
    if (!networkBRewarded) networkBRewarded = game_object().get_component_in_children<NetworkBRewarded>();
    if (!Dispatcher) Dispatcher = game_object().get_component_in_children<MainThreadQueue>();
    // The flag is static, so an ad service created later in the same run skips this step.
    if (!AnalyticsInitialized) InitializeAnalytics();
    start_routine("LoadADs");
}

// Offline, the pass ends without a load and is not repeated here; a later show request that finds
// nothing ready asks for the loads instead.
engine::Routine AdsController::LoadADs() {
    co_await engine::wait_realtime(0.0f);
    if (!online()) co_return;
    spdlog::info("ADs Load: {}", allAdsLoaded() ? "True" : "False");
    NetworkAAds& a = engine::require_field(NetworkA, "NetworkA");
    NetworkBInterstitial& b_interstitial = engine::require_field(networkBInterstitial, "networkBInterstitial");
    NetworkBRewarded& b_rewarded = engine::require_field(networkBRewarded, "networkBRewarded");
    // Each ad is asked for only while its flag says none is held. With "ShowAds" at 1 and nothing
    // loaded, the two interstitial loads are skipped and the two rewarded loads still go out.
    if (ads_on() && !a.networkAInterstitialAvaliable) a.RequestAndLoadInterstitialAd();
    if (!a.networkARewardedAvaliable) a.RequestAndLoadRewardedAd();
    if (ads_on() && !b_interstitial.networkBInterstitialAvaliable) b_interstitial.LoadAd();
    if (!b_rewarded.NetworkBRewardedAvaliable) b_rewarded.LoadAd();
}

// The stored value runs against its name: 0 means ads are on and any other number means off.
bool AdsController::ads_on() const {
    return world().prefs().get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) == 0;
}

bool AdsController::online() const { return world().backend().internet_reachable(); }

// Asked afresh at each request, because the adapter's flag records an earlier load while the SDK
// knows whether the placement can be shown now.
bool AdsController::network_b_ready(std::string_view placement) const {
    return world().services().get<engine::AdNetworks>().network_b().is_ready(placement);
}

// --- requests ----------------------------------------------------------------------------------

void AdsController::ShowInterstitial() {
    // Tested before the adapters are required, so a call with ads off or no connection returns
    // without needing those fields.
    if (!ads_on() || !online()) return;
    spdlog::info("Show Int");
    NetworkAAds& a = engine::require_field(NetworkA, "NetworkA");
    NetworkBInterstitial& b = engine::require_field(networkBInterstitial, "networkBInterstitial");
    // The SDK is asked only when the adapter's own flag is set; both must agree before network B
    // is chosen.
    const bool b_ready = b.networkBInterstitialAvaliable && network_b_ready(b._adUnitId);
    // With NetworkA as priority, its flag false and b_ready true, the request falls through to
    // network B's ShowAd. One call shows at most one ad.
    if (InterstitialAdPriority == Priority::NetworkA) {
        if (a.networkAInterstitialAvaliable) {
            a.ShowInterstitialAd();
        } else if (b_ready) {
            b.ShowAd();
        } else {
            // The request itself is not remembered here: these calls only start loads, and the
            // screen has to ask again to show an ad.
            a.RequestAndLoadInterstitialAd();
            b.LoadAd();
        }
        return;
    }
    if (b_ready) {
        b.ShowAd();
    } else if (a.networkAInterstitialAvaliable) {
        spdlog::info("{} Not ready due to call back Error. ", b._adUnitId);
        a.ShowInterstitialAd();
    } else {
        a.RequestAndLoadInterstitialAd();
        b.LoadAd();
    }
}

void AdsController::ShowRewardedVideoAd() {
    if (!online()) return;
    NetworkAAds& a = engine::require_field(NetworkA, "NetworkA");
    NetworkBRewarded& b = engine::require_field(networkBRewarded, "networkBRewarded");
    const bool b_ready = b.NetworkBRewardedAvaliable && network_b_ready(b._adUnitId);
    if (RewardedAdPriority == Priority::NetworkB) {
        if (b_ready) {
            // Cleared before the video takes the screen: when the player returns from it,
            // AppOpenAdManager::on_application_pause reads this flag and, finding it false,
            // neither loads nor shows an app-open ad on top.
            AppOpenAdManager::_bShowOpenAppNow = false;
            b.ShowAd();
        } else if (a.networkARewardedAvaliable) {
            AppOpenAdManager::_bShowOpenAppNow = false;
            a.ShowRewardedAd();
        } else {
            a.RequestAndLoadRewardedAd();
            b.LoadAd();
        }
        return;
    }
    if (a.networkARewardedAvaliable) {
        a.ShowRewardedAd();
        AppOpenAdManager::_bShowOpenAppNow = false;
    } else if (b_ready) {
        b.ShowAd();
        AppOpenAdManager::_bShowOpenAppNow = false;
    } else {
        b.LoadAd();
        a.RequestAndLoadRewardedAd();
    }
}

// --- banners -----------------------------------------------------------------------------------

void AdsController::showBanner() {
    // Banners come from network A alone, so InterstitialAdPriority and RewardedAdPriority play no
    // part and there is no second network to fall back on.
    if (ads_on() && online()) engine::require_field(NetworkA, "NetworkA").RequestBannerAd();
}

void AdsController::showBigBanner() {
    if (ads_on() && online()) engine::require_field(NetworkA, "NetworkA").RequestBigBannerAd();
}

// Hiding skips the ads_on and online tests, so a banner already up can be removed after ads are
// switched off or the connection drops. Before NetworkA is filled, the call does nothing.
void AdsController::hideBanner() {
    if (NetworkAAds* a = NetworkA.get()) a->DestroyBannerAd();
}

void AdsController::hideBigBanner() {
    if (NetworkAAds* a = NetworkA.get()) a->DestroyBigBannerAd();
}

// False while any adapter is missing. It reads the flags alone, without network_b_ready, and
// LoadADs uses it for its log line while deciding each load by its own flag.
bool AdsController::allAdsLoaded() const {
    const NetworkAAds* a = NetworkA.get();
    const NetworkBInterstitial* b_interstitial = networkBInterstitial.get();
    const NetworkBRewarded* b_rewarded = networkBRewarded.get();
    return a && b_interstitial && b_rewarded && a->networkAInterstitialAvaliable && a->networkARewardedAvaliable &&
           b_interstitial->networkBInterstitialAvaliable && b_rewarded->NetworkBRewardedAvaliable;
}

void AdsController::RewardEarned() {}

// Goes straight to the adapter, without the ads_on, online and availability tests that
// ShowInterstitial makes.
void AdsController::reload_network_a_interstitial() {
    engine::require_field(NetworkA, "NetworkA").RequestAndLoadInterstitialAd();
}

void AdsController::show_network_b_rewarded() { engine::require_field(networkBRewarded, "networkBRewarded").ShowAd(); }

void AdsController::InitializeAnalytics() {
    // The continuation runs on the analytics service's own thread: it touches nothing of the game.
    engine::Analytics& analytics = world().services().get<engine::Analytics>();
    // The callback captures the analytics service and not this object, so it does not depend on
    // the ad service still existing; the analytics service must outlive the check.
    analytics.check_and_fix_dependencies([&analytics](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            analytics.default_app();
        } else {
            spdlog::error("Could not resolve all analytics dependencies: {}", engine::to_string(status));
        }
    });
    // Set as soon as the check is requested, not when it succeeds. A check that reports a missing
    // dependency logs its error and is not started again by StartAds.
    AnalyticsInitialized = true;
    spdlog::info("Analytics initialisation started: AnalyticsInitialized = {}",
                 AnalyticsInitialized ? "True" : "False");
}

// --- posting -----------------------------------------------------------------------------------

void AdsController::post(void (AdsController::*request)()) {
    // The queue may run this after the ad service is destroyed, so it holds a Ref and looks the
    // object up again; a raw pointer could dangle. For Thread_ShowBanner, showBanner tests ads_on
    // and online when the queue runs it, not when it was posted.
    MainThreadQueue::post([self = engine::Ref<AdsController>(this), request] {
        if (AdsController* ads = self.get()) (ads->*request)();
    });
}

void AdsController::Thread_ShowBanner() { post(&AdsController::showBanner); }
void AdsController::Thread_ShowBigBanner() { post(&AdsController::showBigBanner); }
void AdsController::Thread_ShowInterstitial() { post(&AdsController::ShowInterstitial); }
void AdsController::Thread_ShowRewardedVideoAd() { post(&AdsController::ShowRewardedVideoAd); }
void AdsController::Thread_HideBanner() { post(&AdsController::hideBanner); }
void AdsController::Thread_HideBigBanner() { post(&AdsController::hideBigBanner); }

// Loads without showing, and calls the adapter directly, so the tests in ShowInterstitial do not
// apply.
void AdsController::Thread_RequestInterstitial() {
    MainThreadQueue::post([self = engine::Ref<AdsController>(this)] {
        if (AdsController* ads = self.get())
            engine::require_field(ads->NetworkA, "NetworkA").RequestAndLoadInterstitialAd();
    });
}

// Thread_ShowBanner passes through showBanner and its tests; this one calls RequestBannerAd
// directly.
void AdsController::Thread_RequestBanner() {
    MainThreadQueue::post([self = engine::Ref<AdsController>(this)] {
        if (AdsController* ads = self.get()) engine::require_field(ads->NetworkA, "NetworkA").RequestBannerAd();
    });
}

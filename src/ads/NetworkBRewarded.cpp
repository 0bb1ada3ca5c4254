/*
 * Keeps a rewarded ad loaded and passes a completed view on to the ad service. LoadAd registers
 * this object with the SDK, whose callbacks then drive the rest: on_ready refills the attempts,
 * on_error may start the delayed reload, and on_show_finish grants the reward before it requests
 * the next ad.
 */
#include "ads/NetworkBRewarded.hpp"

#include <spdlog/spdlog.h>

#include "ads/AdService.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"

namespace {
constexpr float k_reload_delay = 2.0f;  // game seconds after a load error
}  // namespace

void NetworkBRewarded::bind(engine::ClassBinder<NetworkBRewarded>& b) {
    b.field("_androidAdUnitId", &NetworkBRewarded::_androidAdUnitId);
    b.field("MaxRewardedFail", &NetworkBRewarded::MaxRewardedFail);
    b.method("LoadAd", &NetworkBRewarded::LoadAd);
    b.method("ShowAd", &NetworkBRewarded::ShowAd);
    b.routine("ReloadAfterError", &NetworkBRewarded::ReloadAfterError);
}

void NetworkBRewarded::awake() { _adUnitId = _androidAdUnitId; }

void NetworkBRewarded::start() { RewardedFailCount = MaxRewardedFail; }

void NetworkBRewarded::on_destroy() { world().services().get<engine::AdNetworks>().network_b().remove_listener(*this); }

void NetworkBRewarded::LoadAd() {
    spdlog::info("Loading Ad: {}", _adUnitId);
    engine::NetworkBSdk& sdk = world().services().get<engine::AdNetworks>().network_b();
    sdk.load(_adUnitId);
    sdk.add_listener(*this, *this);
}

void NetworkBRewarded::ShowAd() {
    engine::NetworkBSdk& sdk = world().services().get<engine::AdNetworks>().network_b();
    // Readiness is asked of the SDK for this placement; the member flag is not used here, since a
    // ready callback for another placement sets it too.
    if (sdk.is_ready(_adUnitId)) {
        sdk.show(_adUnitId);
    } else {
        sdk.load(_adUnitId);
    }
}

engine::Routine NetworkBRewarded::ReloadAfterError() {
    co_await engine::wait(k_reload_delay);
    // An ad that turned up during the wait makes the reload needless, and returning here keeps the
    // attempt for a later error.
    if (NetworkBRewardedAvaliable) {
        co_await engine::next_frame();
        co_return;
    }
    RewardedFailCount -= 1;
    LoadAd();
}

void NetworkBRewarded::on_ready(std::string_view placement) {
    spdlog::info("Ad Loaded: {}", placement);
    NetworkBRewardedAvaliable = true;
    RewardedFailCount = MaxRewardedFail;
}

void NetworkBRewarded::on_error(std::string_view message) {
    spdlog::info("Error loading Ad Unit {} Error: {}", _adUnitId, message);
    NetworkBRewardedAvaliable = false;
    // The count drops only when the routine resumes, not here. From 1, an error starts a reload
    // that brings it to 0, and a further error then starts none until on_ready restores the
    // maximum.
    if (world().backend().internet_reachable() && RewardedFailCount > 0) start_routine("ReloadAfterError");
}

void NetworkBRewarded::on_show_start(std::string_view placement) {
    if (placement == _adUnitId) spdlog::info("Showing Ad Unit started: {}", placement);
}

void NetworkBRewarded::on_show_finish(std::string_view placement, engine::ShowResult result) {
    // After a skipped or failed show nothing is requested here; the next ShowAd that finds the
    // placement not ready asks for the load.
    if (placement != _adUnitId || result != engine::ShowResult::Finished) return;
    spdlog::info("Rewarded Ad Completed");
    // The ad service is this adapter's parent, so it exists whenever the adapter does.
    if (AdService* ads = AdService::of(*this)) ads->RewardEarned();
    // Goes straight to the SDK rather than through LoadAd: this callback came through the
    // registration LoadAd made, so only the load itself is needed.
    world().services().get<engine::AdNetworks>().network_b().load(_adUnitId);
    NetworkBRewardedAvaliable = false;
}

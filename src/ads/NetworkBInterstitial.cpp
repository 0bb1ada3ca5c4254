/*
 * Keeps an interstitial in stock by answering the SDK's callbacks. LoadAd both requests the
 * placement and registers this object, so callbacks arrive only after a first LoadAd. on_ready and
 * on_error then share the availability flag and the attempt counter, ReloadAfterError reads the
 * flag once its wait is over, and a finished show leads back into LoadAd.
 */
#include "ads/NetworkBInterstitial.hpp"

#include <spdlog/spdlog.h>

#include "ads/AppOpenAdManager.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"

namespace {
constexpr float k_reload_delay = 2.0f;  // game seconds after a load error
}  // namespace

void NetworkBInterstitial::bind(engine::ClassBinder<NetworkBInterstitial>& b) {
    b.field("_androidAdUnitId", &NetworkBInterstitial::_androidAdUnitId);
    b.field("MaxIntersitialFail", &NetworkBInterstitial::MaxIntersitialFail);
    b.method("LoadAd", &NetworkBInterstitial::LoadAd);
    b.method("ShowAd", &NetworkBInterstitial::ShowAd);
    b.routine("ReloadAfterError", &NetworkBInterstitial::ReloadAfterError);
}

void NetworkBInterstitial::awake() { _adUnitId = _androidAdUnitId; }

// The counter holds the attempts left, not the failures so far. With the default maximum of 0,
// on_error starts no reload.
void NetworkBInterstitial::start() { InterstitialFailCount = MaxIntersitialFail; }

void NetworkBInterstitial::on_destroy() {
    world().services().get<engine::AdNetworks>().network_b().remove_listener(*this);
}

void NetworkBInterstitial::LoadAd() {
    spdlog::info("Loading Ad: {}", _adUnitId);
    engine::NetworkBSdk& sdk = world().services().get<engine::AdNetworks>().network_b();
    sdk.load(_adUnitId);
    sdk.add_listener(*this, *this);
}

void NetworkBInterstitial::ShowAd() {
    spdlog::info("Showing Ad: {}", _adUnitId);
    engine::NetworkBSdk& sdk = world().services().get<engine::AdNetworks>().network_b();
    if (sdk.is_ready(_adUnitId)) {
        sdk.show(_adUnitId);
        // Cleared only on the branch that shows; a call that merely requests a load leaves the
        // flag as it was.
        AppOpenAdManager::_bShowOpenAppNow = false;
    } else {
        sdk.load(_adUnitId);
    }
}

engine::Routine NetworkBInterstitial::ReloadAfterError() {
    co_await engine::wait(k_reload_delay);
    // Read after the wait, so an ad that became ready in those two seconds ends the routine
    // without using up an attempt.
    if (networkBInterstitialAvaliable) {
        co_await engine::next_frame();
        co_return;
    }
    InterstitialFailCount -= 1;
    LoadAd();
}

void NetworkBInterstitial::on_ready(std::string_view placement) {
    spdlog::info("Interstitial Ad Loaded: {}", placement);
    networkBInterstitialAvaliable = true;
    InterstitialFailCount = MaxIntersitialFail;
}

void NetworkBInterstitial::on_error(std::string_view message) {
    spdlog::info("Error loading Interstitial Ad Unit: Error = {}", message);
    networkBInterstitialAvaliable = false;
    // With a maximum of 2 and errors one after another, the first two errors reload (2 to 1, 1 to
    // 0) and the third does not. Offline, no routine starts and no attempt is spent.
    if (world().backend().internet_reachable() && InterstitialFailCount > 0) start_routine("ReloadAfterError");
}

void NetworkBInterstitial::on_show_start(std::string_view placement) {
    if (placement == _adUnitId) spdlog::info("Showing Ad Unit started: {}", placement);
}

void NetworkBInterstitial::on_show_finish(std::string_view placement, engine::ShowResult result) {
    spdlog::info("Ad show finished: {} {}", engine::to_string(result), placement);
    if (placement != _adUnitId) return;
    spdlog::info("Interstitial show result: {}", engine::to_string(result));
    LoadAd();
}

/*
 * Passes one banner placement's position, load, show and hide calls to network B's SDK, keeping no
 * state of its own beyond the scene's settings.
 */
#include "ads/NetworkBBanner.hpp"

#include <spdlog/spdlog.h>

#include "ads/AdsFieldCodecs.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"

void NetworkBBanner::bind(engine::ClassBinder<NetworkBBanner>& b) {
    b.field("_bannerPosition", &NetworkBBanner::_bannerPosition);
    b.field("_androidAdUnitId", &NetworkBBanner::_androidAdUnitId);
    b.method("LoadBanner", &NetworkBBanner::LoadBanner);
    b.method("ShowBannerAd", &NetworkBBanner::ShowBannerAd);
    b.method("HideBannerAd", &NetworkBBanner::HideBannerAd);
}

void NetworkBBanner::start() {
    world().services().get<engine::AdNetworks>().network_b().set_banner_position(_bannerPosition);
}

// Loading only logs its outcome: success does not show the banner, and an error is not retried.
// ShowBannerAd is a separate call for the same unit id.
void NetworkBBanner::LoadBanner() {
    world().services().get<engine::AdNetworks>().network_b().load_banner(
        _androidAdUnitId, [] { spdlog::info("Banner loaded"); },
        [](const std::string& message) { spdlog::info("Banner Error: {}", message); });
}

void NetworkBBanner::ShowBannerAd() {
    // Its clicked, shown and hidden callbacks do nothing.
    world().services().get<engine::AdNetworks>().network_b().show_banner(
        _androidAdUnitId, [] {}, [] {}, [] {});
}

// Takes no unit id, unlike load and show.
void NetworkBBanner::HideBannerAd() { world().services().get<engine::AdNetworks>().network_b().hide_banner(); }

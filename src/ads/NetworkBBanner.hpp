#pragma once
// NetworkBBanner: network B's banner. Its first frame sets the SDK's banner position; LoadBanner,
// ShowBannerAd and HideBannerAd (which keeps the banner loaded) are there for a scene to bind.
// Nothing in the game calls them.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_b_sdk.hpp"

class NetworkBBanner : public engine::Behaviour {
public:
    engine::BannerPosition _bannerPosition = engine::BannerPosition::BottomCenter;
    std::string _androidAdUnitId = "Banner_Android";

    void start() override;
    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();

    static void bind(engine::ClassBinder<NetworkBBanner>& b);
};

#pragma once
// NetworkBInterstitial: network B's interstitial adapter, on the ad service's network B child.
//
//   LoadAd   asks the SDK to load the placement and listens to it (again on every load)
//   ShowAd   shows the placement when the SDK says it is ready, and clears
//            AppOpenAdManager._bShowOpenAppNow; otherwise asks for a load
//
// Every listener hears every placement, so a ready callback of any placement sets the flag (the
// ad service asks the SDK whether this placement is ready before it shows). A load error clears
// the flag and, online and with attempts left, loads again 2 s of game time later unless a ready
// callback came meanwhile; MaxIntersitialFail attempts are allowed between two ready callbacks.
// A finished show of this placement, whatever its result, loads the next one.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_b_sdk.hpp"

class NetworkBInterstitial : public engine::Behaviour, public engine::NetworkBListener {
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _adUnitId;
    bool networkBInterstitialAvaliable = false;
    int MaxIntersitialFail = 0;
    int InterstitialFailCount = 0;

    void awake() override;
    void start() override;
    void on_destroy() override;
    void LoadAd();
    void ShowAd();
    engine::Routine ReloadAfterError();

    void on_ready(std::string_view placement) override;
    void on_error(std::string_view message) override;
    void on_show_start(std::string_view placement) override;
    void on_show_finish(std::string_view placement, engine::ShowResult result) override;

    static void bind(engine::ClassBinder<NetworkBInterstitial>& b);
};

#pragma once
// NetworkBRewarded: network B's rewarded adapter, the interstitial adapter's twin with these
// differences: ShowAd leaves AppOpenAdManager._bShowOpenAppNow alone (the ad service clears it
// before it asks), and only a show of this placement finished to the end counts: it calls the ad
// service's RewardEarned, loads the placement again and clears the flag; a skipped or failed
// show changes nothing. Load errors reload 2 s later within MaxRewardedFail attempts.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_b_sdk.hpp"

class NetworkBRewarded : public engine::Behaviour, public engine::NetworkBListener {
public:
    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _adUnitId;
    bool NetworkBRewardedAvaliable = false;
    int MaxRewardedFail = 0;
    int RewardedFailCount = 0;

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

    static void bind(engine::ClassBinder<NetworkBRewarded>& b);
};

#pragma once
// AdsManager: the placement layer over the ad service. No screen calls it.
//
//   SHOW_INTERTITIAL(placement)   an interstitial, unless "ShowAds" is 1
//   SHOW_BANNER(placement)        hides both banners, then (unless "ShowAds" is 1) asks for the
//                                 big banner at Gameplay and the standard one anywhere else
//   HIDE_BANNER()                 hides both banners at once (not through the queue)
//   CallRewardedAd(script)        keeps `script` as the listener to tell (when it is one; a script
//                                 that is not empties it; none keeps the last), then asks for a
//                                 rewarded video
//   RewardedVideoComplete()       tells the listener. Nothing calls it: a watched video grants
//                                 nothing in this game (AdsController::RewardEarned)
//
// The first AdsManager is Instance and lives across scene loads; a later one destroys itself.

#include "ads/IRewardedVideoListener.hpp"
#include "ads/PlaceholderName.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class AdsManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdsManager> Instance;
    // The listener CallRewardedAd keeps; null when none (or when its component is gone).
    static IRewardedVideoListener* RewardedcallbackObj();

    void awake() override;

    void SHOW_INTERTITIAL(PlaceholderName placeHolder);
    void SHOW_BANNER(PlaceholderName placeHolder);
    void HIDE_BANNER();
    void CallRewardedAd(engine::Component* callingScript);
    void RewardedVideoComplete();

    // Forgets the listener (a new run in the same process: tests).
    static void forget_listener();

    static void bind(engine::ClassBinder<AdsManager>& b);

private:
    bool ads_switched_off() const;
    static inline engine::Ref<engine::Component> s_listener_owner;
    static inline IRewardedVideoListener* s_listener = nullptr;
};

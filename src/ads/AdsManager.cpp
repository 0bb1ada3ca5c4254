/*
 * Turns placement requests into calls on AdsController and remembers which script wants to hear
 * about a reward. Show requests are posted through the controller's Thread_ methods, while hiding
 * calls it directly; without a controller nothing is asked for. The listener is a plain interface
 * pointer that is paired with a reference to its component, and the two must change together.
 */
#include "ads/AdsManager.hpp"

#include <spdlog/spdlog.h>

#include "ads/AdsController.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void AdsManager::bind(engine::ClassBinder<AdsManager>& b) {
    b.method("HIDE_BANNER", &AdsManager::HIDE_BANNER);
    b.method("RewardedVideoComplete", &AdsManager::RewardedVideoComplete);
}

void AdsManager::awake() {
    if (world().keep_unique_across_scenes(game_object()) && !Instance) Instance = this;
}

// The plain pointer cannot tell that its component is gone, so the owner reference is tested
// before it is handed out.
IRewardedVideoListener* AdsManager::RewardedcallbackObj() { return s_listener_owner ? s_listener : nullptr; }

void AdsManager::forget_listener() {
    s_listener_owner.reset();
    s_listener = nullptr;
}

bool AdsManager::ads_switched_off() const {
    return world().prefs().get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) == 1;
}

void AdsManager::SHOW_INTERTITIAL(PlaceholderName) {
    if (ads_switched_off()) return;
    if (AdsController* ads = AdsController::Instance.get()) ads->Thread_ShowInterstitial();
}

void AdsManager::SHOW_BANNER(PlaceholderName placeHolder) {
    // Hiding comes first and takes effect at once, while the show request waits in the queue. A
    // change from the big to the standard banner therefore leaves just the new one, and with ads
    // off an old banner still goes.
    HIDE_BANNER();
    if (ads_switched_off()) return;
    AdsController* ads = AdsController::Instance.get();
    if (!ads) return;
    if (placeHolder == PlaceholderName::Gameplay) {
        ads->Thread_ShowBigBanner();
    } else {
        ads->Thread_ShowBanner();
    }
}

void AdsManager::HIDE_BANNER() {
    if (AdsController* ads = AdsController::Instance.get()) {
        ads->hideBanner();
        ads->hideBigBanner();
    }
}

void AdsManager::CallRewardedAd(engine::Component* callingScript) {
    if (callingScript) {
        // Empty when the script is not a listener.
        s_listener = dynamic_cast<IRewardedVideoListener*>(callingScript);
        s_listener_owner =
            s_listener ? engine::Ref<engine::Component>(callingScript) : engine::Ref<engine::Component>();
    }
    if (AdsController* ads = AdsController::Instance.get()) ads->Thread_ShowRewardedVideoAd();
}

void AdsManager::RewardedVideoComplete() {
    spdlog::info("Rewarded Video Complete User Shall be rewarded");
    if (IRewardedVideoListener* listener = RewardedcallbackObj()) {
        listener->RewardedVideoComplete();
    } else {
        spdlog::error("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.");
    }
}

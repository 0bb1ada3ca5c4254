/*
 * Connects the advertising classes to the engine's registry, and resets the static state that
 * would otherwise carry over from one run to the next within a process.
 */
#include "ads/AdsTypes.hpp"

#include "ads/AdsCall.hpp"
#include "ads/AdsController.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/ConsentScript.hpp"
#include "ads/MainThreadQueue.hpp"
#include "ads/MyAdsController.hpp"
#include "ads/NetworkAAds.hpp"
#include "ads/NetworkBAdsInitializer.hpp"
#include "ads/NetworkBBanner.hpp"
#include "ads/NetworkBInterstitial.hpp"
#include "ads/NetworkBRewarded.hpp"
#include "platform/scene/registry.hpp"

// Each class is registered under exactly its own class name; a renamed class needs its string kept
// as long as scenes use it.
void registerAdsTypes(engine::Registry& registry) {
    registry.add<MyAdsController>("MyAdsController");
    registry.add<AdsController>("AdsController");
    registry.add<MainThreadQueue>("MainThreadQueue");
    registry.add<AdsManager>("AdsManager");
    registry.add<AdsCall>("AdsCall");
    registry.add<NetworkAAds>("NetworkAAds");
    registry.add<NetworkBAdsInitializer>("NetworkBAdsInitializer");
    registry.add<NetworkBInterstitial>("NetworkBInterstitial");
    registry.add<NetworkBRewarded>("NetworkBRewarded");
    registry.add<NetworkBBanner>("NetworkBBanner");
    registry.add<AppOpenAdManager>("AppOpenAdManager");
    registry.add<ConsentScript>("ConsentScript");
}

void resetAdsForNewRun() {
    MainThreadQueue::clear();
    // Left set, a once-per-run flag like this one would make the next run take its start-up as
    // already done.
    AdsController::AnalyticsInitialized = false;
    NetworkAAds::NetworkAInitialized = false;
    NetworkBAdsInitializer::NetworkBInitialized = false;
    AppOpenAdManager::_bShowOpenAppNow = false;
    AdsManager::forget_listener();
}

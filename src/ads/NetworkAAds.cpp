/*
 * Runs each network A ad format as a cycle of request, event and reaction. A request method picks
 * a unit id, builds the SDK object, connects its signals and loads it; a signal then travels
 * through the main-thread queue to an event hook and on to its handler. Handlers move the format's
 * index or availability flag and, after a failed load or a full-screen close, lead to the next
 * request. Rewarded interstitials stand apart: they have no hook and no index, and their callbacks
 * come back through run_in_next_update. Start attaches the handlers first, because a hook's event
 * has no effect here without one.
 */
#include "ads/NetworkAAds.hpp"

#include <spdlog/spdlog.h>

#include "ads/AdService.hpp"
#include "ads/AdsFieldCodecs.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/ChildSafeAds.hpp"
#include "ads/MainThreadQueue.hpp"
#include "ads/NetworkBRewarded.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/storage/prefs.hpp"

namespace {

constexpr float k_reopen_delay = 3.0f;  // game seconds from a full-screen close to Lateee

// An SDK event, raised on whichever thread the SDK likes, becomes a raise of `hook` on the main
// thread: the SDK thread only posts, and the hook's handler runs in the queue's next update.
// A handler copies `self` (a shared count) and nothing else there; the adapter is looked at only
// on the main thread, where a gone adapter answers null.
std::function<void()> on_main_thread(NetworkAAds& adapter, AdEventHook NetworkAAds::*hook) {
    // `hook` is a pointer to member, not an address inside the adapter, so the queued operation
    // holds nothing that dangles when the adapter goes. It is applied only once self.get() has
    // answered with a live adapter.
    return [self = engine::Ref<NetworkAAds>(&adapter), hook] {
        MainThreadQueue::post([self, hook] {
            if (NetworkAAds* a = self.get()) (a->*hook).raise();
        });
    };
}

// The same for events that carry something the hooks do not pass on (an error, a reward).
template <class Arg>
std::function<void(const Arg&)> on_main_thread_dropping(NetworkAAds& adapter, AdEventHook NetworkAAds::*hook) {
    // The argument is ignored on the SDK's thread and never captured, so the queued operation
    // cannot refer to an error or reward that is gone by the time it runs.
    return [post = on_main_thread(adapter, hook)](const Arg&) { post(); };
}

}  // namespace

// Registers the scene's settings and the callable methods by name. "Lateee" is also the string the
// two full-screen close handlers pass to invoke, so both places must change together. The
// availability flags are run-time state and are not registered.
void NetworkAAds::bind(engine::ClassBinder<NetworkAAds>& b) {
    b.field("CurrentBanner", &NetworkAAds::CurrentBanner);
    b.field("CurrentBigBanner", &NetworkAAds::CurrentBigBanner);
    b.field("CurrentInterstitial", &NetworkAAds::CurrentInterstitial);
    b.field("CurrentRewarded", &NetworkAAds::CurrentRewarded);
    b.field("smartBannerAdPosition", &NetworkAAds::smartBannerAdPosition);
    b.field("bigBannerAdPosition", &NetworkAAds::bigBannerAdPosition);
    b.field("interstitialId", &NetworkAAds::interstitialId);
    b.field("bannerId", &NetworkAAds::bannerId);
    b.field("bigBannerId", &NetworkAAds::bigBannerId);
    b.field("rewardedId", &NetworkAAds::rewardedId);
    b.field("testAds", &NetworkAAds::testAds);
    b.method("Lateee", &NetworkAAds::Lateee);
    b.method("RequestBannerAd", &NetworkAAds::RequestBannerAd);
    b.method("RequestBigBannerAd", &NetworkAAds::RequestBigBannerAd);
    b.method("RequestAndLoadInterstitialAd", &NetworkAAds::RequestAndLoadInterstitialAd);
    b.method("RequestAndLoadRewardedAd", &NetworkAAds::RequestAndLoadRewardedAd);
    b.method("RequestAndLoadRewardedInterstitialAd", &NetworkAAds::RequestAndLoadRewardedInterstitialAd);
    b.method("ShowInterstitialAd", &NetworkAAds::ShowInterstitialAd);
    b.method("ShowRewardedAd", &NetworkAAds::ShowRewardedAd);
    b.method("ShowRewardedInterstitialAd", &NetworkAAds::ShowRewardedInterstitialAd);
    b.method("DestroyBannerAd", &NetworkAAds::DestroyBannerAd);
    b.method("DestroyBigBannerAd", &NetworkAAds::DestroyBigBannerAd);
    b.method("DestroyInterstitialAd", &NetworkAAds::DestroyInterstitialAd);
}

// Looked up through the world's services at each call, so the adapter stores no SDK pointer of its
// own.
engine::NetworkASdk& NetworkAAds::sdk() const { return world().services().get<engine::AdNetworks>().network_a(); }

// --- start -------------------------------------------------------------------------------------

void NetworkAAds::start() {
    spdlog::info("SetListerners");
    // Handlers go on the hooks before the SDK is initialised, so no event can reach a hook that
    // has none.
    SetListerners();
    sdk().set_ios_app_pause_on_background(true);
    // The child-directed configuration has to be in place before the SDK starts and before the
    // first request is built.
    ChildSafeAds::configure(sdk());
    // The flag is static, so an adapter created by a later scene load skips this step. It is set
    // only while "ShowAds" is 0; with another value it stays false and the next adapter's start
    // initialises again.
    if (!NetworkAInitialized) {
        sdk().initialize(
            [self = engine::Ref<NetworkAAds>(this), &sdk = sdk()](const engine::InitializationStatus& status) {
                // On the SDK thread: the step itself runs on the main thread, in the SDK's next update.
                sdk.run_in_next_update([self, status] {
                    // If the adapter has gone before the result arrives, the result is dropped and
                    // NetworkAInitialized keeps its value.
                    if (NetworkAAds* a = self.get()) a->HandleInitCompleteAction(status);
                });
            });
    }
}

// Pairs every hook with one member function. Capturing a bare `this` is enough, because the hooks
// are members of this same adapter and the queue checks that the adapter is alive before it raises
// one. A new event needs a hook, a line here and a connect in its request method.
void NetworkAAds::SetListerners() {
    const auto add = [this](AdEventHook& hook, void (NetworkAAds::*handler)()) {
        hook.add([this, handler] { (this->*handler)(); });
    };
    add(OnInterstitialAdLoadedEvent, &NetworkAAds::OnInterstitialAvaliable);
    add(OnInterstitialAdFailedToLoadEvent, &NetworkAAds::OnInterstitialNotAvaliable);
    add(OnInterstitialAdOpeningEvent, &NetworkAAds::OnInterstitialOpen);
    add(OnInterstitialAdClosedEvent, &NetworkAAds::OnInterstitialClose);
    add(OnBannerAdLoadedEvent, &NetworkAAds::OnBannerAvaliable);
    add(OnBannerAdFailedToLoadEvent, &NetworkAAds::OnBannerNotAvaliable);
    add(OnBannerAdOpeningEvent, &NetworkAAds::OnBannerOpen);
    add(OnBannerAdClosedEvent, &NetworkAAds::OnBannerClose);
    add(OnBigBannerAdLoadedEvent, &NetworkAAds::onBigBannerAvaliable);
    add(OnBigBannerAdFailedToLoadEvent, &NetworkAAds::onBigBannerNotAvaliable);
    add(OnBigBannerAdOpeningEvent, &NetworkAAds::onBigBannerOpen);
    add(OnBigBannerAdClosedEvent, &NetworkAAds::onBigBannerClose);
    add(OnRewardedAdLoadedEvent, &NetworkAAds::OnRewardedAvaliable);
    add(OnRewardedAdFailedToLoadEvent, &NetworkAAds::OnRewardedNotAvaliable);
    add(OnRewardedAdOpeningEvent, &NetworkAAds::OnRewardedOpening);
    add(OnRewardedAdClosedEvent, &NetworkAAds::OnRewardedClose);
    add(OnRewardedUserEarnedRewardEvent, &NetworkAAds::OnRewardedEarned);
    add(OnRewardedAdFailedToShowEvent, &NetworkAAds::OnRewardedFailedToShow);
}

void NetworkAAds::HandleInitCompleteAction(const engine::InitializationStatus&) {
    spdlog::info("Network A initialization complete.");
    // A preference that was never saved counts as k_DefaultValue in this test.
    if (world().prefs().get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) == 0) NetworkAInitialized = true;
}

// --- requests ----------------------------------------------------------------------------------

engine::AdRequest NetworkAAds::CreateAdRequest() const { return ChildSafeAds::request(); }

// Chooses the unit for one load attempt, and tells the caller to give up by returning an empty
// string. With two ids in the scene, indices 0 and 1 give a unit, while index 2 logs an error
// naming `what` and returns empty.
std::string NetworkAAds::unit_id(const std::vector<std::string>& ids, int index, std::string_view test_unit,
                                 std::string_view what) const {
    // Comes before the range check, so test mode works with empty id lists. The index still counts
    // failures, so a failing test unit is tried three times like the real ids.
    if (testAds) return std::string(test_unit);
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        spdlog::error("NetworkAAds: {} has no unit id {}", what, index);
        return {};
    }
    return ids[static_cast<std::size_t>(index)];
}

// Makes one attempt with the id at CurrentBanner; the retry comes from OnBannerNotAvaliable, which
// calls back in here. If ids 0, 1 and 2 all fail, the index arrives as 3, is set back to 0 and the
// chain ends without a load. The next outside request then starts again at id 0.
void NetworkAAds::RequestBannerAd() {
    if (CurrentBanner >= k_ids_per_format) {
        spdlog::info("currentBanner>2");
        CurrentBanner = 0;
        return;
    }
    spdlog::info("Requesting Banner Ad.");
    const std::string unit = unit_id(bannerId, CurrentBanner, engine::NetworkASdk::k_test_banner_unit, "bannerId");
    // Leaves before the destroy below, so a missing id does not take away the banner that is
    // already there.
    if (unit.empty()) return;
    // The old view is destroyed before its pointer is overwritten; afterwards this adapter could
    // no longer reach it to remove it.
    DestroyBannerAd();
    bannerView = sdk().create_banner_view(unit, engine::AdSize::Banner, smartBannerAdPosition);
    // All signals are connected before load is called, since the SDK may raise the result from its
    // own thread at any moment after that.
    bannerView->on_loaded.connect(on_main_thread(*this, &NetworkAAds::OnBannerAdLoadedEvent));
    bannerView->on_failed_to_load.connect(
        on_main_thread_dropping<engine::AdError>(*this, &NetworkAAds::OnBannerAdFailedToLoadEvent));
    bannerView->on_opening.connect(on_main_thread(*this, &NetworkAAds::OnBannerAdOpeningEvent));
    bannerView->on_closed.connect(on_main_thread(*this, &NetworkAAds::OnBannerAdClosedEvent));
    bannerView->load(CreateAdRequest());
}

// Follows the same steps as RequestBannerAd with its own index, ids, view and position, so the two
// banners can load and fail independently. The size is a medium rectangle, yet test mode takes the
// same test unit as the small banner.
void NetworkAAds::RequestBigBannerAd() {
    if (CurrentBigBanner >= k_ids_per_format) {
        spdlog::info("currentBanner>2");
        CurrentBigBanner = 0;
        return;
    }
    spdlog::info("Requesting Banner Ad.");
    const std::string unit =
        unit_id(bigBannerId, CurrentBigBanner, engine::NetworkASdk::k_test_banner_unit, "bigBannerId");
    if (unit.empty()) return;
    DestroyBigBannerAd();
    bigBannerView = sdk().create_banner_view(unit, engine::AdSize::MediumRectangle, bigBannerAdPosition);
    bigBannerView->on_loaded.connect(on_main_thread(*this, &NetworkAAds::OnBigBannerAdLoadedEvent));
    bigBannerView->on_failed_to_load.connect(
        on_main_thread_dropping<engine::AdError>(*this, &NetworkAAds::OnBigBannerAdFailedToLoadEvent));
    bigBannerView->on_opening.connect(on_main_thread(*this, &NetworkAAds::OnBigBannerAdOpeningEvent));
    bigBannerView->on_closed.connect(on_main_thread(*this, &NetworkAAds::OnBigBannerAdClosedEvent));
    bigBannerView->load(CreateAdRequest());
}

// Same retry chain as the banners, driven by OnInterstitialNotAvaliable. The ad is only loaded
// here; showing it takes a separate call to ShowInterstitialAd.
void NetworkAAds::RequestAndLoadInterstitialAd() {
    if (CurrentInterstitial >= k_ids_per_format) {
        spdlog::info("CurrentInterstitial > 2");
        CurrentInterstitial = 0;
        return;
    }
    spdlog::info("Requesting Network A Interstitial Ad: id {}", CurrentInterstitial);
    const std::string unit =
        unit_id(interstitialId, CurrentInterstitial, engine::NetworkASdk::k_test_interstitial_unit, "interstitialId");
    if (unit.empty()) return;
    DestroyInterstitialAd();
    interstitial = sdk().create_interstitial(unit);
    interstitial->on_loaded.connect(on_main_thread(*this, &NetworkAAds::OnInterstitialAdLoadedEvent));
    interstitial->on_failed_to_load.connect(
        on_main_thread_dropping<engine::AdError>(*this, &NetworkAAds::OnInterstitialAdFailedToLoadEvent));
    interstitial->on_opening.connect(on_main_thread(*this, &NetworkAAds::OnInterstitialAdOpeningEvent));
    interstitial->on_closed.connect(on_main_thread(*this, &NetworkAAds::OnInterstitialAdClosedEvent));
    interstitial->load(CreateAdRequest());
}

// Reached from the ad service's side, from ShowRewardedAd when there is no object yet, and from
// the failed, closed and earned handlers. As with the other formats, an index of 3 is reset to 0
// and ends the chain.
void NetworkAAds::RequestAndLoadRewardedAd() {
    if (CurrentRewarded >= k_ids_per_format) {
        spdlog::info("CurrentRewarded > 2");
        CurrentRewarded = 0;
        return;
    }
    spdlog::info("Requesting Rewarded Ad.");
    const std::string unit =
        unit_id(rewardedId, CurrentRewarded, engine::NetworkASdk::k_test_rewarded_unit, "rewardedId");
    if (unit.empty()) return;
    // The new object takes the place of the last one, which is not destroyed.
    rewardedAd = sdk().create_rewarded(unit);
    rewardedAd->on_loaded.connect(on_main_thread(*this, &NetworkAAds::OnRewardedAdLoadedEvent));
    rewardedAd->on_failed_to_load.connect(
        on_main_thread_dropping<engine::AdError>(*this, &NetworkAAds::OnRewardedAdFailedToLoadEvent));
    rewardedAd->on_opening.connect(on_main_thread(*this, &NetworkAAds::OnRewardedAdOpeningEvent));
    rewardedAd->on_closed.connect(on_main_thread(*this, &NetworkAAds::OnRewardedAdClosedEvent));
    // Rewarded ads have two signals more than interstitials: a failed show, which leads to network
    // B, and the earned reward, which leads to the ad service.
    rewardedAd->on_failed_to_show.connect(
        on_main_thread_dropping<engine::AdError>(*this, &NetworkAAds::OnRewardedAdFailedToShowEvent));
    rewardedAd->on_earned_reward.connect(
        on_main_thread_dropping<engine::Reward>(*this, &NetworkAAds::OnRewardedUserEarnedRewardEvent));
    rewardedAd->load(CreateAdRequest());
}

// Loads through a single callback that delivers either an ad or an error, instead of an object
// with load signals. A failure is logged and not retried, as there is no index to move on.
void NetworkAAds::RequestAndLoadRewardedInterstitialAd() {
    spdlog::info("Requesting Rewarded Interstitial Ad.");
    engine::NetworkASdk& a = sdk();
    a.load_rewarded_interstitial(
        std::string(engine::NetworkASdk::k_test_rewarded_interstitial_unit), CreateAdRequest(),
        [self = engine::Ref<NetworkAAds>(this), &a](std::shared_ptr<engine::RewardedInterstitialAd> ad,
                                                    std::optional<engine::AdError> error) {
            // On the SDK thread: everything, keeping the object too, waits for the next update.
            a.run_in_next_update([self, &a, ad, error] {
                // The load can outlast the adapter, so it is looked up again here, on the main
                // thread, before anything is stored.
                NetworkAAds* adapter = self.get();
                if (!adapter) return;
                if (error) {
                    spdlog::info("RewardedInterstitialAd load failed, error: {}", error->message);
                    return;
                }
                // The member keeps the ad for a later show; null is what
                // ShowRewardedInterstitialAd takes to mean that none is ready.
                adapter->rewardedInterstitialAd = ad;
                spdlog::info("RewardedInterstitialAd loaded");
                // These handlers capture the adapter's Ref and the SDK but not `ad`, because an ad
                // held by its own handlers would keep itself alive.
                ad->on_presented.connect(
                    [&a] { a.run_in_next_update([] { spdlog::info("Rewarded Interstitial presented."); }); });
                ad->on_dismissed.connect([self, &a] {
                    a.run_in_next_update([self] {
                        spdlog::info("Rewarded Interstitial dismissed.");
                        // Dropping the ad once it is dismissed, or has failed to present, makes
                        // the next show report that none is ready instead of presenting a used
                        // one.
                        if (NetworkAAds* n = self.get()) n->rewardedInterstitialAd.reset();
                    });
                });
                ad->on_failed_to_present.connect([self, &a](const engine::AdError&) {
                    a.run_in_next_update([self] {
                        spdlog::info("Rewarded Interstitial failed to present.");
                        if (NetworkAAds* n = self.get()) n->rewardedInterstitialAd.reset();
                    });
                });
            });
        });
}

// Does nothing before the first request. The pointer itself is kept, and the next successful pass
// through RequestBannerAd replaces it.
void NetworkAAds::DestroyBannerAd() {
    if (bannerView) bannerView->destroy();
}

void NetworkAAds::DestroyBigBannerAd() {
    if (bigBannerView) bigBannerView->destroy();
}

void NetworkAAds::DestroyInterstitialAd() {
    if (interstitial) interstitial->destroy();
}

// --- shows -------------------------------------------------------------------------------------

void NetworkAAds::ShowInterstitialAd() {
    // Shows only an ad whose load has finished. Otherwise it starts a load and returns; the loaded
    // handler does not show the ad, so the caller has to ask again later.
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
        // Keeps an app-open ad from following when the player comes back from this one; Lateee
        // sets the flag again after the close.
        AppOpenAdManager::_bShowOpenAppNow = false;
        return;
    }
    spdlog::info("Interstitial ad is not ready yet");
    RequestAndLoadInterstitialAd();
}

// Tests for an object, not for a finished load. A show that fails comes back through
// OnRewardedAdFailedToShowEvent, whose handler turns to network B.
void NetworkAAds::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->show();
        return;
    }
    spdlog::info("Rewarded ad is not ready yet.");
    RequestAndLoadRewardedAd();
}

void NetworkAAds::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        spdlog::info("Rewarded ad is not ready yet.");
        return;
    }
    engine::NetworkASdk& a = sdk();
    rewardedInterstitialAd->show([&a](const engine::Reward& reward) {
        // The amount is copied out, because the reward is passed by reference and the logging runs
        // in a later update.
        a.run_in_next_update([amount = reward.amount] { spdlog::info("User Rewarded: {}", amount); });
    });
}

// --- handlers ----------------------------------------------------------------------------------

void NetworkAAds::OnInterstitialAvaliable() {
    // The index is logged before it is reset, so the line names the id that really loaded.
    spdlog::info("Interstitial of id {} Loaded", CurrentInterstitial);
    CurrentInterstitial = 0;
    networkAInterstitialAvaliable = true;
}

// The index moves before the new request, or the same id would be asked for again. A failure of id
// 0 asks for id 1; a failure of id 2 makes the index 3, which the request method turns into a
// stop.
void NetworkAAds::OnInterstitialNotAvaliable() {
    spdlog::info("Interstitial of id {} Failed to load", CurrentInterstitial);
    CurrentInterstitial += 1;
    RequestAndLoadInterstitialAd();
}

// An ad can be shown once, so it stops counting as available as soon as it opens.
void NetworkAAds::OnInterstitialOpen() {
    spdlog::info("Interstitial Open");
    networkAInterstitialAvaliable = false;
}

void NetworkAAds::OnInterstitialClose() {
    spdlog::info("Interstitial Close");
    // Delayed in game time: a close at 10 s sets the app-open flag at 13 s.
    invoke("Lateee", k_reopen_delay);
    if (AdService* ads = AdService::of(*this)) {
        networkAInterstitialAvaliable = false;
        // The reload is handed to the ad service instead of being requested here; without a
        // service no new interstitial is asked for.
        ads->reload_network_a_interstitial();
    }
}

void NetworkAAds::OnBannerAvaliable() {
    spdlog::info("smart banner of id {} Loaded", CurrentBanner);
    CurrentBanner = 0;
}

// Runs in the queue's update, so each retry is a fresh request from the main thread and not a
// nested call inside the SDK's failure signal.
void NetworkAAds::OnBannerNotAvaliable() {
    spdlog::info("BannerNotAvaliable");
    spdlog::info("bottom banner of id {} Failed to load", CurrentBanner);
    CurrentBanner += 1;
    RequestBannerAd();
}

void NetworkAAds::OnBannerOpen() { spdlog::info("Banner Open"); }
void NetworkAAds::OnBannerClose() { spdlog::info("Banner Close"); }

void NetworkAAds::onBigBannerAvaliable() {
    spdlog::info("big banner of id {} Loaded", CurrentBigBanner);
    CurrentBigBanner = 0;
}

// Moves only the big banner's index; the small banner's chain is not affected.
void NetworkAAds::onBigBannerNotAvaliable() {
    spdlog::info("BigBannerNotAvaliable");
    spdlog::info("big banner of id {} Failed to load", CurrentBigBanner);
    CurrentBigBanner += 1;
    RequestBigBannerAd();
}

void NetworkAAds::onBigBannerOpen() { spdlog::info("BigBannerOpen"); }
void NetworkAAds::onBigBannerClose() { spdlog::info("BigBannerClose"); }

void NetworkAAds::OnRewardedAvaliable() {
    // The index goes back to 0 so that the next load tries the first id again, even if this one
    // came from a later id.
    spdlog::info("Rewarded of id {} Loaded", CurrentRewarded);
    CurrentRewarded = 0;
    networkARewardedAvaliable = true;
}

// Same step as for interstitials: move to the next id, then let RequestAndLoadRewardedAd load it
// or end the chain.
void NetworkAAds::OnRewardedNotAvaliable() {
    spdlog::info("Rewarded of id {} Failed to load", CurrentRewarded);
    CurrentRewarded += 1;
    RequestAndLoadRewardedAd();
}

void NetworkAAds::OnRewardedOpening() {
    spdlog::info("Reward Video Opened");
    networkARewardedAvaliable = false;
}

// Runs whether or not a reward was earned, so nothing is granted here; that belongs to
// OnRewardedEarned.
void NetworkAAds::OnRewardedClose() {
    spdlog::info("Reward Video closed");
    invoke("Lateee", k_reopen_delay);
    networkARewardedAvaliable = false;
    // Unlike the interstitial's close, this requests the next ad directly and uses the service
    // only as a condition.
    if (AdService::of(*this)) RequestAndLoadRewardedAd();
}

void NetworkAAds::OnRewardedEarned() {
    // The reward is passed on before the next ad is requested, so a request that stops early
    // cannot cost the player the reward.
    spdlog::info("Reward earned");
    // The ad service is this adapter's parent, so it exists whenever the adapter does.
    if (AdService* ads = AdService::of(*this)) ads->RewardEarned();
    RequestAndLoadRewardedAd();
}

void NetworkAAds::OnRewardedFailedToShow() {
    spdlog::info("Reward Video failed to show");
    // Falls back to network B's rewarded ad so that the player's request can still be met. The
    // flag is cleared first, so network A no longer counts as available when the service takes
    // over.
    if (AdService* ads = AdService::of(*this)) {
        networkARewardedAvaliable = false;
        ads->show_network_b_rewarded();
    }
}

void NetworkAAds::Lateee() { AppOpenAdManager::_bShowOpenAppNow = true; }

/*
 * Keeps at most one app-open ad in hand and shows it after the first load and on returns to the
 * app. LoadAd sends the request, loaded stores the answer or moves to another unit id, and
 * ShowAdIfAvailable presents what is stored. The ad's own events then lead back to LoadAd, so a
 * closed ad is followed by a new request. The SDK callbacks look the manager up through a Ref, so
 * they do nothing once it is gone.
 */
#include "ads/AppOpenAdManager.hpp"

#include <spdlog/spdlog.h>

#include "ads/ChildSafeAds.hpp"
#include "ads/ConsentScript.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/storage/prefs.hpp"

void AppOpenAdManager::bind(engine::ClassBinder<AppOpenAdManager>& b) {
    b.field("AppOpenID", &AppOpenAdManager::AppOpenID);
    b.field("firstRunOnly", &AppOpenAdManager::firstRunOnly);
    b.method("LoadAd", &AppOpenAdManager::LoadAd);
    b.method("ShowAdIfAvailable", &AppOpenAdManager::ShowAdIfAvailable);
}

void AppOpenAdManager::Debugger(std::string_view text) { spdlog::info("AppOpenAdManager: {}", text); }

void AppOpenAdManager::start() {
    if (instance) {
        world().destroy(&game_object());
        return;
    }
    instance = this;
    world().dont_destroy_on_load(game_object());
    // This request goes out before network A's adapter starts: it gets the same child-directed
    // configuration first.
    ChildSafeAds::configure(world().services().get<engine::AdNetworks>().network_a());
    LoadAd();
    _bShowOpenAppNow = true;
}

void AppOpenAdManager::LoadAd() {
    // A children's game asks for no personalised ad, whatever "ConsentValue" a save holds.
    engine::AdRequest request;
    ChildSafeAds::child_safe(request);
    // Keeps the lookup below in range. With an empty AppOpenID, index 0 is already past the end,
    // so the call logs and sends no request.
    if (appOpenIndex < 0 || appOpenIndex >= static_cast<int>(AppOpenID.size())) {
        Debugger("no app-open unit id " + std::to_string(appOpenIndex));
        return;
    }
    world().services().get<engine::AdNetworks>().network_a().load_app_open(
        AppOpenID[static_cast<std::size_t>(appOpenIndex)], engine::ScreenOrientation::Portrait, request,
        [self = engine::Ref<AppOpenAdManager>(this)](std::shared_ptr<engine::AppOpenAd> loaded_ad,
                                                     std::optional<engine::AdError> error) {
            if (AppOpenAdManager* manager = self.get()) manager->loaded(std::move(loaded_ad), error);
        });
}

void AppOpenAdManager::loaded(std::shared_ptr<engine::AppOpenAd> loaded_ad,
                              const std::optional<engine::AdError>& error) {
    if (error) {
        Debugger("Failed to load the ad. (reason: " + error->message + ")");
        // With three ids, failures move the index from 0 to 1 to 2; a failure at 2 stops the
        // chain, and later loads ask for id 2 again. The size is cast before subtracting, so an
        // empty list gives -1 instead of wrapping round.
        if (appOpenIndex < static_cast<int>(AppOpenID.size()) - 1) {
            appOpenIndex += 1;
            LoadAd();
        }
        return;
    }
    Debugger("AdLoaded Successfully");
    ad = std::move(loaded_ad);
    // Only the first successful load leads to a showing from here. Later ones just replace the
    // stored ad, which then waits for a return to the app.
    if (firstRunOnly) {
        firstRunOnly = false;
        // Never over the consent question: it is shown once the question is answered.
        if (ConsentScript::asking()) {
            m_show_after_consent = true;
        } else {
            ShowAdIfAvailable();
        }
    }
}

// Polls for the answer to the consent question. The flag is cleared before the call, so the
// postponed showing is tried once, not every frame.
void AppOpenAdManager::update() {
    if (!m_show_after_consent || ConsentScript::asking()) return;
    m_show_after_consent = false;
    ShowAdIfAvailable();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (world().prefs().get_int(PrefsKeys::k_ShowAds, PrefsKeys::k_DefaultValue) != 0)
        return;  // ads off (parents' corner)
    // The log can say True here: an ad is held, but it is already on the screen.
    if (!ad || isShowingAd) {
        Debugger(std::string("IsAdAvailable: ") + (ad ? "True" : "False"));
        return;
    }
    Debugger("Functions Registered");
    const engine::Ref<AppOpenAdManager> self(this);
    // The handlers belong to this ad object, not to the manager, so each newly loaded ad needs its
    // own. They are connected before show so that no event of the showing is missed.
    ad->on_dismissed.connect([self] {
        if (AppOpenAdManager* m = self.get()) m->HandleAdDidDismissFullScreenContent();
    });
    ad->on_failed_to_present.connect([self](const engine::AdError& e) {
        if (AppOpenAdManager* m = self.get()) m->HandleAdFailedToPresentFullScreenContent(e);
    });
    ad->on_presented.connect([self] {
        if (AppOpenAdManager* m = self.get()) m->HandleAdDidPresentFullScreenContent();
    });
    ad->on_impression.connect([self] {
        if (AppOpenAdManager* m = self.get()) m->HandleAdDidRecordImpression();
    });
    ad->on_paid.connect([self](const engine::AdValue& v) {
        if (AppOpenAdManager* m = self.get()) m->HandlePaidEvent(v);
    });
    Debugger("Show Ad Successfully Called");
    ad->show();
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    Debugger("Closed app open ad");
    ad.reset();
    isShowingAd = false;
    // By now firstRunOnly is false, so the replacement is stored and not shown straight after the
    // one just closed.
    LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const engine::AdError& error) {
    Debugger("Failed to present the ad (reason: " + error.message + ")");
    ad.reset();
    LoadAd();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    Debugger("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() { Debugger("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const engine::AdValue& value) {
    // The amount is logged in micros, undivided: 2500 stands for 0.0025 of the currency unit.
    Debugger("Received paid event. (currency: " + value.currency_code +
             ", value: " + std::to_string(value.value_micros));
}

void AppOpenAdManager::on_application_pause(bool pause) {
    Debugger(std::string("_bShowOpenAppNow : ") + (_bShowOpenAppNow ? "True" : "False"));
    // A false pause means the app has come back. ShowAdIfAvailable uses whatever ad is held at
    // that moment; an answer to this LoadAd that arrives later is kept for another return.
    if (!pause && _bShowOpenAppNow) {
        LoadAd();
        ShowAdIfAvailable();
        Debugger("OPENNNNNNNNNN");
    }
}

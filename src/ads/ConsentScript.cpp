/*
 * Asks the player for consent at start-up and stores the outcome in the preferences. start decides
 * whether the dialog opens and game time stops; Yes, No and Decline each close it through
 * close_dialog, which lets time run again, and then write their answer. One preference says
 * whether the question still has to be asked, another holds the answer itself. asking() lets other
 * code, such as the app-open ads, hold back while the dialog is up.
 */
#include "ads/ConsentScript.hpp"

#include <spdlog/spdlog.h>

#include "ads/PrivacyPolicy.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void ConsentScript::bind(engine::ClassBinder<ConsentScript>& b) {
    b.field("PrivacyPolicy", &ConsentScript::PrivacyPolicy);
    b.field("dialog", &ConsentScript::dialog);
    b.method("ShowConsentDialog", &ConsentScript::ShowConsentDialog);
    b.method("Yes", &ConsentScript::Yes);
    b.method("No", &ConsentScript::No);
    b.method("Decline", &ConsentScript::Decline);
    b.method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
}

// In awake, so that a second copy (the start-up scene visited again) is gone before its first
// frame could stop game time.
void ConsentScript::awake() {
    // Set only by the copy that is kept, so asking() never looks at a duplicate that is about to
    // go.
    if (world().keep_unique_across_scenes(game_object())) s_instance = this;
}

// Judged by what is really visible: a dialog under an inactive parent does not count. Without a
// consent object or a dialog the answer is false.
bool ConsentScript::asking() {
    const ConsentScript* consent = s_instance.get();
    const engine::GameObject* shown = consent ? consent->dialog.get() : nullptr;
    return shown && shown->active_in_hierarchy();
}

void ConsentScript::start() {
    engine::Prefs& prefs = world().prefs();
    const int coming_from_other_scene = prefs.get_int(PrefsKeys::k_Coming_From_OtherScene, PrefsKeys::k_DefaultValue);
    // Time stops only while the dialog is up: when "Coming_From_OtherScene" skips it (an old or
    // edited save; the game never writes it), a stopped clock would hold the start-up screen for
    // ever with nothing to answer.
    world().set_time_scale(showConsent() && coming_from_other_scene == 0 ? 0.0f : 1.0f);
    if (coming_from_other_scene == 0) {
        // Also called with false, which closes a dialog that the scene was saved with open.
        engine::require_field(dialog, "dialog").set_active(showConsent());
        if (!showConsent()) {
            spdlog::info(getuserconsent() ? "Consent Given as True" : "Consent Given as False");
        }
        spdlog::info("Initailizing start called...");
    }
    // The skip holds for one start: 1 is set back to 0, and the next start goes by showConsent()
    // again.
    if (coming_from_other_scene == 1) prefs.set_int(PrefsKeys::k_Coming_From_OtherScene, 0);
}

void ConsentScript::on_application_quit() {
    engine::Prefs& prefs = world().prefs();
    // A 1 left in the preferences at quit would make the next launch skip the question.
    if (prefs.get_int(PrefsKeys::k_Coming_From_OtherScene, PrefsKeys::k_DefaultValue) == 1)
        prefs.set_int(PrefsKeys::k_Coming_From_OtherScene, 0);
}

bool ConsentScript::showConsent() const {
    // The stored value reads the other way round from its name: 0 means the question is still
    // open, 1 that it is settled.
    return world().prefs().get_int(PrefsKeys::k_showConsent, PrefsKeys::k_DefaultValue) == 0;
}

bool ConsentScript::getuserconsent() const {
    return world().prefs().get_int(PrefsKeys::k_setConsent, PrefsKeys::k_DefaultValue) != 0;
}

// Opens the dialog without stopping game time; close_dialog sets the time scale to 1 either way.
void ConsentScript::ShowConsentDialog() { engine::require_field(dialog, "dialog").set_active(true); }

void ConsentScript::close_dialog() {
    engine::require_field(dialog, "dialog").set_active(false);
    world().set_time_scale(1.0f);
}

void ConsentScript::Yes() {
    close_dialog();
    engine::Prefs& prefs = world().prefs();
    prefs.set_int(PrefsKeys::k_showConsent, 1);
    prefs.set_int(PrefsKeys::k_setConsent, 1);
    spdlog::info("Consent: Yes pressed Consent Given {}", prefs.get_int(PrefsKeys::k_setConsent));
}

void ConsentScript::No() {
    close_dialog();
    engine::Prefs& prefs = world().prefs();
    prefs.set_int(PrefsKeys::k_showConsent, 1);
    prefs.set_int(PrefsKeys::k_setConsent, 0);
    spdlog::info("Consent: No pressed Consent Given {}", prefs.get_int(PrefsKeys::k_setConsent));
}

// Unlike No, this leaves k_showConsent alone, so a question that is still open comes up again at
// the next start.
void ConsentScript::Decline() {
    close_dialog();
    engine::Prefs& prefs = world().prefs();
    prefs.set_int(PrefsKeys::k_setConsent, 0);
    spdlog::info("Consent: Decline pressed Consent Given {}", prefs.get_int(PrefsKeys::k_setConsent));
}

void ConsentScript::openPrivacyPolicy() {
    // Opening the policy settles the question for later starts; the dialog and the stopped clock
    // are left to the answer buttons.
    world().prefs().set_int(PrefsKeys::k_showConsent, 1);
    // Before `::` the name can only mean a type or namespace, so the first PrivacyPolicy is not
    // the field; the one passed as argument is.
    world().backend().open_url(PrivacyPolicy::address(PrivacyPolicy, world().settings().assets_dir));
}

/*
 * Opens and closes the pause popup in two halves: a button handler that changes flags and
 * visibility at once, and a routine that does the rest after a wait. PauseClicked starts the
 * routine that freezes time; ResumeClick cancels it, restores time and starts the one that hides
 * the popup. Home skips the closing animation and leaves for another scene.
 */
#include "menus/Pause.hpp"

#include "ads/MyAdsController.hpp"
#include "core/LevelProgression.hpp"
#include "core/StaticVariables.hpp"
#include "menus/Exit.hpp"
#include "menus/PopupTween.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_freeze_after_seconds = 0.2f;  // game seconds: the opening tween has run
// Longer than PopupTween's 0.2 s, so the panel has shrunk to nothing before its root is switched
// off.
constexpr float k_hide_after_seconds = 0.5f;    // game seconds after Resume
}  // namespace

void Pause::bind(engine::ClassBinder<Pause>& b) {
    b.field("pausePopupParent", &Pause::pausePopupParent);
    b.field("popup", &Pause::popup);
    b.field("transBG", &Pause::transBG);
    b.field("selectionSceneIndex", &Pause::selectionSceneIndex);
    b.method("PauseClicked", &Pause::PauseClicked);
    b.method("ResumeClick", &Pause::ResumeClick);
    b.method("Home", &Pause::Home);
    b.routine("PausePopupEnableDelay", &Pause::PausePopupEnableDelay);
    b.routine("PausePopUpCloseDelay", &Pause::PausePopUpCloseDelay);
}

void Pause::PauseClicked() {
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->ON_PAUSE();
    pauseClicked = true;
    Exit::stopExitPopUp = true;
    engine::require_field(pausePopupParent, "pausePopupParent").set_active(true);
    start_routine("PausePopupEnableDelay");
}

// The pause event is sent after the wait, so a Resume at 0.1 s stops this routine before both the
// freeze and the event.
engine::Routine Pause::PausePopupEnableDelay() {
    PopupTween::open(engine::require_field(popup, "popup"));
    co_await engine::wait(k_freeze_after_seconds);
    world().set_time_scale(0.0f);
    LevelProgression::send(world(), LevelProgression::k_Pause, "L_NO: ");
}

void Pause::ResumeClick() {
    // Resume pressed while the popup is still opening: the freeze must not come after it, or the
    // game would stay frozen under a popup that never hides (its 0.5 s would never pass).
    stop_routine("PausePopupEnableDelay");
    Exit::stopExitPopUp = false;
    // Restored before PausePopUpCloseDelay starts, because that routine's wait counts game time.
    world().set_time_scale(1.0f);
    PopupTween::close(engine::require_field(popup, "popup"));
    start_routine("PausePopUpCloseDelay");
}

engine::Routine Pause::PausePopUpCloseDelay() {
    co_await engine::wait(k_hide_after_seconds);
    engine::require_field(pausePopupParent, "pausePopupParent").set_active(false);
    LevelProgression::send(world(), LevelProgression::k_Resume, "Resume_L_NO: ");
}

void Pause::Home() {
    Exit::stopExitPopUp = false;
    Exit::stopAtLoading = true;
    // Home can be pressed while time stands still, and no later step here would lift the freeze.
    world().set_time_scale(1.0f);
    StaticVariables::resetAllVariables();
    world().load_scene(selectionSceneIndex);
    LevelProgression::send(world(), LevelProgression::k_BackToMainMenu, "Home_L_NO: ");
}

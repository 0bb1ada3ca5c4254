/*
 * Opens and closes the quit popup and freezes the game behind it. update polls the back key and
 * passes an unblocked press to ExitClicked, which animates the panel and then starts AnimStopE to
 * set the time scale to 0; NoClick undoes both. The static switches stopAtLoading and
 * stopExitPopUp carry state across scenes, so a screen has to call StopIEnum before it changes
 * scene.
 */
#include "menus/Exit.hpp"

#include <spdlog/spdlog.h>

#include "ads/MyAdsController.hpp"
#include "menus/PopupTween.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_close_delay_seconds = 0.21f;  // game seconds after No, just past the closing tween
constexpr double k_paused_close_seconds = 0.5;  // real seconds, while frozen behind the pause popup
}  // namespace

void Exit::bind(engine::ClassBinder<Exit>& b) {
    b.field("exitPopupParent", &Exit::exitPopupParent);
    b.field("popup", &Exit::popup);
    b.field("exitButtonGO", &Exit::exitButtonGO);
    b.field("transBG", &Exit::transBG);
    b.field("isMainMenu", &Exit::isMainMenu);
    b.field("exitDelay", &Exit::exitDelay);
    b.method("StopIEnum", &Exit::StopIEnum);
    b.method("ExitClicked", &Exit::ExitClicked);
    b.method("YesClick", &Exit::YesClick);
    b.method("NoClick", &Exit::NoClick);
    b.method("ExitPopupCloseDelay", &Exit::ExitPopupCloseDelay);
    b.routine("EnableExitClick", &Exit::EnableExitClick);
    b.routine("wait5sec", &Exit::wait5sec);
}

void Exit::resetForNewRun() {
    stopExitPopUp = false;
    stopAtLoading = true;
    exit.reset();
}

void Exit::awake() { exit = this; }

void Exit::start() {
    if (exitButtonGO) exitButtonGO->set_active(isMainMenu);
    start_routine("EnableExitClick");
}

engine::Routine Exit::EnableExitClick() {
    spdlog::info("{}", stopAtLoading ? "True" : "False");
    co_await engine::wait(exitDelay);
    stopAtLoading = false;
    spdlog::info("After {}", "False");
}

void Exit::update() {
    const engine::Input& input = world().input();
    if (input.key_down(engine::Key::Back) && !stopAtLoading) ExitClicked();
    if (input.key_down(engine::Key::S)) {
        stop_routine("AnimStopE");
        stop_routine("EnableExitClick");
    }
}

void Exit::StopIEnum() {
    // EnableExitClick may still be waiting; left running, it could clear stopAtLoading during the
    // scene change and unblock the back key too early.
    stop_routine("AnimStopE");
    stop_routine("EnableExitClick");
    stopAtLoading = true;
}

void Exit::ExitClicked() {
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->ON_EXIT();
    engine::require_field(exitPopupParent, "exitPopupParent").set_active(true);
    PopupTween::open(engine::require_field(popup, "popup"));
    // Pressed while a scene change is under way, the exit button opens the popup without freezing.
    if (!stopAtLoading) start_routine(AnimStopE(0.0f), "AnimStopE");
}

engine::Routine Exit::AnimStopE(float value) {
    co_await engine::wait(0.0f);
    world().set_time_scale(value);
    spdlog::info("Stop Coroutine");
}

void Exit::YesClick() { world().quit(); }

void Exit::NoClick() {
    PopupTween::close(engine::require_field(popup, "popup"));
    if (stopExitPopUp) {
        // Here the game stays frozen, so a delay in game seconds would not run out; wait5sec
        // measures real time instead.
        start_routine("wait5sec");
    } else {
        // The scale goes back to 1 first because the delay below counts game seconds.
        world().set_time_scale(1.0f);
        invoke("ExitPopupCloseDelay", k_close_delay_seconds);
    }
}

engine::Routine Exit::wait5sec() {
    const double opened = world().time().real_time;
    // The epsilon ends the wait on a frame whose elapsed time falls short of 0.5 s by a rounding
    // error, instead of one frame later.
    while (world().time().real_time - opened + engine::k_time_epsilon < k_paused_close_seconds)
        co_await engine::next_frame();
    ExitPopupCloseDelay();
}

void Exit::ExitPopupCloseDelay() {
    if (exitPopupParent) exitPopupParent->set_active(false);
}

#pragma once
// Exit: the quit popup of the menus and stages. The device back key (and the main menu's exit
// button) opens it, asking whether to quit: Yes quits, No closes it.
//
// The back key is blocked while `stopAtLoading` is true: from process start, from any scene
// change that called StopIEnum (and from the pause popup's Home) until `exitDelay` game seconds
// after the first frame of the next scene's Exit. `stopExitPopUp` is true while the pause popup
// is open: No then leaves the game frozen behind it. Both switches are shared by every scene.
//
// The popup panel scales open to 0.75 and closed to 0 in 0.2 s, in real time, so it also moves
// while the game is frozen.
//
// Developer key S stops the routines AnimStopE and EnableExitClick; stopped before its wait is
// over, EnableExitClick leaves the back key blocked for the rest of the scene.

#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class Exit : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> exitPopupParent;  // the popup's root, hidden in the scene
    engine::Ref<engine::GameObject> popup;            // the panel that scales open and closed
    engine::Ref<engine::GameObject> exitButtonGO;     // the main menu's exit button
    engine::Ref<engine::GameObject> transBG;          // the dimmed backdrop; scene configuration
    bool isMainMenu = false;
    static inline bool stopExitPopUp = false;
    static inline bool stopAtLoading = true;
    static inline engine::Ref<Exit> exit;  // the last Exit created; nothing reads it
    float exitDelay = 3.0f;                // game seconds after the first frame

    void awake() override;
    void start() override;
    void update() override;

    // Called right before a screen starts a scene change: blocks the back key until the next
    // scene's delay is over.
    void StopIEnum();
    void ExitClicked();
    void YesClick();
    void NoClick();
    void ExitPopupCloseDelay();

    engine::Routine EnableExitClick();
    // Sets the time scale to `value` one frame later.
    engine::Routine AnimStopE(float value);
    // Hides the popup after 0.5 s of real time (the game is frozen behind the pause popup).
    engine::Routine wait5sec();

    // The switches as at process start (test fixtures; the game never does this).
    static void resetForNewRun();

    static void bind(engine::ClassBinder<Exit>& b);

private:
    [[maybe_unused]] bool isFirstClick = false;  // kept from the game; no behaviour uses it
};

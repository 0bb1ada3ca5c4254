#pragma once
// Pause: the pause popup of the stage scenes. The pause button asks for the pause interstitial,
// opens the popup and freezes the game 0.2 s later; Resume lets the game run at once and hides
// the popup 0.5 s later; Home leaves the stage for the scene at `selectionSceneIndex`.
//
// While the popup is open, Exit::stopExitPopUp is set, so that the back key's quit popup closes
// without unfreezing the game behind it.
//
// Home clears the stage's step flags (StaticVariables::resetAllVariables) before it leaves, as
// the coin screen's buttons do: a stage left with its flags set would open its coin panel at
// once on the next visit and pay again.

#include "platform/components/behaviour.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class Pause : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pausePopupParent;  // the popup's root, hidden in the scene
    engine::Ref<engine::GameObject> popup;             // the panel that scales open and closed
    engine::Ref<engine::GameObject> transBG;           // the dimmed backdrop; scene configuration
    int selectionSceneIndex = 0;                       // build index that Home loads
    static inline bool pauseClicked = true;            // set on every pause; nothing reads it

    void PauseClicked();
    void ResumeClick();
    void Home();

    engine::Routine PausePopupEnableDelay();
    engine::Routine PausePopUpCloseDelay();

    static void bind(engine::ClassBinder<Pause>& b);
};

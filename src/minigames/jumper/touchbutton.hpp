#pragma once
// touchbutton: the jumping game's buttons.
//
//   Pause        the pause menu (resume, replay, homeBtn1) shows; time scale 0
//   Replay       time scale 1; the pause menu goes (the game goes on)
//   ReplayGame   time scale 1; the score panel goes; "Jumpgame" again
//   HomeButton   time scale 1; the score panel goes; home by MiniGameCallFrom
//   ChangeScene  (a scene name) time scale 1; that scene

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class touchbutton : public engine::Behaviour {
public:
    static inline engine::Ref<touchbutton> SP;
    engine::Ref<engine::GameObject> resume;  // the pause menu's three buttons
    engine::Ref<engine::GameObject> replay;
    engine::Ref<engine::GameObject> homeBtn1;

    void awake() override;

    void Pause();
    void Replay();
    void ReplayGame();
    void HomeButton();
    void ChangeScene(const std::string& scene);

    static void bind(engine::ClassBinder<touchbutton>& b);

private:
    void show_menu(bool on);
    void hide_score_panel();
};

#pragma once
// gui2: the brick game's pause menu and game-over popup.
//
//   awake           becomes SP; the pause menu's resume and replay go (home is hidden by the scene)
//   Pause           time scale 0; the pause menu (resume, replay, home) shows
//   Replay          time scale 1; the pause menu goes
//   Replay(name)    the game-over popup (the name is not used; callers pass "replay"): time scale
//                   1; GameOverPop shows with "ScoreText1" = the hits; the best score read from
//                   "BestScoreBreakGame" and saved when this game beat it (strictly); "BestScore"
//                   shows it; the ball stops (its speed range goes to 0)
//   ReplayButton    "Breakout" again; SceneChange (name) that scene

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class gui2 : public engine::Behaviour {
public:
    static inline engine::Ref<gui2> SP;
    engine::Ref<engine::GameObject> resume;  // the pause menu
    engine::Ref<engine::GameObject> replay;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> GameOverPop;
    int BestScore = 0;

    void awake() override;

    void Pause();
    void Replay();
    void Replay(const std::string& ignored);
    void ReplayButton();
    void SceneChange(const std::string& scene);

    static void bind(engine::ClassBinder<gui2>& b);
};

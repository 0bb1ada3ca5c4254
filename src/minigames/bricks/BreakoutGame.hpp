#pragma once
// BreakoutGame: the brick-breaking game's score and end.
//
//   awake        becomes SP; blocksHit 0; playing; time scale 1; the ball from ballTemplate at
//                (2.81, 1, -8)
//   HitBlock     a block was hit: one point, one coin into "TotalCoins" at once (and the chime of
//                its object's AudioSource, when it has one), the win at totalBlocks (78); `block`
//                tells the ball a milestone (15, 30, 45) was just reached
//   WonGame      time scale 0, won, the game-over popup (which sets the time scale back to 1)
//   LostBall / SetGameOver   (for the scene; no caller in code) time scale 0 and lost
//   on_gui       won: the label "You won!" and the button "Play again"; lost: "You Lost!" and
//                "Try again"; the button loads the scene again by its build index
//
// The three states are the game's; a ball that is lost opens the popup without changing it.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

enum class BreakoutGameState { playing = 0, won = 1, lost = 2 };

class BreakoutGame : public engine::Behaviour {
public:
    static inline engine::Ref<BreakoutGame> SP;
    std::string ballTemplate = "Ball";  // a template name of the scene
    static inline bool block = false;
    int totalBlocks = 78;
    static inline int blocksHit = 0;
    BreakoutGameState gameState = BreakoutGameState::playing;

    void awake() override;
    void on_gui(engine::Gui& gui) override;

    void HitBlock();
    void WonGame();
    void LostBall();
    void SetGameOver();

    static void bind(engine::ClassBinder<BreakoutGame>& b);
};

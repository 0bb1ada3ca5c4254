#pragma once
// GameGUI: the jumping game's best score. On creation it becomes SP, sets `score` to 0 and reads
// "BestScorePlatforms" (0 when absent) into bestScore; CheckHighscore, at game over, saves the
// coin count as the best score only when it beats the one read at the start.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class GameGUI : public engine::Behaviour {
public:
    static inline engine::Ref<GameGUI> SP;
    static inline int score = 0;  // set to 0 at the start, never raised: the coins are the score
    int bestScore = 0;

    void awake() override;
    void CheckHighscore();

    static void bind(engine::ClassBinder<GameGUI>& b);
};

#pragma once
// scoring: the jumping game's score texts at the start. On its first frame it logs "score" with
// GameGUI.score, and shows that score (00) in "ScoreText" and the best score read at the start in
// "HighScoreText".

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class scoring : public engine::Behaviour {
public:
    static inline engine::Ref<scoring> SP;
    int x = 0;
    int bestScore = 0;  // "BestScorePlatforms" at the start

    void awake() override;
    void start() override;

    static void bind(engine::ClassBinder<scoring>&) {}
};

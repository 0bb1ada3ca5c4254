#pragma once
// scoreText: the jumping game's live score. Every frame "ScoreText" shows the coins collected
// (at least two digits); `x` is the number last shown.

#include "platform/components/behaviour.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/registry.hpp"

class scoreText : public engine::Behaviour {
public:
    static inline engine::Ref<scoreText> SP;
    int x = 0;
    int bestScore = 0;  // "BestScorePlatforms" at the start

    void awake() override;
    void update() override;

    static void bind(engine::ClassBinder<scoreText>&) {}

private:
    engine::Ref<engine::Text> m_text;
};

#pragma once
// scoringCount: the brick game's live score. Every frame "ScoreText" shows the blocks hit (at
// least two digits); `x` is the number last shown.

#include "platform/components/behaviour.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/registry.hpp"

class scoringCount : public engine::Behaviour {
public:
    static inline engine::Ref<scoringCount> SP;
    int x = 0;

    void awake() override { SP = this; }
    void update() override;

    static void bind(engine::ClassBinder<scoringCount>&) {}

private:
    engine::Ref<engine::Text> m_text;
};

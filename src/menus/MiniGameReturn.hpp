#pragma once
// MiniGameReturn: the way back out of the mini-game selection while that screen is still a
// placeholder. Back leaves the way the mini games will: MiniGameCallFrom 1 (opened from character
// selection) goes to build index 1, the main menu; 2 (level selection) to build index 2, level
// selection; either way MiniGameCallFrom goes back to 0. Opened any other way (0, a development
// start), Back goes to the main menu rather than doing nothing, so no child is left there.
// The mini-game selection controller takes this over when the mini games come.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class MiniGameReturn : public engine::Behaviour {
public:
    void BackButton();

    static void bind(engine::ClassBinder<MiniGameReturn>& b);
};

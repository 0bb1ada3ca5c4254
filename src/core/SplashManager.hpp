#pragma once
// SplashManager: the start-up wait. 4.5 s of game time after its first frame it loads the main
// menu (build index 1).

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class SplashManager : public engine::Behaviour {
public:
    void start() override;
    engine::Routine LoadMainMenu();

    static void bind(engine::ClassBinder<SplashManager>& b);
};

#pragma once
// play: the brick game's scene buttons. Play (a scene name) loads it; Mainmenu (a scene name,
// not used) sets the time scale back to 1 and goes home by MiniGameCallFrom.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class play : public engine::Behaviour {
public:
    void Play(const std::string& scene);
    void Mainmenu(const std::string& ignored);

    static void bind(engine::ClassBinder<play>& b);
};

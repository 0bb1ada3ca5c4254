#pragma once
// GameServices: the World's services that the game's controllers use beyond what every scene
// needs (scene/services.hpp): the analytics service (events to DATA/analytics.jsonl) and the two
// ad networks with the screen of their test ads (platform/sdk). The app, the tests' game fixture
// and the benchmarks make one right after their World and before its first scene; it takes its
// services out of the World when it goes, and must go before the World does.

#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/ad_simulation.hpp"
#include "platform/sdk/analytics.hpp"

namespace engine {
class World;
}

namespace app {

class GameServices {
public:
    // `ads`: how the ad network stand-ins fill and show (--ads).
    GameServices(engine::World& world, engine::AdSimulation ads);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    engine::Analytics& analytics() { return m_analytics; }
    engine::AdNetworks& ads() { return m_ads; }

private:
    engine::World& m_world;
    engine::Analytics m_analytics;
    engine::AdNetworks m_ads;  // after the analytics: its SDK thread stops first
};

}  // namespace app

#pragma once
// AdNetworks: the stand-ins for both ad networks of one World, with what they share: the ad
// simulation (--ads), the timers of their loads and shows, network A's SDK thread and the
// screen that shows their test ads.
//
// A service of the World (scene/services.hpp), made and added by the app: the World runs its
// step_frame() once per frame (after routines and tweens): network A's steps of the next update,
// then whatever of the loads and shows is due, in order. In lockstep timing
// (headless) it then waits until the SDK thread has delivered what the step handed it, so what
// that thread posts to the game lands before the next frame, every run alike; in free timing
// (the window) the thread runs on beside the frame.
//
//   network_a()   NetworkASdk      network_b()   NetworkBSdk
//   screen()      TestAdScreen     simulation()  AdSimulation (plans and their counters)

#include <memory>

#include "platform/scene/services.hpp"
#include "platform/sdk/ad_simulation.hpp"
#include "platform/sdk/network_a_sdk.hpp"
#include "platform/sdk/network_b_sdk.hpp"
#include "platform/sdk/sdk_thread.hpp"
#include "platform/sdk/sdk_timers.hpp"
#include "platform/sdk/test_ad_screen.hpp"

namespace engine {

class World;

class AdNetworks final : public FrameService {
public:
    AdNetworks(World& world, AdSimulation simulation);
    ~AdNetworks() override;
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    NetworkASdk& network_a() { return m_network_a; }
    NetworkBSdk& network_b() { return m_network_b; }
    TestAdScreen& screen() { return m_screen; }
    AdSimulation& simulation() { return m_simulation; }
    SdkThread& sdk_thread() { return *m_thread; }

    // The SDK step of a frame (World::step_frame).
    void step_frame() override;

private:
    World& m_world;
    AdSimulation m_simulation;
    SdkTimers m_timers;
    TestAdScreen m_screen;
    // The thread before the SDKs that post to it; stopped first in the destructor, so that no
    // event runs while the rest goes.
    std::unique_ptr<SdkThread> m_thread;
    NetworkASdk m_network_a;
    NetworkBSdk m_network_b;
};

}  // namespace engine

#include "platform/sdk/ad_networks.hpp"

#include "platform/compat/threads.hpp"
#include "platform/scene/world.hpp"

namespace engine {

// The networks get the member m_simulation, as the parameter is already moved from.
AdNetworks::AdNetworks(World& world, AdSimulation simulation)
    : m_world(world),
      m_simulation(std::move(simulation)),
      m_screen(world),
      m_thread(std::make_unique<SdkThread>()),
      m_network_a(world, m_simulation, m_timers, *m_thread, m_screen),
      m_network_b(world, m_simulation, m_timers, m_screen) {}

AdNetworks::~AdNetworks() {
    // Joined before the timers and the ads they hold go.
    m_thread.reset();
}

void AdNetworks::step_frame() {
    m_network_a.run_updates();
    m_timers.run_due(m_world.time().real_time);
    // Without threads the SDK's tasks run here, on the main thread, whatever the timing.
    if (m_simulation.timing == SdkThreadTiming::Lockstep || !compat::k_threads) m_thread->wait_until_idle();
}

}  // namespace engine

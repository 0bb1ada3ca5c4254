/*
 * Puts the analytics and ad services into a World for this object's lifetime; the destructor takes
 * them out in reverse order.
 */
#include "app/game_services.hpp"

#include "platform/scene/world.hpp"

namespace app {

namespace {
// An empty data folder gives an empty path, not a file in the working directory.
std::filesystem::path analytics_file(const engine::World& world) {
    const std::filesystem::path& data = world.settings().data_dir;
    return data.empty() ? std::filesystem::path{} : data / "analytics.jsonl";
}
}  // namespace

GameServices::GameServices(engine::World& world, engine::AdSimulation ads)
    : m_world(world), m_analytics(analytics_file(world), world.recorder(), world.time()), m_ads(world, std::move(ads)) {
    m_world.services().add(m_analytics);
    m_world.services().add(m_ads);
}

GameServices::~GameServices() {
    m_world.services().remove(m_ads);
    m_world.services().remove(m_analytics);
}

}  // namespace app

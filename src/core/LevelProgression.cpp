/*
 * Builds a stage value from the shared LevelSelect, hands it to the world's analytics service,
 * then logs the stage if asked.
 */
#include "core/LevelProgression.hpp"

#include <string>

#include <spdlog/spdlog.h>

#include "core/StaticVariables.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/analytics.hpp"

namespace LevelProgression {

void send(engine::World& world, std::string_view parameter, std::string_view debug_prefix) {
    // The number is used as it stands: 3 gives "Level3".
    const std::string value = "Level" + std::to_string(StaticVariables::LevelSelect);
    world.services().get<engine::Analytics>().log_event(k_EventName, parameter, value);
    if (!debug_prefix.empty()) spdlog::info("{}{}", debug_prefix, StaticVariables::LevelSelect);
}

}  // namespace LevelProgression

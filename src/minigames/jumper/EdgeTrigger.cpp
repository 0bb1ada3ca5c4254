/*
 * Logs one line per entry, whatever object enters, and changes no state.
 */
#include "minigames/jumper/EdgeTrigger.hpp"

#include <spdlog/spdlog.h>

void EdgeTrigger::on_trigger_enter(engine::GameObject&) { spdlog::info("Edge trigger"); }

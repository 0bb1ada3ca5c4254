/*
 * Counts any contact as a hit with BreakoutGame, then destroys its own object; what touched it is
 * not checked.
 */
#include "minigames/bricks/Block.hpp"

#include "minigames/bricks/BreakoutGame.hpp"
#include "platform/scene/world.hpp"

void Block::on_collision_enter(engine::GameObject&) {
    engine::require_field(BreakoutGame::SP, "BreakoutGame.SP").HitBlock();
    world().destroy(&game_object());
}

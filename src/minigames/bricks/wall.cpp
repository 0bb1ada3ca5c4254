/*
 * Records whatever object touched last: `x` is shared by all walls, `rigid` belongs to one.
 */
#include "minigames/bricks/wall.hpp"

#include "platform/objects/game_object.hpp"

void wall::on_collision_enter(engine::GameObject& other) {
    x = other.rect().world_position().z;
    rigid = other.get_component<engine::Rigidbody>();
}

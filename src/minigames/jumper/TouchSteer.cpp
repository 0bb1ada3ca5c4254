#include "minigames/jumper/TouchSteer.hpp"

#include "minigames/MiniGameHelpers.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_screen_middle = 360.0f;  // screen x between the halves
}

void TouchSteer::bind(engine::ClassBinder<TouchSteer>& b) { b.field("top_bar_from", &TouchSteer::top_bar_from); }

void TouchSteer::update() {
    const engine::Input& input = world().input();
    if (!input.pointer_pressed()) return;
    const engine::Vec2 finger = input.pointer_position();
    if (finger.y >= top_bar_from) return;
    const auto* movement = game_object().get_component<Playermovement>();
    if (!movement || !movement->enabled()) return;
    const float side = finger.x < k_screen_middle ? -1.0f : 1.0f;
    engine::RectTransform& r = game_object().rect();
    // As the axis moves it: along the player's own x, which points left (it is turned half round).
    const engine::Vec3 right = minigames::own_right(game_object());
    r.set_world_position(r.world_position() + right * -(side * world().delta_time() * movement->movementSpeed));
}

/*
 * Changes x alone, so height and depth carry over, and leaves the position unwritten while the
 * jumper is between the edges.
 */
#include "minigames/jumper/Wrap.hpp"

#include "platform/objects/game_object.hpp"

namespace {
constexpr float k_edge = 9.75f;
constexpr float k_back_in = 9.25f;
}  // namespace

void Wrap::fixed_update() {
    engine::RectTransform& r = game_object().rect();
    engine::Vec3 p = r.world_position();
    if (p.x <= -k_edge) {
        p.x = k_back_in;
    } else if (p.x >= k_edge) {
        p.x = -k_back_in;
    } else {
        return;
    }
    r.set_world_position(p);
}

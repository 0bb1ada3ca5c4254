/*
 * Reports each contact to BreakoutGame and goes on the second, so one such brick adds two to the
 * hits that totalBlocks is compared with.
 */
#include "minigames/bricks/dBrick.hpp"

#include "minigames/bricks/BreakoutGame.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr int k_hits_to_break = 2;
}  // namespace

void dBrick::bind(engine::ClassBinder<dBrick>& b) {
    b.field("counter", &dBrick::counter);
    b.field("hitSprite", &dBrick::hitSprite);
}

void dBrick::on_collision_enter(engine::GameObject&) {
    engine::require_field(BreakoutGame::SP, "BreakoutGame.SP").HitBlock();
    counter += 1;
    // A scene that sets counter to 1 gets a brick that goes at the first contact.
    if (counter == k_hits_to_break) {
        world().destroy(&game_object());
        return;
    }
    if (auto* image = game_object().get_component<engine::Image>(); image && !hitSprite.empty())
        image->sprite = hitSprite;
}

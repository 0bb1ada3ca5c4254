/*
 * Keeps the brick game's ball within a speed range and ends the game when it passes the loss line.
 * BreakoutGame::HitBlock raises the static `block`, and update takes it up once, before the speed
 * is checked. A lost ball is reported to gui2, which opens the popup.
 */
#include "minigames/bricks/Ball.hpp"

#include <cmath>

#include "minigames/bricks/BreakoutGame.hpp"
#include "minigames/bricks/Paddle.hpp"
#include "minigames/bricks/gui2.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr engine::Vec3 k_launch{0.0f, 0.0f, -500.0f};
constexpr engine::Vec3 k_lost_at{0.0f, 0.0f, 6.491676f};
constexpr float k_speed_step = 4.0f;
constexpr float k_limit_step = 6.0f;
}  // namespace

void Ball::bind(engine::ClassBinder<Ball>& b) {
    b.field("maxVelocity", &Ball::maxVelocity);
    b.field("minVelocity", &Ball::minVelocity);
    b.field("limit", &Ball::limit);
}

// The launch speed mostly gives the direction: with maxVelocity 20, update scales 500 by 20 / 500
// and leaves (0, 0, -20).
void Ball::start() { engine::require_component<engine::Rigidbody>(game_object(), "rigidbody").set_velocity(k_launch); }

void Ball::update() {
    // The first milestone turns the range 14..20 into 18..24 and the limit from -23 to -17.
    // Clearing the flag at the end keeps the next frame from adding the steps again.
    if (BreakoutGame::block) {
        maxVelocity += k_speed_step;
        minVelocity += k_speed_step;
        if (Paddle* paddle = Paddle::PP.get()) paddle->paddle_position();
        limit += k_limit_step;
        BreakoutGame::block = false;
    }
    auto& body = engine::require_component<engine::Rigidbody>(game_object(), "rigidbody");
    const engine::Vec3 v = body.velocity();
    const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (speed > maxVelocity) {
        body.set_velocity(v * (maxVelocity / speed));
    } else if (speed < minVelocity && speed > 0.0f) {
        body.set_velocity(v * (minVelocity / speed));
    }
    if (game_object().rect().world_position().z <= limit) {
        game_object().rect().set_world_position(k_lost_at);
        world().destroy(&game_object());
        engine::require_field(gui2::SP, "gui2.SP").Replay("replay");
    }
}

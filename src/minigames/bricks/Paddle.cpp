/*
 * Moves the paddle sideways by axis and finger, and changes the ball's direction as it leaves.
 * awake publishes the paddle as PP, through which Ball::update moves it forward at a milestone.
 * Pausing goes through the object's name instead and switches just the component.
 */
#include "minigames/bricks/Paddle.hpp"

#include <algorithm>

#include "minigames/bricks/Ball.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_touch_units_per_pixel = 0.125f;
constexpr float k_left_stop = -11.25f;
constexpr float k_right_stop = 13.105f;
constexpr float k_milestone_step = 5.0f;

// Only the Paddle component is switched, not the object. The object stays active, so the same
// lookup by name can find it again to switch it on.
void switch_paddle(engine::World& world, bool on) {
    engine::GameObject* paddle = world.find("Paddle");
    if (!paddle) throw engine::ObjectNotFound("no active object 'Paddle'");
    engine::require_component<Paddle>(*paddle, "Paddle").set_enabled(on);
}
}  // namespace

void Paddle::bind(engine::ClassBinder<Paddle>& b) {
    b.field("moveSpeed", &Paddle::moveSpeed);
    b.method("paddle_position", &Paddle::paddle_position);
    b.method("pause_paddle", &Paddle::pause_paddle);
    b.method("resume", &Paddle::resume);
}

void Paddle::awake() { PP = this; }

void Paddle::update() {
    engine::RectTransform& r = game_object().rect();
    const engine::Input& input = world().input();
    engine::Vec3 p = r.world_position();
    p.x += input.horizontal_axis() * world().delta_time() * moveSpeed;
    const engine::Vec2 finger = input.pointer_delta();
    // A finger movement of 40 pixels gives 5 units. This part is not multiplied by the frame time,
    // so a stopped clock alone does not hold the paddle; pause_paddle does.
    if (input.pointer_pressed() && finger.x != 0.0f) p.x += finger.x * k_touch_units_per_pixel;
    if (p.x <= k_left_stop || p.x >= k_right_stop) p.x = std::clamp(p.x, k_left_stop, k_right_stop);
    r.set_world_position(p);
}

void Paddle::on_collision_exit(engine::GameObject& other) {
    if (!other.get_component<Ball>()) return;
    auto& ball = engine::require_component<engine::Rigidbody>(other, "rigidbody");
    const engine::Vec3 v = ball.velocity();
    const float ball_x = other.rect().world_position().x;
    const float paddle_x = game_object().rect().world_position().x;
    // With the ball at x 4, the paddle at 2 and an x velocity of 1, the new x velocity is 3 + 1 =
    // 4. Setting y to 0 takes out any upward or downward motion. The speed may now be out of
    // range, which Ball::update corrects.
    ball.set_velocity({(ball_x + paddle_x) * 0.5f + v.x, 0.0f, v.z});
    rigid = &ball;
}

void Paddle::paddle_position() {
    engine::RectTransform& r = game_object().rect();
    engine::Vec3 p = r.world_position();
    p.z += k_milestone_step;
    r.set_world_position(p);
}

void Paddle::pause_paddle() { switch_paddle(world(), false); }

void Paddle::resume() { switch_paddle(world(), true); }

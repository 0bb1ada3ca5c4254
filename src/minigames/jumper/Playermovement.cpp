/*
 * Splits the jumper's motion in two: update shifts the position sideways directly, while
 * fixed_update leaves the vertical to the rigid body through forces. Coins met on the way raise
 * the static count that the score texts, GameGUI and GameControl read. Being static, it can still
 * be read after GameOver has destroyed the player.
 */
#include "minigames/jumper/Playermovement.hpp"

#include <spdlog/spdlog.h>

#include "minigames/MiniGameHelpers.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_ground_ray = 1.0f;
constexpr engine::Vec3 k_extra_pull{0.0f, -5.0f, 0.0f};
constexpr engine::Vec3 k_jump{0.0f, 700.0f, 0.0f};

void move_by(engine::GameObject& o, engine::Vec3 delta) {
    engine::RectTransform& r = o.rect();
    r.set_world_position(r.world_position() + delta);
}

// Looks the player up by name and switches just this component, so the object itself stays active
// and can be found again for the resume.
void switch_player(engine::World& world, bool on) {
    engine::GameObject* player = world.find("Player");
    if (!player) throw engine::ObjectNotFound("no active object 'Player'");
    engine::require_component<Playermovement>(*player, "Playermovement").set_enabled(on);
}
}  // namespace

void Playermovement::bind(engine::ClassBinder<Playermovement>& b) {
    b.field("movementSpeed", &Playermovement::movementSpeed);
    b.method("pause_player", &Playermovement::pause_player);
    b.method("resume_player", &Playermovement::resume_player);
}

void Playermovement::awake() {
    PP = this;
    coins = 0;
}

void Playermovement::update() {
    engine::GameObject& me = game_object();
    auto& body = engine::require_component<engine::Rigidbody>(me, "rigidbody");
    const engine::Input& input = world().input();
    const engine::Vec3 right = minigames::own_right(me);
    move_by(me, right * -input.acceleration().x);
    // Drops sideways and depth speed, such as a collision may leave, but keeps y, which carries
    // the jump.
    body.set_velocity({0.0f, body.velocity().y, 0.0f});
    // With the axis at 1, a 0.02 s frame and speed 50, this is a shift of 1 unit.
    move_by(me, right * -(input.horizontal_axis() * world().delta_time() * movementSpeed));
}

void Playermovement::fixed_update() {
    engine::GameObject& me = game_object();
    auto& body = engine::require_component<engine::Rigidbody>(me, "rigidbody");
    isGrounded = world().raycast(me.rect().world_position(), {0.0f, -1.0f, 0.0f}, k_ground_ray).has_value();
    const float falling = body.velocity().y;
    body.add_force(k_extra_pull);
    // A rising jumper is left alone even when the ray hits something, so passing a platform on the
    // way up does not start a second jump.
    if (falling <= 0.0f && isGrounded) {
        isGrounded = false;
        // Clears the fall speed first, so a long drop and a short one lead to the same jump.
        body.set_velocity({});
        body.add_force(k_jump);
    }
}

void Playermovement::on_trigger_enter(engine::GameObject& other) {
    if (!other.compare_tag("Coin")) return;
    // `coins` counts this round, while add_coin raises the running total.
    coins += 1;
    spdlog::info("CoinsPlayerMove{}", coins);
    spdlog::info("TotalCoins{}", minigames::add_coin(world()));
    world().destroy(&other);
    minigames::chime(game_object());
}

void Playermovement::pause_player() { switch_player(world(), false); }

void Playermovement::resume_player() { switch_player(world(), true); }

#include "workshop/drops/ClothSewing.hpp"

#include <cmath>

#include "platform/scene/world.hpp"

namespace {

constexpr float k_spawn_rate = 0.4f;
constexpr float k_ray_back = 10.0f;  // the ray starts this far in front of the screen
constexpr float k_ray_length = 250.0f;

// The object's forward direction (its local z axis in the world), from its own x and y turns as the
// 3D physics reads them; a turn about z alone leaves it pointing into the screen.
engine::Vec3 forward_of(const engine::RectTransform& rect) {
    const engine::Vec3 turn = rect.local_rotation() * engine::k_deg_to_rad;
    return {std::cos(turn.x) * std::sin(turn.y), -std::sin(turn.x), std::cos(turn.x) * std::cos(turn.y)};
}

}  // namespace

void ClothSewing::bind(engine::ClassBinder<ClothSewing>& b) {
    b.field("SpawnRate", &ClothSewing::SpawnRate);
    b.field("nextSpawn", &ClothSewing::nextSpawn);
    b.field("rayCastValue", &ClothSewing::rayCastValue);
    b.field("changeValue", &ClothSewing::changeValue);
    b.field("DotObject", &ClothSewing::DotObject);
    b.method("pointRESET", &ClothSewing::pointRESET);
}

void ClothSewing::start() { SpawnRate = k_spawn_rate; }

void ClothSewing::update() {
    changeValue += world().delta_time();
    if (changeValue > nextSpawn) {
        nextSpawn = changeValue + SpawnRate;
        spawn_dot();
    }
}

void ClothSewing::spawn_dot() {
    const engine::RectTransform& rect = game_object().rect();
    const engine::Vec3 p = rect.world_position();
    const engine::Vec3 origin = p + engine::Vec3{p.x, p.y + rayCastValue, -k_ray_back};
    hit = world().raycast(origin, forward_of(rect), k_ray_length);
    if (!hit) return;
    engine::GameObject& dots = require("DOT_prefab");
    engine::GameObject* dot = world().instantiate(DotObject, &dots);
    if (!dot) throw engine::ObjectNotFound("no dot template '" + DotObject + "'");
    dot->rect().set_local_rotation({0.0f, 0.0f, 0.0f});
    dot->rect().set_world_position(p);
}

void ClothSewing::pointRESET() {
    rayCastValue = 0.0f;
    changeValue = 0.0f;
    nextSpawn = 0.0f;
}

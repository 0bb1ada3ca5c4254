#pragma once
// PhysicsWorld: the engine's 3D rigid-body physics, on Bullet.
//
// Usage (game code never includes Bullet):
//
//   // In a scene file, on any object (3D scenes place objects in world units; "z" sits in rect):
//   //   "rect": {"pos": [0, 4], "z": 12},
//   //   "rigidbody": {"mass": 1, "freeze_rotation": true, "freeze_position": [false, false, true]},
//   //   "sphere_collider": {"radius": 0.5},
//   //   "box_collider": {"size": [2, 0.4, 1], "trigger": true}
//   // (docs/ARCHITECTURE.md lists every key.) Or in code:
//   auto& body = object.add_component<engine::Rigidbody>();
//   object.add_component<engine::SphereCollider>().radius = 0.5f;
//
//   void Player::fixed_update() {                              // every 0.02 s of game time
//       auto& rb = engine::require_component<engine::Rigidbody>(game_object(), "rigidbody");
//       const engine::Vec3 p = game_object().rect().world_position();
//       const bool grounded = world().raycast(p, {0, -1, 0}, 1.0f).has_value();  // QueryTriggers::Ignore
//                                                                            // would look past coins
//       rb.add_force({0, -5, 0});                              // ForceMode::Force: over this step
//       if (grounded && rb.velocity().y <= 0) { rb.set_velocity({}); rb.add_force({0, 700, 0}); }
//   }
//   void Player::on_trigger_enter(engine::GameObject& other) { if (other.compare_tag("Coin")) ... }
//   void Paddle::on_collision_exit(engine::GameObject& ball) { ball.get_component<engine::Rigidbody>() ... }
//
//   if (auto hit = world().raycast(origin, {0, 0, 1}, 250.0f)) place_dot(hit->point);
//
// Lifetime: the World makes its PhysicsWorld when the first collider or rigid body appears (a 2D
// scene never has one), steps it in its fixed steps (fixed_update, then this step, then the
// contact and trigger callbacks, then the 2D trigger pass) and starts a fresh one at every scene
// change. Destroying an object, a collider or a rigid body takes it out of the simulation; an
// inactive object is out until it is active again.
//
// Callbacks, after each step, on every enabled Behaviour of both objects:
//   on_collision_enter(other)   two solid colliders started to touch (one of them on a dynamic body)
//   on_collision_exit(other)    they stopped touching; not called when the other object went away
//                               (destroyed or deactivated): its contacts just end
//   on_trigger_enter(other)     a trigger started to overlap a collider, one of the two on an
//                               object with a Rigidbody; once per overlap
// A step reports contacts of the positions it started from (the physics engine's usual one-step
// delay), in a fixed order (by collider creation), so a run repeats exactly.
//
// Ray casts meet the nearest collider along the ray (triggers too unless told to ignore them),
// never one that contains the ray's origin (a body's own ground check does not see itself), and
// see every object where game code has put it and as active as it is, even between steps;
// changed collider fields (size, enabled, trigger) reach ray casts with the next step.
//
// Determinism: fixed steps of 0.02 s, bodies in creation order, no clocks, no randomness; the same
// scene and inputs give the same positions, bit for bit.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/objects/object.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/physics3d/raycast_hit.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/sphere_collider.hpp"

namespace engine {

class GameObject;
class PhysicsBody;
class ObjectHost;
struct BulletWorld;

class PhysicsWorld {
public:
    explicit PhysicsWorld(ObjectHost& host);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World units per second²; (0, -9.81, 0) unless set.
    Vec3 gravity() const { return m_gravity; }
    void set_gravity(Vec3 g);

    // The nearest collider along the ray from `origin` in `direction` (any length but zero), up to
    // `max_distance` world units; nothing when no collider is there.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                      QueryTriggers triggers = QueryTriggers::Hit);

    // Objects that take part (with a collider or a rigid body), for tests and tools.
    std::size_t body_count() const { return m_bodies.size(); }
    bool empty() const { return m_bodies.empty(); }

    // --- engine side ---------------------------------------------------------------------------
    // One step of `seconds` (the World's fixed step): game code's moves in, simulate, objects
    // out, then the callbacks.
    void step(float seconds);
    // A fresh simulation with what is left (long-lived objects with colliders); contacts end
    // silently. Called at a scene change.
    void restart();
    // Called by the World when a component is added, and by the components when they go.
    void attach(Collider& collider);
    void attach(Rigidbody& body);
    void detach(Collider& collider);
    void detach(Rigidbody& body);

private:
    friend class PhysicsBody;
    enum class ContactKind : std::uint8_t { Collision, Trigger };
    struct Contact {
        std::uint64_t key;  // the two collider ids, lower first
        ContactKind kind;
        Ref<GameObject> first;  // the side with the lower id
        Ref<GameObject> second;
    };
    struct Event {
        enum class Type : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter } type;
        Ref<GameObject> first;
        Ref<GameObject> second;
    };

    PhysicsBody& body_for(GameObject& object);
    void forget_body(PhysicsBody& body);
    // Brings Bullet up to date with the objects: builds, rebuilds, adds and removes bodies, takes
    // game code's moves. Before every step; before every ray cast `moves_only`, which leaves
    // changed collider and body fields to the next step.
    void prepare(bool moves_only);
    void collect_contacts();
    void deliver_events();
    void fire(Event::Type type, GameObject& self, GameObject& other);

    ObjectHost& m_host;
    std::unique_ptr<BulletWorld> m_bullet;
    Vec3 m_gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t m_next_id = 1;
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;  // in creation order
    std::vector<Contact> m_previous;                     // sorted by key
    std::vector<Contact> m_current;
    std::vector<Event> m_events;
    std::vector<const void*> m_candidates;  // ray cast scratch
    std::vector<float> m_scratch;           // body signatures
    float m_step_seconds = 0.02f;
};

}  // namespace engine

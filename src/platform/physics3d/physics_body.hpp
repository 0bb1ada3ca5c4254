#pragma once
// PhysicsBody: the Bullet side of one object with colliders or a rigid body (internal to
// physics3d; game code uses Rigidbody and the colliders).
//
// Parts: each Bullet collision object of the body. With a Rigidbody, part 0 is the btRigidBody
// whose shape is every enabled solid collider of the object (their centres kept as offsets), and
// each enabled trigger collider is a part of its own that rides along. Without one, each enabled
// collider is a static part. A part's collision object carries the Part as its user pointer.
//
// The body is (re)built from its components whenever what it was built from changes (colliders,
// their fields, the object's scale, having a rigid body, kinematic or not): the build keeps the
// velocity. Cheap settings (mass, drag, gravity, frozen axes) are applied without a rebuild.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics3d/bullet_world.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/pose.hpp"
#include "platform/physics3d/rigidbody.hpp"

namespace engine {

class GameObject;
class PhysicsWorld;

class PhysicsBody {
public:
    // One shape of a part, for exact ray casts: placed at `local` in the part's own frame.
    struct Piece {
        ColliderShape shape;
        btTransform local;
        btVector3 half_extents;  // boxes
        btScalar radius;         // spheres
        Collider* collider;
    };
    struct Part {
        PhysicsBody* body = nullptr;
        std::uint32_t id = 0;  // the collider's id, or the rigid body's for part 0 of a rigid body
        bool trigger = false;
        btTransform offset;  // from the object's pose to the collision object
        std::unique_ptr<btCollisionObject> object;
        std::vector<Piece> pieces;
    };

    PhysicsBody(PhysicsWorld& owner, BulletWorld& bullet, GameObject& object);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld& owner() const { return *m_owner; }
    GameObject& object() const { return *m_object; }
    bool in_simulation() const { return m_in_simulation; }
    Rigidbody* rigidbody() const { return m_rigidbody; }
    bool empty() const { return !m_rigidbody && m_colliders.empty(); }
    const std::vector<std::unique_ptr<Part>>& parts() const { return m_parts; }
    // The built btRigidBody (dynamic or kinematic), or null.
    btRigidBody* rigid() const { return m_rigid; }
    bool dynamic() const { return m_rigid && !m_kinematic; }
    bool has_rigidbody() const { return m_rigid != nullptr; }

    void add(Collider& collider);
    void remove(Collider& collider);
    void set_rigidbody(Rigidbody* body);

    // Before a step: build or rebuild as needed, join or leave the simulation with the object's
    // activity, apply settings, take game code's moves. `moves_only` (before a ray cast): new
    // bodies are built and activity and moves are taken, but changed fields wait for the step.
    // `scratch` is reused memory.
    void prepare(std::vector<float>& scratch, Vec3 gravity, float step_seconds, bool moves_only);
    // After a step: the object goes where the body went (dynamic bodies), riding parts follow.
    void finish_step();
    // Out of the simulation and back to components only (a fresh simulation follows).
    void unbuild();
    // A new simulation to join (restart).
    void set_bullet(BulletWorld& bullet) { m_bullet = &bullet; }
    void apply_gravity(Vec3 gravity);

private:
    bool live() const;
    bool wants_rigid() const;
    void signature(const Pose& pose, std::vector<float>& out) const;
    void build(const Pose& pose, Vec3 gravity, float step_seconds);
    void build_rigid(const Pose& pose, Vec3 gravity, float step_seconds);
    void build_static(const Pose& pose);
    void add_to_simulation();
    void remove_from_simulation();
    void apply_settings(Vec3 gravity, float step_seconds);
    void place_parts(const btTransform& pose, bool update_bounds);
    Part& new_part(std::uint32_t id, bool trigger, const btTransform& offset);
    btCollisionShape* make_shape(const Collider& collider, Vec3 scale, Piece& piece);

    PhysicsWorld* m_owner;
    BulletWorld* m_bullet;
    GameObject* m_object;
    Rigidbody* m_rigidbody = nullptr;
    std::vector<Collider*> m_colliders;  // in the order they were added

    bool m_built = false;
    bool m_in_simulation = false;
    bool m_kinematic = false;
    std::vector<float> m_signature;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<Part>> m_parts;
    std::unique_ptr<btDefaultMotionState> m_motion;  // kinematic bodies: Bullet reads their moves here
    btRigidBody* m_rigid = nullptr;                  // part 0's object when there is a rigid body

    // What the object and the simulation agreed on last; a difference is game code moving it.
    Vec3 m_synced_position{};
    Vec3 m_synced_euler{};
    // Before the step, for frozen axes.
    btTransform m_before_step;
    bool m_reported_overflow = false;

    struct Settings {
        float mass = 0.0f, drag = -1.0f, angular_drag = -1.0f;
        bool gravity = false;
        Axes freeze_position, freeze_rotation;
        bool continuous = false;
        bool valid = false;
    } m_applied;
};

}  // namespace engine

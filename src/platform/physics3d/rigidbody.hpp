#pragma once
// Rigidbody: makes its object a moving 3D body; its shape is the object's solid colliders.
//
// Dynamic (the default): gravity, forces and contacts move it; after every physics step its object
// is put where the body went. Game code may still move the object (wrap-around, respawn): the
// body then jumps there at the next step, keeping its velocity.
// Kinematic (`is_kinematic`): only game code moves it, through its object; it pushes dynamic
// bodies out of its way and is not pushed back.
//
// Units: world units, seconds, mass in any unit the scene keeps to. Configuration fields are read
// at every physics step, so a change takes effect at the next one. Velocity and forces may be used
// from the moment the component exists, before the first step.

#include <cstdint>

#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

class PhysicsBody;

enum class ForceMode {
    Force,         // continuous, in mass units × world units / s²: changes velocity by F × dt / m over the next step
    Acceleration,  // continuous, ignores mass: changes velocity by F × dt over the next step
    Impulse,       // at once: changes velocity by F / m
    VelocityChange,  // at once: changes velocity by F
};

// One flag per world axis, for frozen movement or turning.
struct Axes {
    bool x = false;
    bool y = false;
    bool z = false;
    bool any() const { return x || y || z; }
    bool all() const { return x && y && z; }
    friend bool operator==(Axes, Axes) = default;
};

class Rigidbody : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<Rigidbody>& b);

    ~Rigidbody() override;

    float mass = 1.0f;           // > 0
    float drag = 0.0f;           // velocity shrinks by 1 / (1 + drag × dt) each step
    float angular_drag = 0.05f;  // the same for turning
    bool use_gravity = true;
    bool is_kinematic = false;
    bool continuous = false;  // swept collision, for bodies fast enough to pass through walls
    Axes freeze_position;     // world axes along which the body never moves
    Axes freeze_rotation;     // world axes about which it never turns

    // World units per second. Frozen axes read and stay 0.
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    // Radians per second about the world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 w);
    // Pushes through the body's centre. Continuous modes act during the next physics step and
    // add up until then; Impulse and VelocityChange act at once. Ignored by kinematic bodies.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);

    // The object's world position (where the body is, between steps).
    Vec3 position() const;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    PhysicsBody* m_body = nullptr;
    std::uint32_t m_id = 0;
    // Until the body exists in the physics world (its first step), velocity and pushes wait here.
    Vec3 m_velocity{};
    Vec3 m_angular_velocity{};
    Vec3 m_pending_force{};  // continuous pushes, as a force
};

}  // namespace engine

/*
 * Mirrors one game object in Bullet: a rigid body with riding triggers if it has a Rigidbody, else
 * one static object per collider. Before a step, prepare compares a flat signature of the shapes
 * with the last one, rebuilds on a difference, and carries over moves made by game code. After the
 * step, finish_step writes the result back to the object. Both use the last synced pose, which
 * tells a move by game code from one by the simulation, and the transform from before the step,
 * which frozen axes and overflow fall back on.
 */
#include "platform/physics3d/physics_body.hpp"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/objects/game_object.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/physics3d/sphere_collider.hpp"

namespace engine {

namespace {

constexpr btScalar k_default_margin = 0.04f;  // Bullet's own; smaller for shapes thinner than twice that
constexpr float k_min_extent = 1e-4f;         // a flat or empty collider still has a shape
constexpr float k_min_mass = 1e-6f;           // Bullet takes mass 0 for "static"

// A disabled collider stays in m_colliders and just stops counting; that flips one float of the
// signature, which brings on a rebuild.
bool counts(const Component* c) { return c && c->enabled() && !c->destroy_pending(); }

float largest(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Bullet multiplies motion by these factors, so freezing x alone gives (0, 1, 1).
btVector3 free_axes(Axes frozen) { return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f}; }

// Bullet multiplies a velocity by (1 - d)^dt each step; the scenes' drag means 1 / (1 + drag dt).
btScalar bullet_damping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // With drag 1 and dt 0.02 this is 1 - 1.02^-50, about 0.63; Bullet's (1 - d)^dt then gives
    // back 1 / 1.02 per step.
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

Vec3 scaled(Vec3 a, Vec3 s) { return {a.x * s.x, a.y * s.y, a.z * s.z}; }

}  // namespace

// Stores the pointers only; the Bullet objects come with the first prepare.
PhysicsBody::PhysicsBody(PhysicsWorld& owner, BulletWorld& bullet, GameObject& object)
    : m_owner(&owner), m_bullet(&bullet), m_object(&object) {}

PhysicsBody::~PhysicsBody() { unbuild(); }

// Bullet is not touched here: the longer signature makes the next full prepare rebuild.
void PhysicsBody::add(Collider& collider) { m_colliders.push_back(&collider); }

void PhysicsBody::remove(Collider& collider) { std::erase(m_colliders, &collider); }

// The pointer must be cleared or replaced before its Rigidbody goes away, because unbuild writes
// velocities through it.
void PhysicsBody::set_rigidbody(Rigidbody* body) { m_rigidbody = body; }

bool PhysicsBody::live() const { return m_object->active_in_hierarchy() && !m_object->destroy_pending(); }

// A Rigidbody about to be destroyed no longer counts, so the next rebuild makes the colliders
// static.
bool PhysicsBody::wants_rigid() const { return m_rigidbody && !m_rigidbody->destroy_pending(); }

// Holds what decides the shapes and the kind of body. Position and rotation are left out because a
// move needs no rebuild, and so are mass, drag and the like, which apply_settings changes on the
// living body.
void PhysicsBody::signature(const Pose& pose, std::vector<float>& out) const {
    // Written by index into memory that only ever grows: this runs for every body before every
    // step and ray cast.
    constexpr std::size_t k_per_collider = 11;
    // The count must match the writes below, or they run past the end: 5 for the head and 11 per
    // collider, so 27 floats for two colliders.
    out.resize(5 + k_per_collider * m_colliders.size());
    float* f = out.data();
    *f++ = wants_rigid() ? 1.0f : 0.0f;
    *f++ = wants_rigid() && m_rigidbody->is_kinematic ? 1.0f : 0.0f;
    *f++ = pose.scale.x;
    *f++ = pose.scale.y;
    *f++ = pose.scale.z;
    for (const Collider* c : m_colliders) {
        const bool box = c->shape() == ColliderShape::Box;
        // A sphere puts its radius in x and zeros in the rest, so both shapes fill the same number
        // of slots.
        const Vec3 size =
            box ? static_cast<const BoxCollider*>(c)->size : Vec3{static_cast<const SphereCollider*>(c)->radius, 0, 0};
        *f++ = counts(c) ? 1.0f : 0.0f;
        *f++ = c->is_trigger ? 1.0f : 0.0f;
        *f++ = box ? 1.0f : 2.0f;
        *f++ = c->center.x;
        *f++ = c->center.y;
        *f++ = c->center.z;
        *f++ = size.x;
        *f++ = size.y;
        *f++ = size.z;
        *f++ = c->friction;
        *f++ = c->bounciness;
    }
}

// --- before a step -----------------------------------------------------------------------------

void PhysicsBody::prepare(std::vector<float>& scratch, Vec3 gravity, float step_seconds, bool moves_only) {
    const Pose pose = read_pose(*m_object);
    // With moves_only, a body already built skips the signature and the settings and just follows
    // its object; other changes wait for the next full call.
    if (!m_built || !moves_only) {
        signature(pose, scratch);
        if (!m_built || scratch != m_signature) {
            // Must come before build: it saves the velocity that the new body starts with.
            unbuild();
            build(pose, gravity, step_seconds);
            // Stored last, because unbuild clears it.
            m_signature = scratch;
        }
    }
    // An inactive or dying object keeps its parts and only leaves the simulation, so coming back
    // needs no rebuild while the signature still matches.
    if (!live() || m_parts.empty()) {
        remove_from_simulation();
        return;
    }
    if (!moves_only) apply_settings(gravity, step_seconds);
    add_to_simulation();
    if (!(pose.position == m_synced_position) || !(pose.euler == m_synced_euler)) {
        // Game code moved the object: the body jumps there, keeping its velocity.
        const btTransform t = pose_transform(pose);
        if (m_rigid) {
            if (m_kinematic) {
                // Bullet reads a kinematic body's move from its motion state and turns it into a
                // velocity, so that what it pushes is pushed with that speed.
                m_motion->setWorldTransform(t);
            } else {
                // Bullet keeps a separate interpolation transform, which has to jump along or it
                // would disagree with the world transform.
                m_rigid->setInterpolationWorldTransform(t);
            }
            m_rigid->setWorldTransform(t);
        }
        place_parts(t, true);
        m_synced_position = pose.position;
        m_synced_euler = pose.euler;
    }
    // Taken after any jump above, so that falling back to it in finish_step does not undo a move
    // by game code.
    if (m_rigid) m_before_step = m_rigid->getWorldTransform();
}

void PhysicsBody::apply_gravity(Vec3 gravity) {
    // Needed because the early return in apply_settings compares the body's own values and would
    // not notice a new world gravity.
    if (dynamic() && m_applied.valid && m_applied.gravity) m_rigid->setGravity(to_bt(gravity));
}

void PhysicsBody::apply_settings(Vec3 gravity, float step_seconds) {
    if (!m_rigid || !wants_rigid()) return;
    const Rigidbody& rb = *m_rigidbody;
    const float mass = std::max(rb.mass, k_min_mass);
    if (m_applied.valid && m_applied.mass == mass && m_applied.drag == rb.drag &&
        m_applied.angular_drag == rb.angular_drag && m_applied.gravity == rb.use_gravity &&
        m_applied.freeze_position == rb.freeze_position && m_applied.freeze_rotation == rb.freeze_rotation &&
        m_applied.continuous == rb.continuous)
        return;
    // A kinematic body stays at mass 0 and goes where its object goes, so it takes none of these.
    // Its values are still recorded at the end, which lets the early return work for it too.
    if (!m_kinematic) {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = m_rigid->getCollisionShape();
        if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a body with no solid shape still turns
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
        m_rigid->setMassProps(mass, inertia);
        // setMassProps stores the inertia in the body's own axes; the world-space tensor has to be
        // worked out again from it.
        m_rigid->updateInertiaTensor();
        m_rigid->setDamping(bullet_damping(rb.drag, step_seconds), bullet_damping(rb.angular_drag, step_seconds));
        // Gravity comes after the mass, since Bullet stores it as a force, mass times
        // acceleration.
        if (rb.use_gravity) {
            m_rigid->setFlags(m_rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            m_rigid->setGravity(to_bt(gravity));
        } else {
            // Without this flag Bullet would give the body the world's gravity when it is added to
            // the world.
            m_rigid->setFlags(m_rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            m_rigid->setGravity(btVector3(0, 0, 0));
        }
        m_rigid->setLinearFactor(free_axes(rb.freeze_position));
        m_rigid->setAngularFactor(free_axes(rb.freeze_rotation));
        if (rb.continuous) {
            btVector3 centre;
            btScalar radius = 0;
            shape->getBoundingSphere(centre, radius);
            // For a bounding radius of 1, sweeping starts once a step moves the body more than
            // 0.5, and the swept sphere has radius 0.8.
            m_rigid->setCcdMotionThreshold(radius * 0.5f);
            m_rigid->setCcdSweptSphereRadius(radius * 0.8f);
        } else {
            // A threshold of 0 switches the sweep off.
            m_rigid->setCcdMotionThreshold(0);
        }
    }
    m_applied = {mass,          rb.drag, rb.angular_drag, rb.use_gravity, rb.freeze_position, rb.freeze_rotation,
                 rb.continuous, true};
}

// --- after a step ------------------------------------------------------------------------------

void PhysicsBody::finish_step() {
    // Static and kinematic bodies are placed by their object, so there is nothing to write back.
    if (!m_in_simulation || !dynamic()) return;
    btTransform t = m_rigid->getWorldTransform();
    const btVector3& o = t.getOrigin();
    if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) {
        // Pushed beyond what a float holds (a scene's absurd speed or mass): the body stops where
        // it was rather than putting its object nowhere.
        if (!m_reported_overflow) spdlog::warn("'{}' was thrown out of the 3D world; it stops", m_object->path());
        m_reported_overflow = true;
        t = m_before_step;
        // Left with its velocities, the body would be carried off again in the next step.
        m_rigid->setLinearVelocity(btVector3(0, 0, 0));
        m_rigid->setAngularVelocity(btVector3(0, 0, 0));
        m_rigid->setWorldTransform(t);
        m_rigid->setInterpolationWorldTransform(t);
    }
    // Read from the settings last applied to the body, not from the Rigidbody, whose fields may
    // have changed since.
    const Axes fp = m_applied.freeze_position;
    const Axes fr = m_applied.freeze_rotation;
    // Bullet keeps frozen axes only up to its solver's rounding; they are put back exactly.
    if (fp.any() || fr.all()) {
        btVector3 origin = t.getOrigin();
        const btVector3& before = m_before_step.getOrigin();
        if (fp.x) origin.setX(before.x());
        if (fp.y) origin.setY(before.y());
        if (fp.z) origin.setZ(before.z());
        t.setOrigin(origin);
        // Rotation is put back only when all three axes are frozen; with one or two frozen,
        // Bullet's result stands.
        if (fr.all()) {
            t.setBasis(m_before_step.getBasis());
            m_rigid->setAngularVelocity(btVector3(0, 0, 0));
        }
        // With x frozen, a velocity of (3, 4, 0) becomes (0, 4, 0), so no drift builds up on that
        // axis.
        m_rigid->setLinearVelocity(m_rigid->getLinearVelocity() * free_axes(fp));
        m_rigid->setWorldTransform(t);
        m_rigid->setInterpolationWorldTransform(t);
    }
    const Vec3 position = from_bt(t.getOrigin());
    // With rotation fully frozen only the position is written, which spares the object's angles a
    // lossy trip through a quaternion.
    if (fr.all()) {
        m_object->rect().set_world_position(position);
    } else {
        write_pose(*m_object, position, quaternion_to_euler(t.getRotation()));
    }
    // What the object reads back (through its parents' rounding) is what counts as "not moved".
    const Pose back = read_pose(*m_object);
    m_synced_position = back.position;
    m_synced_euler = back.euler;
    place_parts(t, true);
}

void PhysicsBody::place_parts(const btTransform& pose, bool update_bounds) {
    for (const auto& part : m_parts) {
        btCollisionObject* o = part->object.get();
        // The rigid body already has the pose; the other parts, riding triggers or static
        // colliders, sit at their own offset from it.
        if (o != m_rigid) o->setWorldTransform(pose * part->offset);
        // Ray casts between steps look at the broadphase's boxes, so they move along now.
        if (update_bounds && m_in_simulation) m_bullet->world.updateSingleAabb(o);
    }
}

// --- building ----------------------------------------------------------------------------------

void PhysicsBody::build(const Pose& pose, Vec3 gravity, float step_seconds) {
    // Set first, because build_rigid and apply_settings both read it.
    m_kinematic = wants_rigid() && m_rigidbody->is_kinematic;
    if (wants_rigid()) {
        build_rigid(pose, gravity, step_seconds);
    } else {
        build_static(pose);
    }
    m_built = true;
    // Recording the pose here keeps prepare from taking a fresh build for a move by game code.
    m_synced_position = pose.position;
    m_synced_euler = pose.euler;
    // No bounds update yet: the parts are not in the world, and Bullet computes their bounds when
    // they are added.
    place_parts(pose_transform(pose), false);
    if (m_rigid) m_before_step = m_rigid->getWorldTransform();
}

// Parts are held by pointer so that their addresses survive growth of the vector; Bullet's user
// pointers refer to them. The caller still has to fill in the part's object.
PhysicsBody::Part& PhysicsBody::new_part(std::uint32_t id, bool trigger, const btTransform& offset) {
    auto part = std::make_unique<Part>();
    part->body = this;
    part->id = id;
    part->trigger = trigger;
    part->offset = offset;
    m_parts.push_back(std::move(part));
    return *m_parts.back();
}

// The shape is owned by m_shapes and the returned pointer is only borrowed. The piece records the
// collider and its scaled dimensions; a caller that needs an offset sets piece.local afterwards.
btCollisionShape* PhysicsBody::make_shape(const Collider& collider, Vec3 scale, Piece& piece) {
    piece.collider = const_cast<Collider*>(&collider);
    piece.local.setIdentity();
    piece.half_extents.setValue(0, 0, 0);
    piece.radius = 0;
    btCollisionShape* shape = nullptr;
    if (collider.shape() == ColliderShape::Box) {
        const Vec3 size = scaled(static_cast<const BoxCollider&>(collider).size, scale);
        // Absolute values allow for mirrored scales: a scaled size of (-2, 4, 0) gives half
        // extents of (1, 2, 0.0001).
        const btVector3 half(std::max(std::fabs(size.x) * 0.5f, k_min_extent),
                             std::max(std::fabs(size.y) * 0.5f, k_min_extent),
                             std::max(std::fabs(size.z) * 0.5f, k_min_extent));
        auto* box = new btBoxShape(half);
        // A thinnest half extent of 0.05 gives a margin of 0.025, while 0.5 keeps the default
        // 0.04.
        box->setMargin(std::min(k_default_margin, 0.5f * half[half.minAxis()]));
        piece.shape = ColliderShape::Box;
        piece.half_extents = half;
        shape = box;
    } else {
        // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1, -3,
        // 2) becomes 1.5.
        const float r =
            std::max(std::fabs(static_cast<const SphereCollider&>(collider).radius) * largest(scale), k_min_extent);
        shape = new btSphereShape(r);
        piece.shape = ColliderShape::Sphere;
        piece.radius = r;
    }
    m_shapes.emplace_back(shape);
    return shape;
}

void PhysicsBody::build_rigid(const Pose& pose, Vec3 gravity, float step_seconds) {
    Rigidbody& rb = *m_rigidbody;
    btTransform identity;
    identity.setIdentity();
    Part& main = new_part(rb.m_id, false, identity);

    std::vector<const Collider*> solids;
    for (const Collider* c : m_colliders)
        if (counts(c) && !c->is_trigger) solids.push_back(c);
    btCollisionShape* shape = nullptr;
    if (solids.empty()) {
        // With no solid collider the body still moves and falls, but touches nothing itself; its
        // triggers are added further down.
        shape = m_shapes.emplace_back(std::make_unique<btEmptyShape>()).get();
    } else if (solids.size() == 1 && solids.front()->center == Vec3{}) {
        // A single collider centred on the pivot needs no offset, so its shape is used directly
        // without a compound.
        Piece piece{};
        shape = make_shape(*solids.front(), pose.scale, piece);
        main.pieces.push_back(piece);
    } else {
        // The body's centre stays at the object's pivot; each collider sits at its own offset.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (const Collider* c : solids) {
            Piece piece{};
            btCollisionShape* child = make_shape(*c, pose.scale, piece);
            piece.local = btTransform(btQuaternion::getIdentity(), to_bt(scaled(c->center, pose.scale)));
            // The compound only points at its children; m_shapes keeps them alive.
            compound->addChildShape(piece.local, child);
            main.pieces.push_back(piece);
        }
        shape = m_shapes.emplace_back(std::move(compound)).get();
    }

    const btTransform start = pose_transform(pose);
    if (m_kinematic) m_motion = std::make_unique<btDefaultMotionState>(start);
    // Mass and inertia come with the settings below; a dynamic body must not start at mass 0.
    btRigidBody::btRigidBodyConstructionInfo info(m_kinematic ? 0.0f : 1.0f, m_motion.get(), shape, btVector3(1, 1, 1));
    // Bullet uses this when there is no motion state, which is the dynamic case.
    info.m_startWorldTransform = start;
    // The construction info holds one friction and one bounciness for the whole body, so the first
    // counting solid supplies them.
    info.m_friction = solids.empty() ? 0.6f : solids.front()->friction;
    info.m_restitution = solids.empty() ? 0.0f : solids.front()->bounciness;
    auto body = std::make_unique<btRigidBody>(info);
    if (m_kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bodies never fall asleep: a sleeping body would stop reporting contacts, and scenes are small.
    body->forceActivationState(DISABLE_DEACTIVATION);
    body->setUserPointer(&main);
    m_rigid = body.get();
    main.object = std::move(body);
    // The new body has none of the settings yet; clearing this gets past the early return in
    // apply_settings.
    m_applied.valid = false;
    apply_settings(gravity, step_seconds);

    if (!m_kinematic) {
        // Picks up the velocity that unbuild saved, without its part along frozen axes.
        m_rigid->setLinearVelocity(to_bt(rb.m_velocity) * free_axes(rb.freeze_position));
        m_rigid->setAngularVelocity(to_bt(rb.m_angular_velocity));
        // A waiting force is applied once. It is cleared below for kinematic bodies too, so it
        // cannot act after a later rebuild.
        if (!(rb.m_pending_force == Vec3{})) m_rigid->applyCentralForce(to_bt(rb.m_pending_force));
    }
    rb.m_pending_force = {};

    // Trigger colliders ride along as objects of their own that push nothing.
    for (const Collider* c : m_colliders) {
        if (!counts(c) || !c->is_trigger) continue;
        Part& part =
            new_part(c->m_id, true, btTransform(btQuaternion::getIdentity(), to_bt(scaled(c->center, pose.scale))));
        Piece piece{};
        btCollisionShape* s = make_shape(*c, pose.scale, piece);
        part.pieces.push_back(piece);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(s);
        // Kinematic because place_parts moves these objects, not the solver.
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
        // A trigger often overlaps the body it rides on, so the pair is ignored from both sides
        // and does not report itself.
        object->setIgnoreCollisionCheck(m_rigid, true);
        m_rigid->setIgnoreCollisionCheck(object.get(), true);
        object->setUserPointer(&part);
        part.object = std::move(object);
    }
}

// Each collider becomes an object of its own here, so unlike the solids of a rigid body each keeps
// its own friction, bounciness and id.
void PhysicsBody::build_static(const Pose& pose) {
    for (const Collider* c : m_colliders) {
        if (!counts(c)) continue;
        Part& part = new_part(c->m_id, c->is_trigger,
                              btTransform(btQuaternion::getIdentity(), to_bt(scaled(c->center, pose.scale))));
        Piece piece{};
        btCollisionShape* s = make_shape(*c, pose.scale, piece);
        part.pieces.push_back(piece);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(s);
        if (c->is_trigger)
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setFriction(c->friction);
        object->setRestitution(c->bounciness);
        // Asleep: Bullet leaves its bounds alone in its steps (place_parts refreshes them on a
        // move); a body that meets it is awake, which is all a pair needs.
        object->forceActivationState(ISLAND_SLEEPING);
        object->setUserPointer(&part);
        part.object = std::move(object);
    }
}

void PhysicsBody::add_to_simulation() {
    if (m_in_simulation) return;
    btDiscreteDynamicsWorld& world = m_bullet->world;
    for (const auto& part : m_parts) {
        // Only the main body goes in as a rigid body, which Bullet moves; riding triggers and
        // static colliders go in as plain collision objects that place_parts positions.
        if (part->object.get() == m_rigid) {
            world.addRigidBody(m_rigid, m_kinematic ? k_group_moved : k_group_dynamic, k_mask_all);
        } else if (m_rigid) {
            world.addCollisionObject(part->object.get(), k_group_moved, k_mask_all);
        } else {
            world.addCollisionObject(part->object.get(), k_group_static, k_mask_static);
        }
    }
    m_in_simulation = true;
}

void PhysicsBody::remove_from_simulation() {
    if (!m_in_simulation) return;
    // Bullet's dynamics world recognises a rigid body in this call and takes it off its list of
    // bodies too, so one call serves both kinds.
    for (const auto& part : m_parts) m_bullet->world.removeCollisionObject(part->object.get());
    m_in_simulation = false;
}

void PhysicsBody::unbuild() {
    if (!m_built) return;
    // The velocity outlives a rebuild (a collider grew, the body changed kind, a new scene).
    if (m_rigid && m_rigidbody && !m_kinematic) {
        // Saved while the Bullet body still exists. A kinematic body is skipped, so the Rigidbody
        // keeps the velocity it had stored.
        m_rigidbody->m_velocity = from_bt(m_rigid->getLinearVelocity());
        m_rigidbody->m_angular_velocity = from_bt(m_rigid->getAngularVelocity());
    }
    // The order matters: the world points at the objects, and the objects point at the shapes and
    // the motion state, so each goes before what it uses.
    remove_from_simulation();
    m_parts.clear();
    m_shapes.clear();
    m_motion.reset();
    // The body was owned by its part and is gone by now.
    m_rigid = nullptr;
    m_built = false;
    m_kinematic = false;
    m_signature.clear();
    m_applied.valid = false;
}

}  // namespace engine

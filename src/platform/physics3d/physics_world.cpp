/*
 * Keeps Bullet in step with the game objects, then reports touching pairs and answers ray casts.
 * Colliders and rigid bodies join and leave through attach and detach, which share one body per
 * object. A step pushes the objects' state into Bullet, simulates, writes poses back, compares
 * this step's contacts with the last step's, and only then runs handlers, so they see the moved
 * objects. A ray cast first brings Bullet up to date the same way, gathers candidates by bounds,
 * then tests their shapes exactly. Collider and body ids come from one rising counter and decide
 * the order of events and ties between parts.
 */
#include "platform/physics3d/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/components/behaviour.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"
#include "platform/physics3d/bullet_world.hpp"
#include "platform/physics3d/physics_body.hpp"
#include "platform/systems/time.hpp"

namespace engine {

namespace {

// Contact points closer than this count as touching; Bullet keeps points a little apart too (its
// contact threshold), and a resting body hovers around zero.
constexpr btScalar k_touching = 0.01f;
constexpr float k_longest_ray = 1.0e7f;

using Part = PhysicsBody::Part;
using Piece = PhysicsBody::Piece;

// The scenes' materials combine as the average of the two sides, the usual default of the big
// engines (Bullet multiplies). These are Bullet's process-wide hooks; every world sets the same.
btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    // Restitutions of 1 and 0 give 0.5 here, where multiplying would give 0.
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

// The first id fills the high 32 bits, so no two id pairs share a key, and sorting by key orders
// pairs by first id, then second. Ids 2 and 5 give 2 * 2^32 + 5 = 8589934597.
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

bool live(const GameObject& o) { return o.active_in_hierarchy() && !o.destroy_pending(); }

// Every collision object whose bounds the ray crosses.
struct RayCandidates : btBroadphaseRayCallback {
    RayCandidates(std::vector<const void*>& out, const btVector3& from, const btVector3& to) : m_out(out) {
        // Needs from and to to differ, since a zero vector has no direction to normalize;
        // raycast() turns such rays away beforehand.
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero, so rays along an
            // axis still work in the slab test on the bounds.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        // With dir at unit length, this is the length of the ray, which bounds how far the tree is
        // searched.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Candidates arrive in tree order, not by distance, so each one is kept and the nearest is
        // chosen later. Objects without a Part as user pointer are skipped.
        if (const void* part = object->getUserPointer()) m_out.push_back(part);
        return true;
    }
    std::vector<const void*>& m_out;
};

// Exact ray against one shape in its own frame: the entry distance and the outward normal. A
// shape that contains the origin is not hit at all.
bool ray_piece(const Piece& piece, const btVector3& o, const btVector3& d, btScalar max, btScalar& distance,
               btVector3& normal) {
    // Solves |o + d * t| = r for the nearer root, with d of unit length. For o = (0, 0, -5), d =
    // (0, 0, 1) and r = 1: c = 24, b = -5, disc = 1, so t = 4 and the normal is (0, 0, -1).
    if (piece.shape == ColliderShape::Sphere) {
        const btScalar r = piece.radius;
        const btScalar c = o.length2() - r * r;
        // c is zero or less when the origin is inside the sphere or on its surface.
        if (c <= 0) return false;
        const btScalar b = o.dot(d);
        const btScalar disc = b * b - c;
        if (disc < 0) return false;
        const btScalar t = -b - std::sqrt(disc);
        if (t < 0 || t > max) return false;
        distance = t;
        normal = (o + d * t) / r;
        return true;
    }
    const btVector3& h = piece.half_extents;
    if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z()) return false;
    // Slab test: the ray is in the box while it is between both faces on every axis, so the entry
    // is the latest of the near crossings and the exit the earliest of the far ones. With half
    // extents of 1, o = (-3, 0.5, 0) and d = (1, 0, 0), x gives 2 to 4, y and z are parallel and
    // inside, so the distance is 2.
    btScalar t_min = -BT_LARGE_FLOAT;
    // Starting from max drops boxes entered beyond it, while an entry at exactly max still counts;
    // raycast() needs that to settle equal distances by id.
    btScalar t_max = max;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a component this small would give huge or infinite crossings, so the axis is
        // judged by the origin's place alone.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (std::fabs(o[i]) > h[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t1 = (-h[i] - o[i]) * inv;
        btScalar t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > t_min) {
            t_min = t1;
            axis = i;
        }
        t_max = std::min(t_max, t2);
        if (t_min > t_max) return false;
    }
    // The origin is outside, so a box behind it has its entry behind it too.
    if (axis < 0 || t_min < 0) return false;
    distance = t_min;
    normal.setValue(0, 0, 0);
    // The face entered looks against the ray: moving towards +x meets the face whose normal is -x.
    normal[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    return true;
}

}  // namespace

// The initial step length serves bodies built by a ray cast before the first step; step() replaces
// it with the length it is given.
PhysicsWorld::PhysicsWorld(ObjectHost& host)
    : m_host(host), m_bullet(std::make_unique<BulletWorld>()), m_step_seconds(static_cast<float>(k_fixed_step)) {
    gCalculateCombinedRestitutionCallback = &average_restitution;
    gCalculateCombinedFrictionCallback = &average_friction;
    m_bullet->world.setGravity(to_bt(m_gravity));
    m_bodies.reserve(64);
    m_previous.reserve(64);
    m_current.reserve(64);
    m_events.reserve(32);
    m_candidates.reserve(32);
    m_scratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive this world (it goes before its objects only in odd orders) must
    // not call back into it.
    for (const auto& body : m_bodies) {
        for (const auto& c : body->object().components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->m_body = nullptr;
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) rb->m_body = nullptr;
        }
    }
    // The bodies point into the Bullet world, so they go while it still exists.
    m_bodies.clear();
}

void PhysicsWorld::set_gravity(Vec3 g) {
    // This copy outlives the Bullet world: restart() gives it to the next one, and prepare() hands
    // it to each body.
    m_gravity = g;
    m_bullet->world.setGravity(to_bt(g));
    for (const auto& body : m_bodies) body->apply_gravity(g);
}

// --- components --------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::body_for(GameObject& object) {
    // Any component already attached leads to the object's body. The one being attached has no
    // m_body yet and is passed over.
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->m_body) return *collider->m_body;
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->m_body) return *rb->m_body;
    }
    // Components and parts keep plain pointers to the body; holding it by unique_ptr keeps its
    // address when the vector grows. It starts empty, so the caller must add its component at
    // once.
    m_bodies.push_back(std::make_unique<PhysicsBody>(*this, *m_bullet, object));
    return *m_bodies.back();
}

void PhysicsWorld::forget_body(PhysicsBody& body) {
    // Destroys the body, so the reference is dead afterwards. The remaining bodies keep their
    // creation order.
    std::erase_if(m_bodies, [&](const auto& b) { return b.get() == &body; });
}

void PhysicsWorld::attach(Collider& collider) {
    if (collider.m_body) return;
    collider.m_id = m_next_id++;
    PhysicsBody& body = body_for(collider.game_object());
    body.add(collider);
    collider.m_body = &body;
}

void PhysicsWorld::attach(Rigidbody& rb) {
    if (rb.m_body) return;
    PhysicsBody& body = body_for(rb.game_object());
    // The extra rigid body keeps a null m_body, so detaching it later does nothing. No empty body
    // is left behind, because a newly made one has no rigid body and never gets here.
    if (body.rigidbody()) {
        spdlog::warn("'{}' has a second rigid body; only the first one moves it", rb.game_object().path());
        return;
    }
    rb.m_id = m_next_id++;
    body.set_rigidbody(&rb);
    rb.m_body = &body;
}

void PhysicsWorld::detach(Collider& collider) {
    PhysicsBody* body = collider.m_body;
    if (!body) return;
    // Clearing the pointer first makes a second detach do nothing. The body itself goes with its
    // last component.
    collider.m_body = nullptr;
    body->remove(collider);
    if (body->empty()) forget_body(*body);
}

void PhysicsWorld::detach(Rigidbody& rb) {
    PhysicsBody* body = rb.m_body;
    if (!body) return;
    rb.m_body = nullptr;
    body->set_rigidbody(nullptr);
    if (body->empty()) forget_body(*body);
}

void PhysicsWorld::restart() {
    // The order matters: bodies leave the old simulation while it exists, and get the new one only
    // once it is made.
    for (const auto& body : m_bodies) body->unbuild();
    m_bullet = std::make_unique<BulletWorld>();
    m_bullet->world.setGravity(to_bt(m_gravity));
    for (const auto& body : m_bodies) body->set_bullet(*m_bullet);
    // With no previous contacts, nothing ends with an exit event, and pairs that touch in the new
    // simulation are reported as entering again. Ids are not reset, so the colliders keep their
    // relative order.
    m_previous.clear();
    m_current.clear();
    m_events.clear();
}

// --- the step ----------------------------------------------------------------------------------

void PhysicsWorld::prepare(bool moves_only) {
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        m_bodies[i]->prepare(m_scratch, m_gravity, m_step_seconds, moves_only);
}

void PhysicsWorld::step(float seconds) {
    if (seconds <= 0.0f) return;
    // Set before prepare(), which passes it on to the bodies.
    m_step_seconds = seconds;
    prepare(false);
    // No sub-steps: exactly one Bullet step of `seconds`, so no time is carried between steps.
    m_bullet->world.stepSimulation(seconds, 0, seconds);
    for (const auto& body : m_bodies) body->finish_step();
    collect_contacts();
    deliver_events();
}

void PhysicsWorld::collect_contacts() {
    m_current.clear();
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet can hold a manifold whose points are still apart or that has none, so its
        // existence alone does not mean contact. One close enough point will do.
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= k_touching;
        if (!touching) continue;
        const auto* a = static_cast<const Part*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Part*>(m->getBody1()->getUserPointer());
        // Parts of the same object can overlap, such as a trigger riding on its own rigid body,
        // and that is not reported.
        if (!a || !b || a->body == b->body) continue;
        ContactKind kind;
        if (a->trigger || b->trigger) {
            // A kinematic rigid body is enough for a trigger, whereas a solid contact needs a
            // dynamic body on one side.
            if (!a->body->has_rigidbody() && !b->body->has_rigidbody()) continue;
            kind = ContactKind::Trigger;
        } else {
            if (!a->body->dynamic() && !b->body->dynamic()) continue;
            kind = ContactKind::Collision;
        }
        // Bullet may list a pair either way round. Swapping gives it the same key at each step,
        // and the objects stored as first and second follow the ids.
        if (a->id > b->id) std::swap(a, b);
        m_current.push_back({pair_key(a->id, b->id), kind, &a->body->object(), &b->body->object()});
    }
    std::sort(m_current.begin(), m_current.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // Starts and ends, in key order.
    std::size_t p = 0;
    std::size_t c = 0;
    // Walks both sorted lists together: a key only in the current list starts, one only in the
    // previous list ends, one in both goes on silently. Previous 1, 2 and current 2, 3 give an
    // exit for 1 and an enter for 3. This needs both lists sorted by key.
    while (p < m_previous.size() || c < m_current.size()) {
        if (c < m_current.size() && (p >= m_previous.size() || m_current[c].key < m_previous[p].key)) {
            const Contact& now = m_current[c++];
            m_events.push_back(
                {now.kind == ContactKind::Trigger ? Event::Type::TriggerEnter : Event::Type::CollisionEnter, now.first,
                 now.second});
        } else if (c >= m_current.size() || m_previous[p].key < m_current[c].key) {
            const Contact& gone = m_previous[p++];
            // The end of a trigger overlap has no event; its entry is just passed.
            if (gone.kind == ContactKind::Collision)
                m_events.push_back({Event::Type::CollisionExit, gone.first, gone.second});
        } else {
            ++p;
            ++c;
        }
    }
    std::swap(m_previous, m_current);
}

void PhysicsWorld::deliver_events() {
    // Handlers may destroy or switch off objects; destruction waits for the end of the frame, so
    // the references stay good, and a side that went out meanwhile is not told.
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        // A copy, because a handler that leads to restart() empties m_events; the loop rereads the
        // size and then stops.
        const Event e = m_events[i];
        GameObject* a = e.first.get();
        GameObject* b = e.second.get();
        if (!a || !b || !live(*a) || !live(*b)) continue;
        fire(e.type, *a, *b);
        fire(e.type, *b, *a);  // both sides hear of it, even if the first one's handler retired itself
    }
    m_events.clear();
}

void PhysicsWorld::fire(Event::Type type, GameObject& self, GameObject& other) {
    // The size and the component are read afresh on each pass, since a handler may add components
    // or switch off a later behaviour, which is then skipped.
    for (std::size_t i = 0; i < self.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(self.components()[i].get());
        if (!b || !b->is_active_and_enabled() || b->destroy_pending()) continue;
        m_host.guarded(b->type_name(), [&] {
            switch (type) {
                case Event::Type::CollisionEnter:
                    b->on_collision_enter(other);
                    break;
                case Event::Type::CollisionExit:
                    b->on_collision_exit(other);
                    break;
                case Event::Type::TriggerEnter:
                    b->on_trigger_enter(other);
                    break;
            }
        });
    }
}

// --- ray casts ---------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                QueryTriggers triggers) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Written as negated comparisons so that NaN fails too.
    if (!(length > 0.0f) || !std::isfinite(length) || !(max_distance > 0.0f)) return std::nullopt;
    // An infinite distance is allowed and cut here, which keeps the end point of the ray finite.
    max_distance = std::min(max_distance, k_longest_ray);
    prepare(true);

    const btVector3 from = to_bt(origin);
    const btVector3 dir = to_bt(direction) / length;
    const btVector3 to = from + dir * max_distance;
    m_candidates.clear();
    RayCandidates candidates(m_candidates, from, to);
    m_bullet->broadphase.rayTest(from, to, candidates);

    const Part* best = nullptr;
    const Piece* best_piece = nullptr;
    // The limit shrinks with each hit, so ray_piece() rejects farther shapes itself: after a hit
    // at 6, a shape at 9 fails and one at 4 takes over.
    btScalar best_distance = max_distance;
    btVector3 best_normal(0, 0, 0);
    for (const void* pointer : m_candidates) {
        const auto* part = static_cast<const Part*>(pointer);
        if (triggers == QueryTriggers::Ignore && part->trigger) continue;
        const btTransform& t = part->object->getWorldTransform();
        for (const Piece& piece : part->pieces) {
            const btTransform frame = t * piece.local;
            const btVector3 o = frame.invXform(from);
            // The basis is a pure rotation, so its transpose is its inverse and the direction
            // keeps unit length; distances in the shape's frame are therefore world distances.
            const btVector3 d = frame.getBasis().transpose() * dir;
            btScalar distance = 0;
            btVector3 normal;
            if (!ray_piece(piece, o, d, best_distance, distance, normal)) continue;
            // Equal distances go to the older collider, so the answer never depends on the tree.
            if (best && (distance > best_distance || (distance == best_distance && part->id > best->id))) continue;
            best = part;
            best_piece = &piece;
            best_distance = distance;
            best_normal = frame.getBasis() * normal;
        }
    }
    if (!best) return std::nullopt;
    RaycastHit hit;
    hit.object = &best->body->object();
    hit.collider = best_piece->collider;
    hit.distance = best_distance;
    hit.point = from_bt(from + dir * best_distance);
    hit.normal = from_bt(best_normal.normalized());
    return hit;
}

}  // namespace engine

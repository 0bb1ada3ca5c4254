#pragma once
// BulletWorld: one Bullet simulation (internal to physics3d). Made afresh for every scene, so a
// scene's run never depends on what ran before it.

#include <btBulletDynamicsCommon.h>

namespace engine {

struct BulletWorld {
    // Bullet would refresh every object's bounds in every step; static colliders are asleep
    // instead, and their bounds are refreshed when game code moves them (PhysicsBody).
    BulletWorld() { world.setForceUpdateAllAabbs(false); }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// Collision groups: static colliders never meet each other; everything else meets everything.
inline constexpr int k_group_dynamic = btBroadphaseProxy::DefaultFilter;
inline constexpr int k_group_moved = btBroadphaseProxy::KinematicFilter;  // kinematic bodies, riding triggers
inline constexpr int k_group_static = btBroadphaseProxy::StaticFilter;
inline constexpr int k_mask_all = btBroadphaseProxy::AllFilter;
inline constexpr int k_mask_static = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

}  // namespace engine

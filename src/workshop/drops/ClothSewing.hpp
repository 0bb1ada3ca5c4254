#pragma once
// ClothSewing: the needle holder ("SewOBject") of the stitching screen, which leaves the stitch
// dots. Every SpawnRate seconds of game time (0.4, and at once on its first frame) it casts a 3D
// ray into the screen from the holder and, if the ray meets the collider under the cloth, copies
// the dot template `DotObject` into "DOT_prefab" (the dots' container on the cloth) at the holder.
// Off the cloth the ray meets nothing and no dot is made.
//
// The ray starts at P + (P.x, P.y + rayCastValue, -10), P the holder's world position, and runs 250
// units along the holder's forward direction: the scene keeps the holder at the canvas centre,
// where that start is straight in front of it.
//
//   start        SpawnRate = 0.4
//   update       the clock and the dots
//   pointRESET   the clock and the ray offset back to 0 (the sewing retry)

#include <optional>
#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/physics3d/raycast_hit.hpp"
#include "platform/scene/registry.hpp"

class ClothSewing : public engine::Behaviour {
public:
    float SpawnRate = 0.0f;     // seconds between two dots
    float nextSpawn = 0.0f;     // changeValue at which the next dot is due
    float rayCastValue = 0.0f;  // the ray's start, up from the holder (scene)
    float changeValue = 0.0f;   // this spawner's running time, game seconds
    std::string DotObject;      // the dot template's name (scene)

    void start() override;
    void update() override;
    void pointRESET();

    static void bind(engine::ClassBinder<ClothSewing>& b);

private:
    void spawn_dot();

    std::optional<engine::RaycastHit> hit;  // the last ray's
};

#pragma once
// CameraView: how world units meet the screen, for one frame. An orthographic view: a world point
// is projected onto the view's plane (dropping the depth axis) and scaled so that `height` world
// units span the screen's 1280 canvas pixels, with `centre` in the middle of the screen.
//
//   Front   looks along +z: screen right is +x, screen up is +y (the 2D screens and the jumper)
//   Down    looks down along -y: screen right is +x, screen up is +z (the brick game's table)
//
// The canvas view (no camera in the scene, or an object drawn in screen space) is Front with
// centre (0, 0, -10) and height 1280: one world unit is one canvas pixel, as the 2D screens are
// made, and the canvas plane z = 0 lies 10 units in front of it.
// Screen points are logical canvas pixels, 0..720 from the left and 0..1280 from the bottom.

#include "platform/objects/math.hpp"
#include "platform/objects/rect_transform.hpp"

namespace engine {

enum class CameraFacing { Front, Down };

struct CameraView {
    Vec3 centre{};                   // world point at the middle of the screen
    float height = k_canvas_size.y;  // world units from the bottom of the screen to its top
    CameraFacing facing = CameraFacing::Front;

    static CameraView canvas() { return {{0.0f, 0.0f, -10.0f}}; }

    // Canvas pixels per world unit.
    float pixels_per_unit() const { return k_canvas_size.y / height; }
    // A world point on the view's plane: (x, y) for Front, (x, z) for Down.
    Vec2 plane(Vec3 world) const {
        return facing == CameraFacing::Front ? Vec2{world.x, world.y} : Vec2{world.x, world.z};
    }
    // Screen point of a point of the view's plane, and of a world point.
    Vec2 plane_to_screen(Vec2 p) const {
        const Vec2 c = plane(centre);
        const float s = pixels_per_unit();
        return {k_canvas_size.x * 0.5f + (p.x - c.x) * s, k_canvas_size.y * 0.5f + (p.y - c.y) * s};
    }
    Vec2 to_screen(Vec3 world) const { return plane_to_screen(plane(world)); }
    // The point of the view's plane under a screen point.
    Vec2 screen_to_plane(Vec2 screen) const {
        const Vec2 c = plane(centre);
        const float u = height / k_canvas_size.y;
        return {c.x + (screen.x - k_canvas_size.x * 0.5f) * u, c.y + (screen.y - k_canvas_size.y * 0.5f) * u};
    }
    // The world point under a screen point, `depth` world units in front of the camera (along
    // +z for Front, down along -y for Down).
    Vec3 to_world(Vec2 screen, float depth) const {
        const Vec2 p = screen_to_plane(screen);
        return facing == CameraFacing::Front ? Vec3{p.x, p.y, centre.z + depth} : Vec3{p.x, centre.y - depth, p.y};
    }

    friend bool operator==(const CameraView&, const CameraView&) = default;
};

}  // namespace engine

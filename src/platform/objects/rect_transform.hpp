#pragma once
// RectTransform: where an object sits on the canvas.
//
// Units are canvas units of the 720 x 1280 portrait reference canvas, y up, degrees for angles.
// The anchor is a normalised point in the parent's rect; the anchored position is the pivot's
// offset from that point. The local position is the pivot's position in the parent's space, measured
// from the parent's pivot. Top-level objects have the whole canvas as parent rect, with the canvas
// centre at world (0, 0).

#include "platform/objects/math.hpp"

namespace engine {

class GameObject;

inline constexpr Vec2 k_canvas_size{720.0f, 1280.0f};

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : m_owner(owner) {}

    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};

    Vec2 anchored_position() const { return m_anchored; }
    void set_anchored_position(Vec2 p) { m_anchored = p; }
    float local_z() const { return m_z; }

    Vec3 local_position() const;
    void set_local_position(Vec3 p);

    Vec3 local_rotation() const { return m_rotation; }  // euler degrees; only z turns a 2D object
    void set_local_rotation(Vec3 degrees) { m_rotation = degrees; }
    Vec3 local_scale() const { return m_scale; }
    void set_local_scale(Vec3 s) { m_scale = s; }

    Vec3 world_position() const;
    void set_world_position(Vec3 p);
    float world_rotation_z() const;  // degrees, not wrapped
    Vec2 world_scale() const;

    // A point given relative to this object's pivot, in its own unscaled units, to world space.
    Vec2 local_point_to_world(Vec2 p) const;
    Vec2 world_point_to_local(Vec2 p) const;

    // Turns the object about a world point: its position moves on the circle and its own rotation
    // grows by the same angle. Only the z component of the axis matters on the canvas (its sign
    // gives the direction).
    void rotate_around(Vec3 world_point, Vec3 axis, float degrees);

    // Parent's rect size and pivot, or the canvas for a top-level object.
    Vec2 parent_size() const;
    Vec2 parent_pivot() const;

private:
    GameObject& m_owner;
    Vec2 m_anchored{};
    float m_z = 0.0f;
    Vec3 m_rotation{};
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
};

}  // namespace engine

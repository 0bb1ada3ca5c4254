/*
 * Converts a position between the stored anchored form, the parent's space and world space. World
 * values are worked out on each call by recursing up the parents, so a change to a parent shows at
 * once in its children.
 */
#include "platform/objects/rect_transform.hpp"

#include "platform/objects/game_object.hpp"

namespace engine {

Vec2 RectTransform::parent_size() const {
    const GameObject* p = m_owner.parent();
    return p ? p->rect().size : k_canvas_size;
}

Vec2 RectTransform::parent_pivot() const {
    const GameObject* p = m_owner.parent();
    return p ? p->rect().pivot : Vec2{0.5f, 0.5f};
}

Vec3 RectTransform::local_position() const {
    // With a parent of 200 x 100, pivot (0.5, 0.5) and anchor (1, 0.5), the offset is (0.5, 0) *
    // (200, 100) = (100, 0).
    const Vec2 anchor_offset = (anchor - parent_pivot()) * parent_size();
    const Vec2 p = m_anchored + anchor_offset;
    return {p.x, p.y, m_z};
}

void RectTransform::set_local_position(Vec3 p) {
    const Vec2 anchor_offset = (anchor - parent_pivot()) * parent_size();
    m_anchored = p.xy() - anchor_offset;
    m_z = p.z;
}

float RectTransform::world_rotation_z() const {
    const GameObject* p = m_owner.parent();
    return m_rotation.z + (p ? p->rect().world_rotation_z() : 0.0f);
}

Vec2 RectTransform::world_scale() const {
    const GameObject* p = m_owner.parent();
    const Vec2 own{m_scale.x, m_scale.y};
    // Scales multiply axis by axis up the chain, whatever the rotations between them.
    return p ? own * p->rect().world_scale() : own;
}

Vec3 RectTransform::world_position() const {
    const Vec3 local = local_position();
    const GameObject* p = m_owner.parent();
    if (!p) return local;
    const Vec2 w = p->rect().local_point_to_world(local.xy());
    // Depth only adds up along the parents; scale and rotation leave it alone.
    return {w.x, w.y, local.z + p->rect().world_position().z};
}

void RectTransform::set_world_position(Vec3 w) {
    const GameObject* p = m_owner.parent();
    if (!p) {
        set_local_position(w);
        return;
    }
    const Vec2 local = p->rect().world_point_to_local(w.xy());
    set_local_position({local.x, local.y, w.z - p->rect().world_position().z});
}

Vec2 RectTransform::local_point_to_world(Vec2 point) const {
    const Vec3 origin = world_position();
    return origin.xy() + rotate(point * world_scale(), world_rotation_z());
}

Vec2 RectTransform::world_point_to_local(Vec2 point) const {
    const Vec3 origin = world_position();
    // Undoes local_point_to_world in reverse order: origin off, rotation back, then scale divided
    // out.
    const Vec2 unrotated = rotate(point - origin.xy(), -world_rotation_z());
    const Vec2 s = world_scale();
    // An axis scaled to 0 has no inverse, so it gives 0 instead of dividing by zero.
    return {s.x != 0.0f ? unrotated.x / s.x : 0.0f, s.y != 0.0f ? unrotated.y / s.y : 0.0f};
}

void RectTransform::rotate_around(Vec3 world_point, Vec3 axis, float degrees) {
    if (axis.z == 0.0f) return;
    const float angle = axis.z > 0.0f ? degrees : -degrees;
    const Vec3 here = world_position();
    const Vec2 moved = world_point.xy() + rotate(here.xy() - world_point.xy(), angle);
    // Only x and y move on the circle; the depth is written back as it was.
    set_world_position({moved.x, moved.y, here.z});
    m_rotation.z += angle;
}

}  // namespace engine

#include "platform/systems/event_system.hpp"

#include "platform/backends/backend.hpp"
#include "platform/backends/input.hpp"
#include "platform/components/button.hpp"
#include "platform/components/event_trigger.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/gui/gui.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"

namespace engine {

namespace {

// `point` is on the plane of the view the object is drawn through: world (x, y) looking along z,
// (x, z) looking down, where objects are drawn upright.
bool inside_rect(const GameObject& o, Vec2 point, CameraFacing facing) {
    const RectTransform& r = o.rect();
    Vec2 local;
    if (facing == CameraFacing::Front) {
        local = r.world_point_to_local(point);
    } else {
        const Vec3 w = r.world_position();
        const Vec2 s = r.world_scale();
        local = {s.x != 0.0f ? (point.x - w.x) / s.x : 0.0f, s.y != 0.0f ? (point.y - w.z) / s.y : 0.0f};
    }
    const Vec2 min = r.size * Vec2{-r.pivot.x, -r.pivot.y};
    const Vec2 max = r.size * Vec2{1.0f - r.pivot.x, 1.0f - r.pivot.y};
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

bool is_raycast_target(const GameObject& o) {
    if (const auto* image = o.get_component<Image>(); image && image->enabled() && image->raycast_target) return true;
    if (const auto* text = o.get_component<Text>(); text && text->enabled() && text->raycast_target) return true;
    return false;
}

EventTrigger* trigger_with(GameObject* o, PointerEventKind kind) {
    auto* t = o->get_component<EventTrigger>();
    return t && !t->of(kind).empty() && t->enabled() ? t : nullptr;
}

// First object from `hit` up the parents for which `accepts` holds.
template <class Accepts>
GameObject* upwards(GameObject* hit, Accepts accepts) {
    for (GameObject* o = hit; o; o = o->parent())
        if (accepts(*o)) return o;
    return nullptr;
}

void send(GameObject* target, PointerEventKind kind) {
    if (!target) return;
    if (auto* t = trigger_with(target, kind)) t->of(kind).invoke(target);
}

}  // namespace

GameObject* EventSystem::raycast_below(GameObject& o, Vec2 point, CameraFacing facing) const {
    if (!o.active_self() || o.destroy_pending()) return nullptr;
    // Children draw over their parent, later siblings over earlier ones: test in reverse.
    const auto& children = o.children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (GameObject* hit = raycast_below(*children[i], point, facing)) return hit;
    return is_raycast_target(o) && inside_rect(o, point, facing) ? &o : nullptr;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    // Each top-level object is seen through its own view: the camera's, or the canvas for
    // screen-space ones (World::view_of).
    const CameraView camera = m_host.camera_view();
    const CameraView canvas = CameraView::canvas();
    m_host.roots_in_draw_order(m_roots_scratch);
    for (std::size_t i = m_roots_scratch.size(); i-- > 0;) {
        GameObject* root = m_roots_scratch[i];
        const CameraView& view = root->screen_space ? canvas : camera;
        if (GameObject* hit = raycast_below(*root, view.screen_to_plane(screen), view.facing)) return hit;
    }
    return nullptr;
}

void EventSystem::process(Input& input) {
    for (const PointerInput& e : input.pointer_events()) {
        switch (e.kind) {
            case PointerInput::Kind::Down:
                input.set_pointer(e.screen, true);
                pointer_down(e.screen);
                break;
            case PointerInput::Kind::Move:
                input.set_pointer(e.screen, input.pointer_pressed());
                pointer_move(e.screen);
                break;
            case PointerInput::Kind::Up:
                input.set_pointer(e.screen, false);
                pointer_up(e.screen);
                break;
        }
    }
}

void EventSystem::pointer_down(Vec2 screen) {
    if (m_pressed) pointer_up(screen);  // a lost release: finish the old gesture first
    // A finger on a label or button of the immediate-mode GUI is the GUI's, not the scene's.
    if (m_host.backend().gui().covers(screen)) return;
    GameObject* hit = raycast(screen);
    m_pressed = true;
    m_dragging = false;
    m_press_position = screen;
    m_press_target = upwards(hit, [](GameObject& o) {
        return trigger_with(&o, PointerEventKind::Down) || trigger_with(&o, PointerEventKind::Up) ||
               o.get_component<Button>();
    });
    m_click_target = upwards(
        hit, [](GameObject& o) { return trigger_with(&o, PointerEventKind::Click) || o.get_component<Button>(); });
    m_drag_target = upwards(hit, [](GameObject& o) {
        const auto* t = o.get_component<EventTrigger>();
        return t && t->enabled() && t->handles_drag();
    });
    send(m_press_target.get(), PointerEventKind::Down);
}

void EventSystem::pointer_move(Vec2 screen) {
    if (!m_pressed) return;
    if (!m_dragging) {
        if ((screen - m_press_position).length() < k_drag_threshold || !m_drag_target) return;
        m_dragging = true;
        m_click_target.reset();  // a drag is never a click
        send(m_drag_target.get(), PointerEventKind::BeginDrag);
    }
    send(m_drag_target.get(), PointerEventKind::Drag);
}

void EventSystem::pointer_up(Vec2 screen) {
    if (!m_pressed) return;
    m_pressed = false;
    send(m_press_target.get(), PointerEventKind::Up);
    if (GameObject* target = m_click_target.get(); target && !m_dragging) {
        // The click counts only when the finger lifts over the object that got it.
        GameObject* hit = raycast(screen);
        bool over = false;
        for (GameObject* o = hit; o; o = o->parent()) over = over || o == target;
        if (over) {
            if (auto* button = target->get_component<Button>(); button && button->enabled()) {
                if (button->interactable) button->on_click.invoke(target);
            }
            send(target, PointerEventKind::Click);
        }
    }
    if (m_dragging) send(m_drag_target.get(), PointerEventKind::EndDrag);
    m_dragging = false;
    m_press_target.reset();
    m_click_target.reset();
    m_drag_target.reset();
}

void EventSystem::reset() {
    m_pressed = false;
    m_dragging = false;
    m_press_target.reset();
    m_click_target.reset();
    m_drag_target.reset();
}

}  // namespace engine

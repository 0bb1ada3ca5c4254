// The engine's own components under their scene keys. The order here is the order in which an
// object's keys are applied and its components made; each type's fields are in its own bind().

#include "platform/components/audio_source.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/button.hpp"
#include "platform/components/camera.hpp"
#include "platform/components/event_trigger.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "platform/objects/rect_transform.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/sphere_collider.hpp"
#include "platform/scene/registry.hpp"

namespace engine {

namespace {

void set_z(RectTransform& r, float z) { r.set_local_position({r.local_position().x, r.local_position().y, z}); }

// The rect belongs to the object model below the components, so its keys are bound here.
void bind_rect(ClassBinder<RectTransform>& b) {
    b.field("anchor", &RectTransform::anchor);
    b.field("pivot", &RectTransform::pivot);
    b.field("size", &RectTransform::size);
    b.field("pos", &RectTransform::set_anchored_position);
    b.field("z", &set_z);
    b.field("rotation", &RectTransform::set_local_rotation, field_form::Angles{});
    b.field("scale", &RectTransform::set_local_scale, field_form::XyOrXyz{1.0f});
}

}  // namespace

void add_builtin_components(Registry& r) {
    r.component<RectTransform>("rect", Placement::Adjust, &bind_rect);
    r.component<Image>("image", Placement::Adjust);
    r.component<Text>("text", Placement::Adjust);
    r.component<BoxTrigger2D>("trigger", Placement::Add);
    r.component<Rigidbody>("rigidbody", Placement::Adjust);
    r.component_or_list<BoxCollider>("box_collider", Placement::Adjust);
    r.component_or_list<SphereCollider>("sphere_collider", Placement::Adjust);
    r.component<Camera>("camera", Placement::Adjust);
    r.component<AudioSource>("audio", Placement::Add);
    ComponentKey& tweens = r.component_list("tweens", "tween");
    r.kind<TweenPosition>(tweens, "position");
    r.kind<TweenScale>(tweens, "scale");
    r.kind<TweenRotation>(tweens, "rotation");
    r.kind<TweenColor>(tweens, "color");
    // Their callbacks name controllers anywhere in the scene: bound once every one exists.
    r.component<Button>("button", Placement::Add, true);
    r.component<EventTrigger>("events", Placement::Add, true);
}

}  // namespace engine

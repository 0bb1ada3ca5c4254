/*
 * Dresses a girl from her saved look and keeps a dressed copy in step with her plain figure.
 * show() always sets the plain pictures first, then reads the look from the prefs; only if that
 * look wears a dress does put_on() fill the layers. The plain figure then turns see-through and
 * this object is switched on, or the other way round. After that, update() copies the figure's
 * blink and happy states to the dressed faces every frame.
 */
#include "menus/DressedLook.hpp"

#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

using SavedLook::Item;

// Where each item sits on her, from the middle of her 460 x 860 Dress-up rect (Dress-up's worn
// objects and bag rule, less the girl's place there, (10, 80)).
constexpr engine::Vec2 k_bag_at{-88.0f, -167.0f};
constexpr engine::Vec2 k_fifth_bag_at{-85.0f, -150.0f};  // the fifth bag hangs a little higher

// The names are those of the child objects that layer() looks up. A kind without a case gives an
// empty name.
constexpr std::string_view layer_of(Item kind) {
    switch (kind) {
        case Item::Sandals:
            return "Sandals";
        case Item::Buttons:
            return "Buttons";
        case Item::Clips:
            return "Clips";
        case Item::Bag:
            return "Bag";
    }
    return {};
}

// An unset object or one without an image is passed over, so a screen may leave out a face such as
// figure_happy.
void set_alpha(const engine::Ref<engine::GameObject>& object, float alpha) {
    if (!object) return;
    if (auto* image = object->get_component<engine::Image>()) image->color.a = alpha;
}

void set_sprite(const engine::Ref<engine::GameObject>& object, std::string sprite) {
    if (!object) return;
    if (auto* image = object->get_component<engine::Image>()) image->sprite = std::move(sprite);
}

}  // namespace

void DressedLook::bind(engine::ClassBinder<DressedLook>& b) {
    b.field("girl", &DressedLook::girl);
    b.field("figure", &DressedLook::figure);
    b.field("figure_eyes", &DressedLook::figure_eyes);
    b.field("figure_happy", &DressedLook::figure_happy);
}

void DressedLook::start() { show(girl); }

void DressedLook::show(int girl_number) {
    girl = girl_number;
    set_sprite(figure, SavedLook::plain_sprite(girl));
    set_sprite(figure_eyes, SavedLook::plain_eyes_sprite(girl));
    set_sprite(figure_happy, SavedLook::plain_happy_sprite(girl));
    const SavedLook::Look look = SavedLook::read(world().prefs(), girl);
    m_dressed = SavedLook::wears_dress(girl, look);
    if (m_dressed) put_on(girl, look);
    // Only the alpha changes, not the enabled flags, because follow_figure() reads those flags
    // from the see-through images.
    set_figure_alpha(m_dressed ? 0.0f : 1.0f);
    game_object().set_active(m_dressed);
    // Run once here so that the dressed faces match at once, without waiting for the next
    // update().
    follow_figure();
}

// Throws ObjectNotFound when the child is absent, so the reference it returns is always usable.
engine::Image& DressedLook::layer(std::string_view name) {
    engine::GameObject* part = game_object().find_child(name);
    if (!part) throw engine::ObjectNotFound("'" + game_object().name() + "' has no " + std::string(name));
    return engine::require_component<engine::Image>(*part, "image");
}

void DressedLook::put_on(int girl_number, const SavedLook::Look& look) {
    const int bag = look.item(Item::Bag);
    layer("Dress").sprite = SavedLook::dress_sprite(girl_number, bag != 0);
    engine::Image& eyes = layer("Dress/DressEyes");
    engine::Image& happy = layer("Dress/DressHappy");
    eyes.sprite = SavedLook::dress_eyes_sprite(girl_number);
    happy.sprite = SavedLook::dress_happy_sprite(girl_number);
    m_dress_eyes = &eyes;
    m_dress_happy = &happy;
    for (Item kind : SavedLook::k_items) {
        engine::Image& worn = layer(layer_of(kind));
        const int number = look.item(kind);
        // Number 0 means nothing of this kind is worn: the layer is disabled and keeps its old
        // sprite.
        worn.set_enabled(number != 0);
        if (number != 0) worn.sprite = SavedLook::item_sprite(kind, number);
    }
    // The place is set for every worn bag, not just the fifth, so changing from the fifth to
    // another moves the layer back from y -150 to -167.
    if (bag != 0)
        game_object().find_child("Bag")->rect().set_anchored_position(
            bag == SavedLook::k_items_per_kind ? k_fifth_bag_at : k_bag_at);
}

void DressedLook::set_figure_alpha(float alpha) {
    set_alpha(figure, alpha);
    set_alpha(figure_eyes, alpha);
    set_alpha(figure_happy, alpha);
}

void DressedLook::update() { follow_figure(); }

// The screen blinks and cheers the plain figure; the dressed one does the same at once.
void DressedLook::follow_figure() {
    if (!m_dressed) return;
    const auto enabled = [](const engine::Ref<engine::GameObject>& o) {
        const auto* image = o ? o->get_component<engine::Image>() : nullptr;
        return image && image->enabled();
    };
    // A missing figure object or image counts as not enabled, which turns the dressed face off.
    if (m_dress_eyes) m_dress_eyes->set_enabled(enabled(figure_eyes));
    if (m_dress_happy) m_dress_happy->set_enabled(enabled(figure_happy));
}

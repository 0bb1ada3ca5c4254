#include "workshop/tools/KeepLook.hpp"

#include <spdlog/spdlog.h>

#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace KeepLook {

namespace {

// The worn object of each kind, as the Dress-up rules name them.
constexpr std::string_view worn_object(SavedLook::Item kind) {
    switch (kind) {
        case SavedLook::Item::Sandals:
            return "Sandle";
        case SavedLook::Item::Buttons:
            return "Button";
        case SavedLook::Item::Clips:
            return "Clips";
        case SavedLook::Item::Bag:
            return "Bags";
    }
    return {};
}

// Shown is what the child sees: the object active and its picture on (the rules show it).
int worn_item(const engine::World& world, SavedLook::Item kind) {
    const engine::GameObject* worn = world.find(worn_object(kind));
    if (!worn) return 0;
    const auto* image = worn->get_component<engine::Image>();
    if (!image || !image->enabled()) return 0;
    return SavedLook::item_number(kind, image->sprite);
}

}  // namespace

SavedLook::Look worn_in(const engine::World& world, int girl) {
    SavedLook::Look look;
    look.cloth = SavedLook::cloth_of(girl);
    for (SavedLook::Item kind : SavedLook::k_items) look.set_item(kind, worn_item(world, kind));
    return look;
}

void keep_worn(engine::World& world, int girl) {
    const SavedLook::Look look = worn_in(world, girl);
    SavedLook::keep(world.prefs(), girl, look);
    spdlog::info("wardrobe: girl {} keeps cloth {}, sandals {}, buttons {}, clips {}, bag {}", girl, look.cloth,
                 look.item(SavedLook::Item::Sandals), look.item(SavedLook::Item::Buttons),
                 look.item(SavedLook::Item::Clips), look.item(SavedLook::Item::Bag));
}

}  // namespace KeepLook

#include "workshop/tools/SpriteForGirl.hpp"

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

void SpriteForGirl::bind(engine::ClassBinder<SpriteForGirl>& b) { b.field("_sprites", &SpriteForGirl::_sprites); }

void SpriteForGirl::start() {
    const int n = StaticVariables::CharacterSelected;
    auto* picture = game_object().get_component<engine::Image>();
    if (picture && n >= 1 && n <= static_cast<int>(_sprites.size()))
        picture->sprite = _sprites[static_cast<std::size_t>(n - 1)];
    world().destroy(this);  // its work is done: no frame of the stage pays for it again
}

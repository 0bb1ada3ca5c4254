#include "core/FrameNumberText.hpp"

#include <charconv>

#include "platform/components/text.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"

void FrameNumberText::bind(engine::ClassBinder<FrameNumberText>& b) { b.field("prefix", &FrameNumberText::prefix); }

void FrameNumberText::update() {
    engine::Text* text = game_object().get_component<engine::Text>();
    if (!text) return;
    // Written in place: once the string has grown to the longest number, no frame allocates.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, world().time().frame).ptr;
    text->text.assign(prefix);
    text->text.append(digits, end);
}

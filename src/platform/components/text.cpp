/*
 * Ties scene-file keys to a text's members, with the alignment written as one of three words.
 */
#include "platform/components/text.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void Text::bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text);
    b.field("size", &Text::font_size);
    b.field("color", &Text::color);
    b.field("align", &Text::align,
            field_form::Words<TextAlign>{
                {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}});
    b.field("bold", &Text::bold);
    // False unless the scene sets it, whereas an Image starts with true.
    b.field("raycast", &Text::raycast_target);
    b.field("enabled", &Text::set_enabled);
}

}  // namespace engine

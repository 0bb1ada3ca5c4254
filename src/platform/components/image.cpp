/*
 * Ties scene-file keys to an image's members, some written straight into a field and others passed
 * through a setter.
 */
#include "platform/components/image.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void Image::bind(ClassBinder<Image>& b) {
    b.field("sprite", &Image::sprite);
    b.field("color", &Image::color);
    // Passed through the setter, which clamps to 0..1: a scene value of 1.5 is stored as 1.
    b.field("fill", &Image::set_fill_amount);
    b.field("fill_method", &Image::fill_method,
            field_form::Words<FillMethod>{{{"none", FillMethod::None},
                                           {"horizontal", FillMethod::Horizontal},
                                           {"vertical", FillMethod::Vertical},
                                           {"radial360", FillMethod::Radial360}}});
    b.field("fill_origin", &Image::fill_origin);
    b.field("clockwise", &Image::fill_clockwise);
    b.field("fill_degrees", &Image::fill_degrees);
    b.field("raycast", &Image::raycast_target);
    b.field("enabled", &Image::set_enabled);
    // Unlike "fill", this setter stores the number unclamped.
    b.field("alpha", &Image::set_render_alpha);
}

}  // namespace engine

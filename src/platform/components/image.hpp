#pragma once
// Image: a sprite drawn in the object's rect.

#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Origin0 = 0, Origin1 = 1, Origin2 = 2, Origin3 = 3 };

class Image : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<Image>& b);

    std::string sprite;  // resource path, "Stage-2/1-3"; empty draws a plain rectangle of `color`
    Color color{};
    bool raycast_target = true;
    FillMethod fill_method = FillMethod::None;
    int fill_origin = 0;
    bool fill_clockwise = true;
    // Radial fills: the angle that a fill of 1 covers. Less than 360 turns the image into an arc
    // that fills in step with something turning about its centre (a chalk line behind the chalk).
    float fill_degrees = 360.0f;

    float fill_amount() const { return m_fill; }
    void set_fill_amount(float f) { m_fill = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

    // Alpha multiplier on top of color.a, moved by cross-fades (real time).
    float render_alpha() const { return m_render_alpha; }
    void set_render_alpha(float a) { m_render_alpha = a; }
    float drawn_alpha() const { return color.a * m_render_alpha; }

    // Cross-fade state, advanced by the TweenSystem.
    struct Fade {
        bool running = false;
        float from = 1.0f;
        float to = 1.0f;
        double start = 0.0;
        float duration = 0.0f;
        bool ignore_time_scale = true;
    };
    Fade& fade() { return m_fade; }

private:
    float m_fill = 1.0f;
    float m_render_alpha = 1.0f;
    Fade m_fade;
};

}  // namespace engine

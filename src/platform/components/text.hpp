#pragma once
// Text: a line (or a few) of text drawn in the object's rect.

#include <string>

#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<Text>& b);

    std::string text;
    float font_size = 40.0f;  // canvas units
    Color color{0.2f, 0.15f, 0.15f, 1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool raycast_target = false;
};

}  // namespace engine

#pragma once
// BoxTrigger2D: a box trigger area on the canvas.
//
// The box follows its object's rect transform (position, rotation, scale). Pairs are tested in the
// fixed steps; at least one side of a pair must be a moving body (the things a finger carries).

#include <cstdint>

#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

class BoxTrigger2D : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<BoxTrigger2D>& b);

    Vec2 offset{};  // from the object's pivot, in its own units
    Vec2 size{};    // zero: the object's rect size
    bool moving_body = false;

    std::uint32_t id() const { return m_id; }

private:
    friend class TriggerSystem;
    std::uint32_t m_id = 0;
};

}  // namespace engine

#pragma once
// FrameNumberText: shows `prefix` followed by the number of the current frame (the first frame is
// 1) in its object's Text, every frame. The sprite benchmark shows "Quiltora N" this way: a text
// that changes in every frame, as a score or a clock does.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class FrameNumberText : public engine::Behaviour {
public:
    std::string prefix;

    void update() override;

    static void bind(engine::ClassBinder<FrameNumberText>& b);
};

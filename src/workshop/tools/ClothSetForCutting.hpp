#pragma once
// ClothSetForCutting: gives the Cutting scene's cloth and its four pieces the chosen girl's
// pictures, once, on the first frame.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class ClothSetForCutting : public engine::Behaviour {
public:
    void start() override;

    static void bind(engine::ClassBinder<ClothSetForCutting>&) {}
};

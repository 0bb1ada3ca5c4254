#pragma once
// DontDestroy: keeps its object across scene loads. Such objects are long-lived singletons (the
// background music above all): when a scene brings a second copy of one that already lives, the
// newcomer destroys itself, so coming back to the start-up scene never doubles the music.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class DontDestroy : public engine::Behaviour {
public:
    // In awake rather than on the first frame, so a duplicate is gone before its music starts.
    void awake() override;

    static void bind(engine::ClassBinder<DontDestroy>&) {}
};

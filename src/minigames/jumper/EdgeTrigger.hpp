#pragma once
// EdgeTrigger: a trigger at a side of the jumping game's view; a contact there is only written
// to the log.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class EdgeTrigger : public engine::Behaviour {
public:
    void on_trigger_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<EdgeTrigger>&) {}
};

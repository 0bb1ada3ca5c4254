#pragma once
// collisionDetect: the drop-outcome controller on every drop target of a stage scene.
//
// When the trigger area of a moved object (a tool table, or the tool that follows the finger for
// one) starts to overlap this target's area, the drop rules of all stages (stages/Stages.hpp,
// dropRules()) are tried by number; the first rule whose names match applies its effects and no
// later rule is tried. A rule never matches while a scripted tween runs on the moved object.
//
// The rules, with their values and the routines they start, are in the stage files; they act on
// this controller through a DropTarget. A step that needs a missing object throws (require); the
// engine logs it and the rule ends there, with the earlier steps kept.

#include "core/audioPlay.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class collisionDetect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SewingScreen;

    void start() override;
    void on_trigger_enter_2d(engine::BoxTrigger2D& other) override;

    static void bind(engine::ClassBinder<collisionDetect>& b);

private:
    engine::Ref<audioPlay> MSState;
};

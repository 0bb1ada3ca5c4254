#pragma once
// Splash_Logo_anim: fades the logo in and out in real time (independent of the time scale), then
// calls the callbacks configured in the scene.
//   after 1 s:                 FadeIn   (alpha 0 -> 1 over _fFadeTime + 1 s)
//   after `delay` s:           FadeOut  (alpha -> 0 over _fFadeTime s; with isParImg also this
//                                        object's own image over _fFadeTime + 1 s)
//   after delay + _fFadeTime:  DoComplete (TriggerEvents_Complete)

#include "platform/components/behaviour.hpp"
#include "platform/components/callbacks.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/registry.hpp"

class Splash_Logo_anim : public engine::Behaviour {
public:
    // The scene's list of parameterless callbacks.
    using TriggerEvents = engine::Callbacks;

    bool isParImg = false;
    engine::Ref<engine::Image> splashLogo;
    float _fFadeTime = 1.0f;
    float delay = 3.0f;
    TriggerEvents TriggerEvents_Complete;

    void start() override;
    void FadeIn();
    void FadeOut();
    void DoComplete();

    static void bind(engine::ClassBinder<Splash_Logo_anim>& b);

private:
    engine::Routine after_realtime(float seconds, void (Splash_Logo_anim::*action)());
};

/*
 * Plays the logo's timeline: fade in, fade out, then the completion callbacks. The start method
 * launches three separate real-time waits together, so every delay counts from start and no step
 * waits for the one before it.
 */
#include "core/Splash_Logo_anim.hpp"

#include "platform/scene/world.hpp"

namespace {
// White with zero alpha, so a fade to or from k_white changes only the opacity, not the tint.
constexpr engine::Color k_white_clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr engine::Color k_white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float k_fade_in_after = 1.0f;
}  // namespace

void Splash_Logo_anim::bind(engine::ClassBinder<Splash_Logo_anim>& b) {
    b.field("isParImg", &Splash_Logo_anim::isParImg);
    b.field("splashLogo", &Splash_Logo_anim::splashLogo);
    b.field("_fFadeTime", &Splash_Logo_anim::_fFadeTime);
    b.field("delay", &Splash_Logo_anim::delay);
    b.field("TriggerEvents_Complete", &Splash_Logo_anim::TriggerEvents_Complete);
    b.method("FadeIn", &Splash_Logo_anim::FadeIn);
    b.method("FadeOut", &Splash_Logo_anim::FadeOut);
    b.method("DoComplete", &Splash_Logo_anim::DoComplete);
}

void Splash_Logo_anim::start() {
    if (splashLogo) splashLogo->color = k_white_clear;
    start_routine(after_realtime(k_fade_in_after, &Splash_Logo_anim::FadeIn), "FadeIn");
    // The fade-in ends at _fFadeTime + 2 seconds, so a shorter delay starts the fade-out before it
    // is done. With _fFadeTime 1 and delay 3, the logo fades in from 1 to 3 and out from 3 to 4,
    // and DoComplete runs at 4.
    start_routine(after_realtime(delay, &Splash_Logo_anim::FadeOut), "FadeOut");
    start_routine(after_realtime(delay + _fFadeTime, &Splash_Logo_anim::DoComplete), "DoComplete");
}

engine::Routine Splash_Logo_anim::after_realtime(float seconds, void (Splash_Logo_anim::*action)()) {
    co_await engine::wait_realtime(seconds);
    (this->*action)();
}

void Splash_Logo_anim::FadeIn() {
    if (splashLogo) world().tweens().color_to(*splashLogo, k_white, _fFadeTime + 1.0f, engine::Easing::Default, true);
}

// The object's own image takes one second longer than the logo, so it is still fading when
// DoComplete runs.
void Splash_Logo_anim::FadeOut() {
    if (splashLogo) world().tweens().color_to(*splashLogo, k_white_clear, _fFadeTime, engine::Easing::Default, true);
    if (isParImg)
        if (auto* own = game_object().get_component<engine::Image>())
            world().tweens().color_to(*own, k_white_clear, _fFadeTime + 1.0f, engine::Easing::Default, true);
}

void Splash_Logo_anim::DoComplete() { TriggerEvents_Complete.invoke(&game_object()); }

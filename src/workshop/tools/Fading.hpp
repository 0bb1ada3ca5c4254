#pragma once
// Small fading words for the decoration controllers (MeasureMark, ScrapFall, SpentTool): pictures
// that come and go softly, in game time, so that they stand still while the game is paused.

#include "platform/components/image.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"

namespace fading {

inline bool shown(const engine::GameObject& o) {
    const auto* image = o.get_component<engine::Image>();
    return image && image->enabled();
}

// Switches the picture on at `alpha` at once (any running fade is replaced).
inline void show_at(engine::GameObject& o, float alpha) {
    if (auto* image = o.get_component<engine::Image>()) {
        o.world().tweens().cross_fade_alpha(*image, alpha, 0.0f, false);
        image->set_enabled(true);
    }
}

inline void fade_to(engine::GameObject& o, float alpha, float seconds) {
    if (auto* image = o.get_component<engine::Image>())
        o.world().tweens().cross_fade_alpha(*image, alpha, seconds, false);
}

// A picture that has faded out is switched off, so that it is not drawn at all. Call it each
// frame while the fade may still run.
inline void off_when_faded(engine::GameObject& o) {
    auto* image = o.get_component<engine::Image>();
    if (image && image->enabled() && !image->fade().running && image->render_alpha() <= 0.0f) image->set_enabled(false);
}

}  // namespace fading

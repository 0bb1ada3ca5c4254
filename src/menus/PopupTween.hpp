#pragma once
// How the pause and exit popups open and close: their panel scales to 0.75 (open) or 0 (closed)
// over 0.2 s, in local space, linearly, in real time, so it also moves while the game is frozen.

#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"

namespace PopupTween {

inline constexpr float k_seconds = 0.2f;
inline constexpr engine::Vec3 k_open{0.75f, 0.75f, 0.75f};
inline constexpr engine::Vec3 k_closed{0.0f, 0.0f, 0.0f};

inline void open(engine::GameObject& panel) {
    panel.world().tweens().scale_to(panel, k_open, k_seconds, true, engine::Easing::Linear, true);
}
inline void close(engine::GameObject& panel) {
    panel.world().tweens().scale_to(panel, k_closed, k_seconds, true, engine::Easing::Linear, true);
}

}  // namespace PopupTween

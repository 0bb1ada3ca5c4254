#pragma once
// What the coin panel adds for the eye and the ear, so that a child who cannot read follows the
// reward: a tick pops in with its coin sound, coins fly from it into the panel's count, and at
// the end from the count up to the saved total; the Next button wakes up when it can be pressed.
//
// Decoration only: the panel's texts, ticks and saved coins change at the moments TouchTools
// gives them, never here. The flying coins are the panel's pool of "FlyCoin" children, each
// drawn at scale 0 while it rests; game time, so they stand still while the game is frozen.

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace CoinsPanelEffects {

// The tick (just shown) grows in from small past its size and settles, and plays its own sound.
void pop_tick(engine::GameObject& tick);

// `delay` game seconds from now, up to `count` idle coins of `panel` (at most 6) fly from around
// `from` into `to` and shrink into it; `to` pops as they arrive. `owner` runs the flight (a
// routine that ends with the owner's scene).
void fly_coins(engine::Behaviour& owner, engine::GameObject& panel, const engine::GameObject& from,
               engine::GameObject& to, int count, float delay = 0.0f);

// The Next button, drawn dimmed while it cannot be pressed, takes its full colour and pops.
void wake_button(engine::GameObject& button);

}  // namespace CoinsPanelEffects

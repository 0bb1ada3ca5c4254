/*
 * Plays a short animation over a chosen object. celebrate_over puts the burst and the stars at the
 * target's centre in their starting state, then starts Party, which sets the tweens going, waits,
 * fades the pieces and hides them. Party reads its starting positions from the pieces, so it
 * relies on that placement having been done first.
 */
#include "menus/UnlockCelebration.hpp"

#include <cmath>
#include <numbers>

#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace {

constexpr float k_grow_seconds = 0.35f;
constexpr float k_fly_seconds = 0.5f;
// Counted from the start of the party, not after the growth: the stars land at 0.5 s and the fade
// begins at 0.55 s.
constexpr float k_hold_seconds = 0.55f;
constexpr float k_fade_seconds = 0.35f;
// Each piece keeps the tint the scene gives it; only its alpha comes and goes.
void reset_piece(engine::GameObject& piece, engine::Vec2 at, float scale) {
    piece.set_active(true);
    piece.rect().set_anchored_position(at);
    piece.rect().set_local_scale({scale, scale, 1.0f});
    // The previous party faded the image to alpha 0; without this the piece would be active but
    // invisible.
    if (auto* image = piece.get_component<engine::Image>()) image->color.a = 1.0f;
}

}  // namespace

void UnlockCelebration::bind(engine::ClassBinder<UnlockCelebration>& b) {
    b.field("burst", &UnlockCelebration::burst);
    b.field("stars", &UnlockCelebration::stars);
    b.field("chime", &UnlockCelebration::chime);
    b.field("star_distance", &UnlockCelebration::star_distance);
    b.routine("Party", &UnlockCelebration::Party);
}

void UnlockCelebration::celebrate_in(engine::World& world, engine::GameObject& target) {
    if (auto* party = world.find_object_of_type<UnlockCelebration>()) party->celebrate_over(target);
}

void UnlockCelebration::celebrate_over(engine::GameObject& target) {
    const engine::Vec3 p = target.rect().world_position();
    // The pieces are children of this object, which covers the canvas centred on (0, 0).
    const engine::Vec2 centre = game_object().rect().world_point_to_local({p.x, p.y});
    // The old routine must end before the pieces are placed again, or its remaining steps would
    // fade and hide them in the middle of the new party.
    stop_routine("Party");
    if (burst) reset_piece(*burst, centre, 0.2f);
    for (const auto& star : stars)
        if (star) reset_piece(*star, centre, 0.6f);
    start_routine("Party");
}

engine::Routine UnlockCelebration::Party() {
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !chime.empty())
        source->play_one_shot(chime);
    auto& tweens = world().tweens();
    if (burst) {
        tweens.scale_to(*burst, {1.1f, 1.1f, 1.0f}, k_grow_seconds, true, engine::Easing::BackOut);
        engine::TweenSystem::SequenceStep turn;
        turn.kind = engine::TweenSystem::SequenceStep::Kind::Rotate;
        // Relative to the current angle, which reset_piece leaves alone, so a later party turns on
        // from where the burst stands.
        turn.target = {0.0f, 0.0f, burst->rect().local_rotation().z + 30.0f};
        // 0.35 + 0.55 + 0.35 = 1.25 s, while the burst is hidden after 0.55 + 0.35 = 0.9 s, so the
        // turn outlasts the visible party.
        turn.seconds = k_grow_seconds + k_hold_seconds + k_fade_seconds;
        tweens.play_sequence(*burst, {turn});
    }
    // Radians between neighbours: five stars give about 1.26, or 72 degrees. An empty list counts
    // as one to avoid dividing by zero.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(stars.empty() ? 1 : stars.size());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        const engine::Vec2 from = stars[i]->rect().anchored_position();
        // The 0.3 turns the whole ring by about 17 degrees. An unset star keeps its index, so its
        // place in the ring stays empty.
        const float a = step * static_cast<float>(i) + 0.3f;
        tweens.move_to(*stars[i], {from.x + star_distance * std::cos(a), from.y + star_distance * std::sin(a), 0.0f},
                       k_fly_seconds, engine::Easing::BackOut);
        tweens.scale_to(*stars[i], {1.0f, 1.0f, 1.0f}, k_fly_seconds, true, engine::Easing::BackOut);
    }
    co_await engine::wait(k_hold_seconds);
    auto fade = [&](const engine::Ref<engine::GameObject>& piece) {
        if (!piece) return;
        if (auto* image = piece->get_component<engine::Image>()) {
            engine::Color clear = image->color;
            clear.a = 0.0f;
            tweens.color_to(*image, clear, k_fade_seconds);
        }
    };
    fade(burst);
    for (const auto& star : stars) fade(star);
    co_await engine::wait(k_fade_seconds);
    // Faded pieces are transparent but still active; switching them off waits until the fade has
    // had its full time.
    if (burst) burst->set_active(false);
    for (const auto& star : stars)
        if (star) star->set_active(false);
}

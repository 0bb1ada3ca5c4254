/*
 * Watches cloth pieces and, when one is switched off after having been seen on, lets a copy of its
 * picture drop, turn and fade in its place. start() builds one record per usable pair of piece and
 * scrap; update() takes each through Waiting, Falling and Gone and disables the component at the
 * end. fall() dresses the copy and starts its tweens, with take_over() doing the same for the pins
 * lying on it. fallen() reports the stage to callers.
 */
#include "workshop/tools/ScrapFall.hpp"

#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/tools/Fading.hpp"

namespace {

using Step = engine::TweenSystem::SequenceStep;

// `copy` takes over `original`: the same picture, size, place and turn; the original goes.
void take_over(engine::GameObject& copy, engine::GameObject& original) {
    auto* from = original.get_component<engine::Image>();
    auto* to = copy.get_component<engine::Image>();
    // Checked before anything is changed, so a pin without a picture on either side stays as it
    // is.
    if (!from || !to) return;
    to->sprite = from->sprite;
    to->color = from->color;
    copy.rect().size = original.rect().size;
    copy.rect().set_world_position(original.rect().world_position());
    // The copy's rotation is set relative to its parent, so the parent's turn is taken off: a pin
    // at 40 under a parent at 10 gets 30.
    const float parent_turn = copy.parent() ? copy.parent()->rect().world_rotation_z() : 0.0f;
    copy.rect().set_local_rotation({0, 0, original.rect().world_rotation_z() - parent_turn});
    fading::show_at(copy, 1.0f);
    from->set_enabled(false);
}

}  // namespace

void ScrapFall::bind(engine::ClassBinder<ScrapFall>& b) {
    b.field("Pieces", &ScrapFall::Pieces);
    b.field("Scraps", &ScrapFall::Scraps);
    b.field("Pins", &ScrapFall::Pins);
    b.field("FallBy", &ScrapFall::FallBy);
    b.field("Turn", &ScrapFall::Turn);
    b.field("Seconds", &ScrapFall::Seconds);
}

void ScrapFall::start() {
    // Pins is one flat list shared out by the scraps' child counts: with 3 children and then 2,
    // the first scrap owns Pins[0] to Pins[2] and the second Pins[3] and Pins[4].
    std::size_t pin = 0;
    for (std::size_t i = 0; i < Pieces.size() && i < Scraps.size(); ++i) {
        if (!Pieces[i] || !Scraps[i]) continue;
        Scrap s{Pieces[i]->get_component<engine::Image>(), Scraps[i], pin};
        s.fall_by = i < FallBy.size() ? FallBy[i] : engine::Vec2{0.0f, -320.0f};
        s.turn = i < Turn.size() ? Turn[i] : 0.0f;
        // Counted before the image test, so a piece without an image still uses up its share and
        // the later scraps keep their own pins.
        pin += Scraps[i]->children().size();
        if (s.piece) m_scraps.push_back(s);
    }
    if (m_scraps.empty()) set_enabled(false);
}

void ScrapFall::update() {
    bool all_gone = true;
    for (Scrap& s : m_scraps) {
        switch (s.stage) {
            case Stage::Waiting:
                all_gone = false;
                if (!s.piece) continue;
                // A piece that is off from the beginning has not been cut away; it must be seen on
                // once before its going counts.
                if (s.piece->enabled()) {
                    s.piece_seen = true;
                } else if (s.piece_seen) {
                    fall(s);
                }
                continue;
            case Stage::Falling:
                all_gone = false;
                s.left -= world().delta_time();
                // The fade lasts as long as this countdown, so there is no point in testing the
                // pictures earlier.
                if (s.left > 0.0f || !s.copy) continue;
                fading::off_when_faded(*s.copy);
                for (engine::GameObject* pin : s.copy->children()) fading::off_when_faded(*pin);
                if (!fading::shown(*s.copy)) s.stage = Stage::Gone;
                continue;
            case Stage::Gone:
                continue;
        }
    }
    if (all_gone) set_enabled(false);  // every scrap has fallen
}

void ScrapFall::fall(Scrap& s) {
    engine::GameObject* self = s.copy.get();
    auto* picture = self ? self->get_component<engine::Image>() : nullptr;
    engine::Image* piece = s.piece.get();
    // Returning here leaves the stage at Waiting, so update() tries again in the next frame.
    if (!picture || !piece) return;
    engine::GameObject& original = piece->game_object();
    picture->sprite = piece->sprite;
    picture->color = piece->color;
    // The copy lies exactly over the scrap; its own pivot (the scene puts it in the middle of the
    // scrap's part of the picture) is what it turns about.
    engine::RectTransform& rect = self->rect();
    const engine::Vec2 size = original.rect().size;
    rect.size = size;
    // The way from the original's pivot to the copy's. With pivots (0.5, 0.5) and (0.7, 0.3) and
    // size 200 by 100 it is (40, -20), which the original's transform then carries into world
    // units.
    const engine::Vec2 pivot_offset = (rect.pivot - original.rect().pivot) * size;
    const engine::Vec2 pivot_at = original.rect().local_point_to_world(pivot_offset);
    rect.set_world_position({pivot_at.x, pivot_at.y, original.rect().world_position().z});
    fading::show_at(*self, 1.0f);
    const auto& copies = self->children();
    // Children and pins match by order, and a pin that is not showing is passed over, so its copy
    // stays hidden.
    for (std::size_t k = 0; k < copies.size() && s.first_pin + k < Pins.size(); ++k) {
        engine::GameObject* real = Pins[s.first_pin + k].get();
        if (real && fading::shown(*real)) take_over(*copies[k], *real);
    }
    auto& tweens = world().tweens();
    // Read after the copy has been placed, because the fall is measured from there.
    const engine::Vec2 at = rect.anchored_position();
    const float z = rect.local_z();
    // Lifted a little off the cloth first (back-in), then down and away.
    tweens.play_sequence(
        *self, {Step{Step::Kind::Move, {at.x + s.fall_by.x, at.y + s.fall_by.y, z}, Seconds, engine::Easing::BackIn}});
    // A sequence of its own, so that the turn runs beside the move and not after it.
    tweens.play_sequence(*self, {Step{Step::Kind::Rotate, {0, 0, s.turn}, Seconds, engine::Easing::QuadInOut}});
    fading::fade_to(*self, 0.0f, Seconds);
    // The pins move as children of the scrap, but a fade acts on one image, so they need their
    // own.
    for (engine::GameObject* pin : copies)
        if (fading::shown(*pin)) fading::fade_to(*pin, 0.0f, Seconds);
    s.left = Seconds;
    s.stage = Stage::Falling;
}

// True from the moment the fall begins, not when it ends. A piece that is not on the list gives
// false.
bool ScrapFall::fallen(const engine::GameObject& piece) const {
    for (const Scrap& s : m_scraps)
        if (s.piece && &s.piece->game_object() == &piece) return s.stage != Stage::Waiting;
    return false;
}

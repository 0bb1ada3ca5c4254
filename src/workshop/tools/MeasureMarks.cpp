/*
 * Takes each mark, a band and its tick, through the stages Waiting, Measuring, Measured and Gone.
 * start() pairs up the three lists; update() lets advance() move the marks on by at most one stage
 * a frame, driven by the trigger area vanishing and the tape being hidden. The last stage belongs
 * to update() itself, which counts down once SizeMeasure is set and the tape is away, fades the
 * ticks and then disables the component.
 */
#include "workshop/tools/MeasureMarks.hpp"

#include "core/StaticVariables.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/tools/Fading.hpp"

namespace {

constexpr float k_unroll_seconds = 0.35f;
constexpr float k_band_fade_seconds = 0.25f;
constexpr float k_tick_pop_seconds = 0.3f;
constexpr float k_ticks_stay = 1.2f;  // after the last measurement is put away
constexpr float k_tick_fade_seconds = 0.4f;

}  // namespace

void MeasureMarks::bind(engine::ClassBinder<MeasureMarks>& b) {
    b.field("Zones", &MeasureMarks::Zones);
    b.field("Bands", &MeasureMarks::Bands);
    b.field("Ticks", &MeasureMarks::Ticks);
    b.field("Tape", &MeasureMarks::Tape);
}

void MeasureMarks::start() {
    m_tape = Tape ? Tape->get_component<engine::Image>() : nullptr;
    // The shortest list sets the number of marks, and an index with a gap in any of the three is
    // left out.
    for (std::size_t i = 0; i < Zones.size() && i < Bands.size() && i < Ticks.size(); ++i) {
        if (!Zones[i] || !Bands[i] || !Ticks[i]) continue;
        // A zone that has no trigger area at this point counts as measured on the first update.
        m_marks.push_back(Mark{Zones[i]->get_component<engine::BoxTrigger2D>(), Bands[i], Ticks[i]});
    }
    if (!m_tape || m_marks.empty()) set_enabled(false);
}

void MeasureMarks::update() {
    if (!m_tape) return;
    const bool tape_shown = m_tape->enabled();
    for (Mark& mark : m_marks) advance(mark, tape_shown);
    // The measuring is over once the last one is put away; a little later the ticks go.
    if (!StaticVariables::SizeMeasure || tape_shown) return;
    // The countdown is set once. If the tape comes out again it halts at the return above and
    // later goes on from the same value.
    if (!m_fading) {
        m_fading = true;
        m_ticks_go_in = k_ticks_stay;
        return;
    }
    m_ticks_go_in -= world().delta_time();
    if (m_ticks_go_in > 0.0f) return;
    bool all_gone = true;
    for (Mark& mark : m_marks) {
        if (!mark.band || !mark.tick) continue;
        // Moving the stage on makes the fade start once; restarted in each frame, it would never
        // finish.
        if (mark.stage == Stage::Measured) {
            fading::fade_to(*mark.tick, 0.0f, k_tick_fade_seconds);
            mark.stage = Stage::Gone;
        }
        // advance() no longer looks after the band once the mark is Gone, so it is switched off
        // here.
        fading::off_when_faded(*mark.band);
        fading::off_when_faded(*mark.tick);
        all_gone = all_gone && !fading::shown(*mark.band) && !fading::shown(*mark.tick);
    }
    // A tick that has just begun to fade still counts as shown, so this comes about 1.2 + 0.4 =
    // 1.6 seconds after the countdown began.
    if (all_gone) set_enabled(false);  // nothing more to show in this scene
}

void MeasureMarks::advance(Mark& mark, bool tape_shown) {
    if (!mark.band || !mark.tick) return;
    auto& tweens = world().tweens();
    switch (mark.stage) {
        case Stage::Waiting:
            if (mark.area) return;  // measured: the zone's rule has taken its trigger area away
            fading::show_at(*mark.band, 1.0f);
            // Width zero first, so that the band opens along its length from its pivot at full
            // height.
            mark.band->rect().set_local_scale({0.0f, 1.0f, 1.0f});
            tweens.scale_to(*mark.band, {1.0f, 1.0f, 1.0f}, k_unroll_seconds, true, engine::Easing::QuadInOut);
            mark.stage = Stage::Measuring;
            return;
        case Stage::Measuring:
            // The band stays for as long as the tape is out, even after it has finished unrolling.
            if (tape_shown) return;
            fading::fade_to(*mark.band, 0.0f, k_band_fade_seconds);
            fading::show_at(*mark.tick, 1.0f);
            mark.tick->rect().set_local_scale({0.2f, 0.2f, 1.0f});
            tweens.scale_to(*mark.tick, {1.0f, 1.0f, 1.0f}, k_tick_pop_seconds, true, engine::Easing::BackOut);
            mark.stage = Stage::Measured;
            return;
        case Stage::Measured:
            fading::off_when_faded(*mark.band);
            return;
        case Stage::Gone:
            return;
    }
}

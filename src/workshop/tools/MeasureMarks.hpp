#pragma once
// MeasureMarks: shows what the inch tape has just measured, so that the four measurements of the
// Preparation stage look different. When a zone is measured (its rule retires the zone's trigger
// area), its band, a tape drawn round or along that part of her (shoulders, chest, waist, arm),
// unrolls from the zone's side; when the tape is put away (`Tape` hidden) the band gives way to
// its tick, a small check mark that stays while she is being measured. Once the last measurement
// is put away the ticks go too, and the controller rests.
//
// `Zones[i]`, `Bands[i]` and `Ticks[i]` belong together. Decoration only: it reads the zones, the
// tape and StaticVariables::SizeMeasure and changes nothing but the bands and ticks.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class BoxTrigger2D;
class Image;
}  // namespace engine

class MeasureMarks : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Zones;  // the measuring zones, "ShouderCollider", ...
    std::vector<engine::Ref<engine::GameObject>> Bands;
    std::vector<engine::Ref<engine::GameObject>> Ticks;
    engine::Ref<engine::GameObject> Tape;  // "InchTapeMove"

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<MeasureMarks>& b);

    enum class Stage { Waiting, Measuring, Measured, Gone };

private:
    struct Mark {
        engine::Ref<engine::BoxTrigger2D> area;  // null once the zone is retired
        engine::Ref<engine::GameObject> band;
        engine::Ref<engine::GameObject> tick;
        Stage stage = Stage::Waiting;
    };
    void advance(Mark& mark, bool tape_shown);

    std::vector<Mark> m_marks;
    engine::Ref<engine::Image> m_tape;
    float m_ticks_go_in = 0.0f;  // seconds left before the ticks fade, once measuring is over
    bool m_fading = false;
};

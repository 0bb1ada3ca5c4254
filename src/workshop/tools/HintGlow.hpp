#pragma once
// HintGlow: a soft pulsing halo on the drop zone that the hint arrow points to, so that a child
// sees where the tool goes and not only an arrow beside it.
//
// While the hint arrow `Hint` is on show, the halo (this object's image) sits on the armed zone
// nearest to where the arrow is heading: the end of its position tween while that runs, else
// where it stands. Only zones whose tool is on show count (`Tools[i]` for `Zones[i]`: the tape, the
// scissors, a pin, ... that the finger carries, judged by its image; a tool object without an
// image always counts), so
// that the scissors' hint lights her hand and not the basket beside it. The halo takes the size
// of the zone's trigger area plus `Padding` on each side, and breathes a little while it shows
// (`BreathSteps` times a second).
//
// Decoration only: it reads the arrow, the zones' trigger areas and the tools' images, and moves
// and sizes nothing but itself. Its image is no raycast target, so it never takes a touch.

#include <cstdint>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

namespace engine {
class BoxTrigger2D;
class Image;
class TweenPosition;
}  // namespace engine

class HintGlow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Hint;                // "Arrow"
    std::vector<engine::Ref<engine::GameObject>> Zones;  // drop zones that the arrow may point at
    std::vector<engine::Ref<engine::GameObject>> Tools;  // the tool of each zone, same order
    float Padding = 30.0f;                               // canvas units round the zone's area
    float Reach = 400.0f;                                // farther from the aim, no zone is meant
    // The breath changes the halo's size this many times a second (0: every frame). A halo is
    // large and each change redraws all that lies under it, so the waiting screen stays cheap;
    // at 10 a second a step moves its edge by at most 1.6 % of its size, as the menu sways.
    float BreathSteps = 10.0f;

    void start() override;
    void late_update() override;

    static void bind(engine::ClassBinder<HintGlow>& b);

    // The zone lit now, or null.
    const engine::GameObject* lit() const { return m_lit.get(); }

private:
    // What is read every frame, looked up once.
    struct Zone {
        engine::Ref<engine::GameObject> zone;
        engine::Ref<engine::BoxTrigger2D> area;  // null once retired
        bool has_tool = false;                   // without one the zone always counts
        engine::Ref<engine::GameObject> tool;
        engine::Ref<engine::Image> tool_image;  // null for a tool without an image: it counts
    };
    void place_on(const Zone& zone, engine::Vec2 centre);
    void breathe();

    // The choice is made again only when what it depends on changes: where the arrow heads (its
    // tween's end, or where it stands while the tween is off) and which zones count. Zones lie
    // still, so a steady frame works out no transform at all.
    struct Key {
        bool hint_shown = false;
        bool tween_on = false;
        engine::Vec2 heading{};      // the tween's end, or the arrow's anchored position
        std::uint32_t counting = 0;  // one bit per zone that counts
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key_now() const;

    std::vector<Zone> m_zones;
    Key m_key;
    bool m_chosen = false;  // m_key has been worked out once
    engine::Ref<engine::Image> m_glow;
    engine::Ref<engine::Image> m_hint_image;
    engine::Ref<engine::TweenPosition> m_hint_tween;
    engine::Ref<const engine::GameObject> m_lit;
};

#pragma once
// TweenSystem: advances every tween of a World in step 5 of the frame.
//
// Kinds, advanced in this order each frame (a later kind wins over an earlier one on the same value):
//   component tweens  TweenPosition, TweenScale, TweenRotation, TweenColor (see tweener.hpp)
//   scripted tweens   scale_to, move_to, color_to, counted per object by scripted_tween_count
//   sequences         local moves and rotations played one after the other
//   cross-fades       of an image's alpha multiplier, in real time unless asked otherwise
//
// Common rules: a tween started before step 5 of a frame moves in that frame's step 5 by the whole
// frame time. Game-time tweens use the frame's scaled time (frozen at time scale 0); the
// ignore_time_scale ones use real time. Scripted tweens, sequences and cross-fades wait while
// their object is inactive and end silently when it (or the image) is destroyed; component tweens
// move only while enabled and their object is active. Steady frames allocate nothing.

#include <cstddef>
#include <vector>

#include "platform/components/easing.hpp"
#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"

namespace engine {

class GameObject;
class Image;
class Tweener;
struct Time;

class TweenSystem {
public:
    explicit TweenSystem(const Time& time) : m_time(time) {}

    // Step 5 of the frame.
    void update();
    // Drops every tween of every kind (world shutdown); nothing is applied.
    void clear();

    // Component tweens register themselves when added to an object.
    void add(Tweener& tweener);
    // Tweens of every kind still held: living component tweens (enabled or not), plus running
    // scripted tweens, sequences and cross-fades. Entries of destroyed objects leave at the next
    // update.
    std::size_t tween_count() const;

    // --- scripted tweens -------------------------------------------------------------------------
    // Each runs from the value the object has now to `target` over `seconds` (0: the target at the
    // next update), lands exactly on `target`, and counts in scripted_tween_count while it runs.
    // A new one never stops an older one on the same object; both run, the newer applied last.

    // Local scale to `target`; with local = false `target` is a world scale, turned into a local
    // one through the parent's world scale as it is now (z stays as given).
    void scale_to(GameObject& object, Vec3 target, float seconds, bool local = true, Easing easing = Easing::Default,
                  bool ignore_time_scale = false);
    // Anchored position (x, y) and local z to `anchored_target`.
    void move_to(GameObject& object, Vec3 anchored_target, float seconds, Easing easing = Easing::Default,
                 bool ignore_time_scale = false);
    // The image's colour (all four channels) to `target`; counts on the image's object.
    void color_to(Image& image, Color target, float seconds, Easing easing = Easing::Default,
                  bool ignore_time_scale = false);
    int scripted_tween_count(const GameObject& object) const;

    // --- cross-fades -----------------------------------------------------------------------------
    // Cross-fades the image's alpha multiplier (render_alpha, not color.a) from its current value
    // to `alpha` over `seconds`; 0 seconds sets it at once, inside this call. A new cross-fade
    // replaces one running on the same image. Image::fade() shows the running one.
    void cross_fade_alpha(Image& image, float alpha, float seconds, bool ignore_time_scale = true);

    // --- sequences -------------------------------------------------------------------------------
    // A sequence of local moves and rotations played one after the other.
    struct SequenceStep {
        enum class Kind { Move, Rotate } kind = Kind::Move;
        Vec3 target{};  // anchored position (x, y) and local z, or local euler angles (degrees)
        float seconds = 0.0f;
        Easing easing = Easing::Default;
    };
    // Each step starts from where the object is when the step begins (so from where the previous
    // step left it) and ends exactly on its target; time left over in a frame goes to the next
    // step, and a 0-second step applies at once at the next update. Sequences are not scripted
    // tweens. Several sequences on one object all run.
    void play_sequence(GameObject& object, std::vector<SequenceStep> steps, bool ignore_time_scale = false);
    // Ends the object's sequences where they stand.
    void stop_sequences(const GameObject& object);
    int sequence_count(const GameObject& object) const;

private:
    struct Scripted {
        enum class Kind { Scale, Move, Color } kind = Kind::Scale;
        Ref<GameObject> object;
        Ref<Image> image;  // Color only
        Vec3 from{};
        Vec3 to{};
        Color from_color{};
        Color to_color{};
        float elapsed = 0.0f;
        float seconds = 0.0f;
        Easing easing = Easing::Default;
        bool ignore_time_scale = false;
    };
    struct Sequence {
        Ref<GameObject> object;
        std::vector<SequenceStep> steps;
        std::size_t current = 0;
        bool step_started = false;
        Vec3 from{};  // where the current step began
        float elapsed = 0.0f;
        bool ignore_time_scale = false;
    };
    struct Fade {
        Ref<Image> image;
        float from = 1.0f;
        float to = 1.0f;
        float elapsed = 0.0f;
        float seconds = 0.0f;
        bool ignore_time_scale = true;
    };

    float frame_seconds(bool ignore_time_scale) const;
    void update_component_tweens();
    void update_scripted();
    void update_sequences();
    void update_fades();
    // Advances the current steps of a sequence by `seconds`; false when the sequence is over.
    bool advance_sequence(Sequence& sequence, float seconds);

    const Time& m_time;
    std::vector<Ref<Tweener>> m_tweeners;
    std::vector<Scripted> m_scripted;
    std::vector<Sequence> m_sequences;
    std::vector<Fade> m_fades;
};

}  // namespace engine

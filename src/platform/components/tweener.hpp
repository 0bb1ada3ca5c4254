#pragma once
// Component tweens: move, scale, turn or colour their object from `from` to `to`.
//
// Enabling a tween plays it from its current factor (after `delay`); disabling pauses it. A Once
// tween stops at its end (factor 1 forward, 0 reversed) and disables itself; Loop starts over
// from the other end; PingPong turns round at each end. play_forward / play_reverse choose the
// direction and enable it. A duration of 0 jumps to the end.
//
// The object moves only in advance(), which the TweenSystem calls in step 5 of each frame: a tween
// enabled during a frame first shows at that frame's tween step, never at the moment it is enabled.

#include "platform/components/easing.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

enum class TweenStyle { Once, Loop, PingPong };

class RectTransform;

// What position tweens move: the anchored position (x, y) and the local z.
Vec3 tween_position(const RectTransform& rect);
void set_tween_position(RectTransform& rect, Vec3 position);

class Tweener : public Component {
public:
    float duration = 1.0f;  // seconds
    float delay = 0.0f;     // seconds before the first movement after enabling
    TweenStyle style = TweenStyle::Once;
    Easing easing = Easing::Default;
    bool ignore_time_scale = false;

    void play_forward();
    void play_reverse();
    // Factor to the start of the current direction (0 forward, 1 reversed), applied at once.
    void reset_to_beginning();
    float factor() const { return m_factor; }  // 0..1 along the tween
    bool playing_forward() const { return m_forward; }

    // Advances by `seconds` (the TweenSystem passes game or real seconds as the tween asks) and
    // applies the new factor. Does nothing while disabled.
    void advance(float seconds);
    // Puts the object where factor f says (0 = from, 1 = to), through the easing curve.
    void sample(float f);

protected:
    // `eased` is the eased factor; back and elastic curves take it a little outside 0..1.
    virtual void apply(float eased) = 0;
    void on_enabled_changed() override;

private:
    float m_factor = 0.0f;
    float m_delay_left = 0.0f;
    // Set on enabling (and for a tween added enabled): the next advance starts the delay. The delay
    // is read then rather than on enabling, so that code may add a tween and set its delay after.
    bool m_delay_pending = true;
    bool m_forward = true;
};

class TweenPosition : public Tweener {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<TweenPosition>& b);

    Vec3 from{};
    Vec3 to{};

protected:
    void apply(float eased) override;  // anchored position (x, y) and local z
};

class TweenScale : public Tweener {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<TweenScale>& b);

    Vec3 from{1.0f, 1.0f, 1.0f};
    Vec3 to{1.0f, 1.0f, 1.0f};

protected:
    void apply(float eased) override;
};

class TweenRotation : public Tweener {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<TweenRotation>& b);

    Vec3 from{};
    Vec3 to{};

protected:
    void apply(float eased) override;  // local euler angles, degrees
};

class TweenColor : public Tweener {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<TweenColor>& b);

    Color from{};
    Color to{};

protected:
    void apply(float eased) override;  // the Image's colour (else the Text's)
};

}  // namespace engine

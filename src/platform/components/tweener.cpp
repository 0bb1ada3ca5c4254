#include "platform/components/tweener.hpp"

#include <algorithm>
#include <cmath>

#include "platform/components/class_binder.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/game_object.hpp"

namespace engine {

namespace {
// A factor this close to an end counts as there: fifty steps of 0.02 add up to a hair under 1 in
// floats, and a Once tween must not wait a whole extra frame for that hair.
constexpr float k_factor_epsilon = 1e-5f;

// lerp, except that the ends are the given values exactly (a + (b - a) * 1 can miss b by a
// rounding error, and a finished tween must sit on its `to`).
template <class T>
T mix(T a, T b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return lerp(a, b, t);
}
}  // namespace

Vec3 tween_position(const RectTransform& rect) {
    const Vec2 a = rect.anchored_position();
    return {a.x, a.y, rect.local_z()};
}

void set_tween_position(RectTransform& rect, Vec3 position) {
    if (rect.local_z() != position.z) {
        Vec3 local = rect.local_position();
        local.z = position.z;
        rect.set_local_position(local);
    }
    // Set last and directly, so the anchored position is exact (the local round trip is not).
    rect.set_anchored_position(position.xy());
}

void Tweener::play_forward() {
    m_forward = true;
    set_enabled(true);
}

void Tweener::play_reverse() {
    m_forward = false;
    set_enabled(true);
}

void Tweener::reset_to_beginning() {
    m_factor = m_forward ? 0.0f : 1.0f;
    m_delay_pending = true;
    sample(m_factor);
}

void Tweener::on_enabled_changed() {
    // Disabling keeps factor and direction: enabling again resumes from there.
    if (enabled()) m_delay_pending = true;
}

void Tweener::sample(float f) { apply(ease(easing, f)); }

void Tweener::advance(float seconds) {
    if (!enabled()) return;
    seconds = std::max(seconds, 0.0f);
    if (m_delay_pending) {
        m_delay_pending = false;
        m_delay_left = std::max(delay, 0.0f);
    }
    if (m_delay_left > 0.0f) {
        if (m_delay_left - seconds > k_factor_epsilon) {
            m_delay_left -= seconds;
            return;
        }
        // The part of the frame after the delay already moves the tween.
        seconds = std::max(seconds - m_delay_left, 0.0f);
        m_delay_left = 0.0f;
    }

    if (duration <= 0.0f) {
        m_factor = m_forward ? 1.0f : 0.0f;
        sample(m_factor);
        if (style == TweenStyle::Once) set_enabled(false);
        if (style == TweenStyle::PingPong) m_forward = !m_forward;
        return;
    }

    const float step = seconds / duration;
    switch (style) {
        case TweenStyle::Once: {
            const float f = m_factor + (m_forward ? step : -step);
            const bool done = m_forward ? f >= 1.0f - k_factor_epsilon : f <= k_factor_epsilon;
            if (done) {
                m_factor = m_forward ? 1.0f : 0.0f;
                sample(m_factor);
                set_enabled(false);
                return;
            }
            m_factor = f;
            break;
        }
        case TweenStyle::Loop: {
            float f = m_factor + (m_forward ? step : -step);
            if (f > 1.0f || f < 0.0f) f -= std::floor(f);
            m_factor = f;
            break;
        }
        case TweenStyle::PingPong: {
            // One phase runs 0 -> 2 over a there-and-back: up to 1 going forward, then down again.
            // Working on the phase keeps a frame longer than the whole tween correct.
            float phase = m_forward ? m_factor : 2.0f - m_factor;
            phase = std::fmod(phase + step, 2.0f);
            m_forward = phase <= 1.0f;
            m_factor = m_forward ? phase : 2.0f - phase;
            break;
        }
    }
    sample(m_factor);
}

void TweenPosition::apply(float eased) { set_tween_position(game_object().rect(), mix(from, to, eased)); }

void TweenScale::apply(float eased) { game_object().rect().set_local_scale(mix(from, to, eased)); }

void TweenRotation::apply(float eased) { game_object().rect().set_local_rotation(mix(from, to, eased)); }

void TweenColor::apply(float eased) {
    const Color c = mix(from, to, eased);
    if (auto* image = game_object().get_component<Image>()) {
        image->color = c;
    } else if (auto* text = game_object().get_component<Text>()) {
        text->color = c;
    }
}

namespace {

struct EasingWord {
    static void read(Easing& out, const nlohmann::json& v, FieldResolver& r) {
        std::string word;
        FieldCodec<std::string>::read(word, v, r);
        if (!parse_easing(word, out)) r.fail("'" + word + "' is unknown");
    }
};

// The keys after each kind's own "from" and "to". A tween is made disabled, so that adding one
// does not play it before the scene says so; "enabled", last, then starts it unless it is false.
void bind_shared(ClassBinder<Tweener> b) {
    b.on_add([](Tweener& t) { t.set_enabled(false); });
    b.field("duration", &Tweener::duration);
    b.field("delay", &Tweener::delay);
    b.field("ignore_time_scale", &Tweener::ignore_time_scale);
    b.field("style", &Tweener::style,
            field_form::Words<TweenStyle>{
                {{"once", TweenStyle::Once}, {"loop", TweenStyle::Loop}, {"pingpong", TweenStyle::PingPong}}});
    b.field("easing", &Tweener::easing, EasingWord{});
    b.field("enabled", &Tweener::set_enabled).when_absent(true);
}

}  // namespace

void TweenPosition::bind(ClassBinder<TweenPosition>& b) {
    b.field("from", &TweenPosition::from, field_form::XyOrXyz{});
    b.field("to", &TweenPosition::to, field_form::XyOrXyz{});
    bind_shared(b.as<Tweener>());
}

void TweenScale::bind(ClassBinder<TweenScale>& b) {
    b.field("from", &TweenScale::from, field_form::XyOrXyz{1.0f});
    b.field("to", &TweenScale::to, field_form::XyOrXyz{1.0f});
    bind_shared(b.as<Tweener>());
}

void TweenRotation::bind(ClassBinder<TweenRotation>& b) {
    b.field("from", &TweenRotation::from, field_form::XyOrXyz{});
    b.field("to", &TweenRotation::to, field_form::XyOrXyz{});
    bind_shared(b.as<Tweener>());
}

void TweenColor::bind(ClassBinder<TweenColor>& b) {
    b.field("from", &TweenColor::from);
    b.field("to", &TweenColor::to);
    bind_shared(b.as<Tweener>());
}

}  // namespace engine

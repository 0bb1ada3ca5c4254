/*
 * Moves positions, scales, rotations, colours and alphas toward targets over time, from four
 * separate lists that update walks once per frame. Calls such as scale_to and play_sequence only
 * queue an entry with its starting values, and the update functions add the frame's seconds and
 * write the result. An entry ends by dropping its reference to the object or image, and the sweep
 * after each loop erases entries without one. Entries of inactive objects stay queued and gain no
 * time, so they resume where they paused.
 */
#include "platform/systems/tween_system.hpp"

#include <algorithm>

#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/systems/time.hpp"

namespace engine {

namespace {
// Elapsed time is summed from float frame steps; a tween this close to its length has ended, so
// that 50 frames of 0.02 s finish a 1 s tween on the 50th frame and not the 51st.
constexpr float k_end_epsilon = 1e-5f;

// A length of 0 is reached at once, even with no time elapsed, so such a tween goes straight to
// its target and eased does not divide by zero.
bool reached(float elapsed, float seconds) { return elapsed >= seconds - k_end_epsilon; }

// Progress of `elapsed` through `seconds`, eased; only called before the end.
float eased(Easing easing, float elapsed, float seconds) { return ease(easing, elapsed / seconds); }
}  // namespace

void TweenSystem::add(Tweener& tweener) { m_tweeners.emplace_back(&tweener); }

std::size_t TweenSystem::tween_count() const {
    auto live = [](const auto& list, auto alive) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), alive));
    };
    // Entries that have ended but are not yet erased must not be counted, so each list is filtered
    // by its references. A colour tween needs its image as well as its object.
    return live(m_tweeners, [](const Ref<Tweener>& t) { return static_cast<bool>(t); }) +
           live(m_scripted,
                [](const Scripted& s) { return s.object && (s.kind != Scripted::Kind::Color || s.image); }) +
           live(m_sequences, [](const Sequence& s) { return static_cast<bool>(s.object); }) +
           live(m_fades, [](const Fade& f) { return static_cast<bool>(f.image); });
}

float TweenSystem::frame_seconds(bool ignore_time_scale) const {
    const Time& time = m_time;
    return ignore_time_scale ? time.real_delta_time : time.delta_time;
}

// The order decides who wins: when a scripted move and a sequence both place the same object, the
// sequence writes later in the frame and its position stays.
void TweenSystem::update() {
    update_component_tweens();
    update_scripted();
    update_sequences();
    update_fades();
}

void TweenSystem::clear() {
    // The images outlive the list, so their own record of a running fade has to be switched off
    // before the entries go.
    for (const Fade& f : m_fades)
        if (Image* image = f.image.get()) image->fade().running = false;
    m_tweeners.clear();
    m_scripted.clear();
    m_sequences.clear();
    m_fades.clear();
}

// --- component tweens --------------------------------------------------------------------------

void TweenSystem::update_component_tweens() {
    // Indexes, not iterators: nothing here should add a tween, but a vector that grew must not
    // leave us on freed memory if something ever does.
    for (std::size_t i = 0; i < m_tweeners.size(); ++i) {
        Tweener* t = m_tweeners[i].get();
        // A disabled or inactive tweener is skipped but keeps its place in the list, and advances
        // again once it is back. The sweep below drops those that no longer exist.
        if (!t || !t->enabled() || t->destroy_pending() || !t->game_object().active_in_hierarchy()) continue;
        t->advance(frame_seconds(t->ignore_time_scale));
    }
    std::erase_if(m_tweeners, [](const Ref<Tweener>& t) { return !t; });
}

// --- scripted tweens ---------------------------------------------------------------------------

void TweenSystem::scale_to(GameObject& object, Vec3 target, float seconds, bool local, Easing easing,
                           bool ignore_time_scale) {
    // Without local, x and y of the target are world scales and are divided by the parent's: a
    // target of 2 under a parent scaled by 4 becomes a local 0.5. The z value is taken as given.
    // The division happens once, so later changes to the parent's scale are not compensated.
    Vec3 to = target;
    if (!local && object.parent()) {
        const Vec2 parent = object.parent()->rect().world_scale();
        // A parent squashed to 0 cannot be divided out; the target is then taken as local.
        if (parent.x != 0.0f) to.x = target.x / parent.x;
        if (parent.y != 0.0f) to.y = target.y / parent.y;
    }
    Scripted s;
    s.kind = Scripted::Kind::Scale;
    s.object = &object;
    // The start is the scale at the time of the call, not at the first update. An earlier scale
    // tween on this object is not replaced: both run, and the one added later writes last in each
    // frame.
    s.from = object.rect().local_scale();
    s.to = to;
    // A negative length counts as 0; the target is then set by the next update that finds the
    // object active, not here.
    s.seconds = std::max(seconds, 0.0f);
    s.easing = easing;
    s.ignore_time_scale = ignore_time_scale;
    m_scripted.push_back(std::move(s));
}

void TweenSystem::move_to(GameObject& object, Vec3 anchored_target, float seconds, Easing easing,
                          bool ignore_time_scale) {
    Scripted s;
    s.kind = Scripted::Kind::Move;
    s.object = &object;
    s.from = tween_position(object.rect());
    s.to = anchored_target;
    s.seconds = std::max(seconds, 0.0f);
    s.easing = easing;
    s.ignore_time_scale = ignore_time_scale;
    m_scripted.push_back(std::move(s));
}

void TweenSystem::color_to(Image& image, Color target, float seconds, Easing easing, bool ignore_time_scale) {
    Scripted s;
    s.kind = Scripted::Kind::Color;
    // The object is kept beside the image because update_scripted checks activity and marks the
    // end through it for all kinds.
    s.object = &image.game_object();
    s.image = &image;
    s.from_color = image.color;
    s.to_color = target;
    s.seconds = std::max(seconds, 0.0f);
    s.easing = easing;
    s.ignore_time_scale = ignore_time_scale;
    m_scripted.push_back(std::move(s));
}

int TweenSystem::scripted_tween_count(const GameObject& object) const {
    int count = 0;
    for (const Scripted& s : m_scripted)
        if (s.object.get() == &object && (s.kind != Scripted::Kind::Color || s.image)) ++count;
    return count;
}

void TweenSystem::update_scripted() {
    for (std::size_t i = 0; i < m_scripted.size(); ++i) {
        Scripted& s = m_scripted[i];
        GameObject* object = s.object.get();
        // The image can be gone while its object remains; dropping the object reference lets the
        // sweep below remove the tween.
        if (!object || (s.kind == Scripted::Kind::Color && !s.image)) {
            s.object.reset();
            continue;
        }
        if (!object->active_in_hierarchy()) continue;
        // Each tween follows its own clock choice, so one that ignores the time scale keeps moving
        // while game time is paused.
        s.elapsed += frame_seconds(s.ignore_time_scale);
        const bool done = reached(s.elapsed, s.seconds);
        // At the end the target is set as given, not as lerp(from, to, 1), which can miss it by a
        // rounding error.
        const float e = done ? 1.0f : eased(s.easing, s.elapsed, s.seconds);
        switch (s.kind) {
            case Scripted::Kind::Scale:
                object->rect().set_local_scale(done ? s.to : lerp(s.from, s.to, e));
                break;
            case Scripted::Kind::Move:
                set_tween_position(object->rect(), done ? s.to : lerp(s.from, s.to, e));
                break;
            case Scripted::Kind::Color:
                s.image->color = done ? s.to_color : lerp(s.from_color, s.to_color, e);
                break;
        }
        // This marks the entry for the sweep after the loop; erasing it here would shift the
        // entries that follow and make the index skip one.
        if (done) s.object.reset();
    }
    std::erase_if(m_scripted, [](const Scripted& s) { return !s.object; });
}

// --- sequences ---------------------------------------------------------------------------------

void TweenSystem::play_sequence(GameObject& object, std::vector<SequenceStep> steps, bool ignore_time_scale) {
    // An empty list would end on its first update without doing anything, so it is not queued.
    if (steps.empty()) return;
    Sequence s;
    s.object = &object;
    s.steps = std::move(steps);
    s.ignore_time_scale = ignore_time_scale;
    m_sequences.push_back(std::move(s));
}

// The object stays in whatever pose the sequence had reached; the current step is not completed.
void TweenSystem::stop_sequences(const GameObject& object) {
    // Marked here and erased in update, so a call from anywhere leaves the list intact.
    for (Sequence& s : m_sequences)
        if (s.object.get() == &object) s.object.reset();
}

int TweenSystem::sequence_count(const GameObject& object) const {
    return static_cast<int>(std::count_if(m_sequences.begin(), m_sequences.end(),
                                          [&](const Sequence& s) { return s.object.get() == &object; }));
}

// Advances by one frame's time and returns false once the last step is done. Time left over from a
// finished step goes into the next one: with steps of 0.05 s and 0.1 s, a frame of 0.08 s
// completes the first and takes the second 0.03 s in, or 30 percent before easing.
bool TweenSystem::advance_sequence(Sequence& s, float seconds) {
    RectTransform& rect = s.object->rect();
    while (s.current < s.steps.size()) {
        const SequenceStep& step = s.steps[s.current];
        const bool move = step.kind == SequenceStep::Kind::Move;
        // The start is read when the step begins, not when the sequence is queued, so each step
        // sets out from where the object is by then.
        if (!s.step_started) {
            s.step_started = true;
            s.elapsed = 0.0f;
            s.from = move ? tween_position(rect) : rect.local_rotation();
        }
        s.elapsed += seconds;
        const float length = std::max(step.seconds, 0.0f);
        const bool done = reached(s.elapsed, length);
        // The exact target is used at the end, so rounding errors do not carry over into the start
        // of the next step.
        const Vec3 value = done ? step.target : lerp(s.from, step.target, eased(step.easing, s.elapsed, length));
        if (move) {
            set_tween_position(rect, value);
        } else {
            rect.set_local_rotation(value);
        }
        if (!done) return true;
        // A step may count as done slightly before its full length because of k_end_epsilon, which
        // would make the leftover negative; the clamp prevents that.
        seconds = std::max(s.elapsed - length, 0.0f);
        ++s.current;
        s.step_started = false;
    }
    return false;
}

void TweenSystem::update_sequences() {
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        Sequence& s = m_sequences[i];
        GameObject* object = s.object.get();
        // The object reference may have been cleared by stop_sequences since the last sweep, so it
        // is checked before advance_sequence uses it.
        if (!object || !object->active_in_hierarchy()) continue;
        if (!advance_sequence(s, frame_seconds(s.ignore_time_scale))) s.object.reset();
    }
    std::erase_if(m_sequences, [](const Sequence& s) { return !s.object; });
}

// --- cross-fades -------------------------------------------------------------------------------

void TweenSystem::cross_fade_alpha(Image& image, float alpha, float seconds, bool ignore_time_scale) {
    Fade* fade = nullptr;
    // An image has at most one fade in progress. A new request takes over the existing entry, so
    // two fades do not pull at the same alpha.
    for (Fade& f : m_fades)
        if (f.image.get() == &image) fade = &f;
    Image::Fade& shown = image.fade();
    // With no length the alpha is set right here, and a fade in progress is detached so that the
    // next update cannot overwrite it.
    if (seconds <= 0.0f) {
        if (fade) fade->image.reset();
        image.set_render_alpha(alpha);
        shown = Image::Fade{false, alpha, alpha, 0.0, 0.0f, ignore_time_scale};
        return;
    }
    if (!fade) fade = &m_fades.emplace_back();
    *fade = Fade{&image, image.render_alpha(), alpha, 0.0f, seconds, ignore_time_scale};
    const Time& time = m_time;
    // The fade starts from the alpha shown now, so interrupting another fade causes no jump. The
    // image's own record is stamped with the reading of the clock this fade runs on, while the
    // queued entry counts its elapsed time from 0.
    shown = Image::Fade{true,    fade->from,       alpha, ignore_time_scale ? time.real_time : time.game_time,
                        seconds, ignore_time_scale};
}

void TweenSystem::update_fades() {
    for (std::size_t i = 0; i < m_fades.size(); ++i) {
        Fade& f = m_fades[i];
        Image* image = f.image.get();
        if (!image || !image->game_object().active_in_hierarchy()) continue;
        f.elapsed += frame_seconds(f.ignore_time_scale);
        // The end value is written exactly and the image's record is switched off before the
        // reference to the image is dropped.
        if (reached(f.elapsed, f.seconds)) {
            image->set_render_alpha(f.to);
            image->fade().running = false;
            f.image.reset();
        } else {
            // Fades are linear: from 1 to 0 over 0.5 s, the alpha after 0.2 s is 0.6. The length
            // is above 0 here because cross_fade_alpha handles the rest without queueing.
            image->set_render_alpha(lerp(f.from, f.to, f.elapsed / f.seconds));
        }
    }
    std::erase_if(m_fades, [](const Fade& f) { return !f.image; });
}

}  // namespace engine

/*
 * Queues numbered sound requests with a due time and lets a delayed call play them. audioClipSound
 * stores the request and schedules audioplaysound, which plays whatever is due and then removes
 * it, so a call that finds nothing due does no harm.
 */
#include "core/audioPlay.hpp"

#include <algorithm>
#include <string>

#include "platform/scene/world.hpp"

void audioPlay::bind(engine::ClassBinder<audioPlay>& b) {
    b.field("buttonSound", &audioPlay::buttonSound);
    b.field("spraySound", &audioPlay::spraySound);
    b.field("CoinMinusSound", &audioPlay::CoinMinusSound);
    b.field("CoinPlusSound", &audioPlay::CoinPlusSound);
    b.field("DonePress", &audioPlay::DonePress);
    b.field("ScissorCut", &audioPlay::ScissorCut);
    b.method("audioplaysound", &audioPlay::audioplaysound);
}

void audioPlay::audioClipSound(int no, float delay) {
    // Sound effects off (the parents' corner) or --mute: the request is dropped, nothing goes out.
    if (!world().sound_allowed(false)) return;
    world().recorder().record("sound", std::to_string(no));
    // A negative delay counts as due now.
    m_pending.push_back({no, world().time().game_time + std::max(0.0f, delay)});
    invoke("audioplaysound", delay);
}

void audioPlay::audioplaysound() {
    // The small margin keeps a request from being missed when its timer fires a rounding error
    // early.
    const double now = world().time().game_time + engine::k_time_epsilon;
    auto* source = game_object().get_component<engine::AudioSource>();
    for (const Request& r : m_pending) {
        if (r.due > now) continue;
        // An unknown number or a missing audio source stays silent, but the request is still
        // removed below.
        if (const engine::AudioClip* c = clip(r.no); c && source) source->play_one_shot(*c);
    }
    // Must use the same `now` as the loop, so that exactly the played requests go.
    std::erase_if(m_pending, [now](const Request& r) { return r.due <= now; });
}

const engine::AudioClip* audioPlay::clip(int no) const {
    switch (no) {
        case 0:
            return &buttonSound;
        case 1:
            return &spraySound;
        case 2:
            return &CoinMinusSound;
        case 3:
            return &CoinPlusSound;
        case 4:
            return &DonePress;
        case 5:
            return &ScissorCut;
        default:
            return nullptr;  // numbers outside 0..5 play nothing
    }
}

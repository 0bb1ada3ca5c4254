#pragma once
// audioPlay: the sound-effect player on the object "SoundClip". Sounds are asked for by number:
//   0 buttonSound · 1 spraySound · 2 CoinMinusSound · 3 CoinPlusSound · 4 DonePress · 5 ScissorCut
// Every request is kept until it plays, so two requests in one frame play both clips once each.
// While sound effects are off (SoundSettings) or the run is muted, requests are dropped.

#include <vector>

#include "platform/components/audio_source.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class audioPlay : public engine::Behaviour {
public:
    engine::AudioClip buttonSound;
    engine::AudioClip spraySound;
    engine::AudioClip CoinMinusSound;
    engine::AudioClip CoinPlusSound;
    engine::AudioClip DonePress;
    engine::AudioClip ScissorCut;

    // Plays sound `no` after `delay` game seconds; every caller passes 0, which plays it at the
    // next frame.
    void audioClipSound(int no, float delay);
    // The scheduled step: plays the requests that are due, each once, as overlapping one-shots.
    void audioplaysound();

    static void bind(engine::ClassBinder<audioPlay>& b);

private:
    struct Request {
        int no;
        double due;
    };
    const engine::AudioClip* clip(int no) const;
    std::vector<Request> m_pending;
};

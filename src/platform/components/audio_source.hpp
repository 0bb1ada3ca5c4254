#pragma once
// AudioSource: plays clips on the audio device of the World's backend.
//
// Two switches of the World govern every source (World::sound_switches): the music switch the
// sources marked `music`, the sound-effects switch all others. While its switch is off a source
// plays nothing: a one-shot is dropped, and a looping play() is held instead, so that it starts
// when the switch comes back on (and counts as playing meanwhile, as a loop without a sound
// device does). Switching off stops the source's voice; a held loop waits for the switch.

#include "platform/backends/audio_clip.hpp"
#include "platform/objects/component.hpp"

namespace engine {

template <class T>
class ClassBinder;

class AudioSource : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<AudioSource>& b);

    AudioClip clip;
    bool loop = false;
    bool play_on_awake = false;
    float volume = 1.0f;
    bool music = false;  // the background music: the music switch governs it, not the effects switch

    void play();
    void stop();
    void play_one_shot(const AudioClip& clip, float volume_scale = 1.0f);
    bool is_playing() const;

    ~AudioSource() override;

private:
    friend class World;
    // The World's switches changed: stop this source or start its held loop.
    void follow_switches();

    bool m_awoken = false;  // play_on_awake has been honoured
    bool m_held = false;    // a looping play() waiting for its switch
};

}  // namespace engine

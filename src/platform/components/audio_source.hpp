#pragma once
// AudioSource: plays clips on the audio device of the World's backend.

#include "platform/components/component.hpp"
#include "platform/components/audio_clip.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool play_on_awake = false;
    float volume = 1.0f;

    void play();
    void stop();
    void play_one_shot(const AudioClip& clip, float volume_scale = 1.0f);
    bool is_playing() const;

    ~AudioSource() override;

private:
    friend class World;
    bool m_awoken = false;  // play_on_awake has been honoured
};

}  // namespace engine

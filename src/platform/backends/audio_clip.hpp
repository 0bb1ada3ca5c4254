#pragma once
// AudioClip: a sound file by its name under assets/sounds ("button.ogg").

#include <string>

namespace engine {

struct AudioClip {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine

#pragma once
// SpriteForGirl: gives its object's image the picture that belongs to the chosen girl, once, on the
// first frame: `_sprites[CharacterSelected - 1]`. Used where one object of a stage scene must look
// different for each girl (her wish in "DressPopUp", her fist round the scissors and the chalk).
// A girl without a picture in the list keeps the scene's sprite. The controller then removes itself.

#include <string>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class SpriteForGirl : public engine::Behaviour {
public:
    std::vector<std::string> _sprites;  // sprite resource paths, girl 1 first

    void start() override;

    static void bind(engine::ClassBinder<SpriteForGirl>& b);
};

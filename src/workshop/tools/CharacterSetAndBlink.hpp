#pragma once
// CharacterSetAndBlink: the Sewing and Dress-up set-up. Shows the chosen girl, lets her blink
// (child 0 is her closed-eyes overlay), gives the sewing cloth tray her picture, and in the
// Dress-up stage shows her with the bag once one is chosen.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class CharacterSetAndBlink : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CharacterArray;

    void start() override;
    void update() override;
    void ToggleEyes();
    engine::Routine EyeBlink(engine::GameObject* character);

    static void bind(engine::ClassBinder<CharacterSetAndBlink>& b);

private:
    engine::GameObject* chosen() const;
};

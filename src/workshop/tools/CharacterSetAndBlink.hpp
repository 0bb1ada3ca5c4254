#pragma once
// CharacterSetAndBlink: the Sewing and Dress-up set-up. Shows the chosen girl, lets her blink
// (child 0 is her closed-eyes overlay), gives the sewing cloth tray her picture, and in the
// Dress-up stage shows her with the bag once one is chosen.

#include <string>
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

    // The path of her picture with the bag, built when her number first needs it: the switch runs
    // on every frame and builds no string there.
    std::string m_with_bag;
    int m_with_bag_for = 0;
};

#pragma once
// ClothSetOnBar: dresses the Preparation scene for the chosen girl. Shows her (CharacterArray,
// index CharacterSelected - 1), lets her blink every 2 s, gives the four cloth rolls her pictures,
// hides "DressPopUp" after 1.5 s, and switches her picture to the one holding the scissors (child 0)
// once the scissors are in her hand. Child 1 of each girl is her closed-eyes overlay.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class ClothSetOnBar : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CharacterArray;

    void start() override;
    void update() override;
    void PopUpInvisible();
    void ToggleEyes();
    engine::Routine EyeBlink(engine::GameObject* character);

    static void bind(engine::ClassBinder<ClothSetOnBar>& b);

private:
    engine::GameObject* chosen() const;
};

#pragma once
// WardrobeScreen: the wardrobe, reached from the main menu's hanger button. The three girls stand
// side by side in what they last wore (DressedLook dresses each figure; MenuIdle sways them), one
// of them blinks every two seconds, and a tap on a girl makes her happy: her happy face, two hops
// and a cheer. The back arrow and the back key go back to the main menu. No ads are asked for
// here, and a banner left over from the menu is taken down.
//
//   GirlTapped(figure)   "Girl1".."Girl3": her happy face for a while, two hops, the cheer
//   BackButton           the button sound, then the main menu half a second later
//   ToggleEyes, EyeBlink the blink, never the same girl twice in a row
//
// A figure's first child is her blink, her second her happy face (DressedLook lets the dressed
// layers follow both). The back key is ignored for the first seconds of the screen and once it is
// being left, as on every screen.

#include <array>
#include <vector>

#include "core/audioPlay.hpp"
#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class WardrobeScreen : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Girls;  // girls 1..3
    engine::AudioClip cheer;                             // on this object's own audio source
    float happy_seconds = 1.4f;
    float back_key_after = 3.0f;  // game seconds after the first frame

    void start() override;
    void update() override;

    void GirlTapped(engine::GameObject* figure);
    void BackButton();
    void LeaveWardrobe();
    void ToggleEyes();
    engine::Routine EyeBlink(engine::GameObject* figure);

    static void bind(engine::ClassBinder<WardrobeScreen>& b);

private:
    int index_of(const engine::GameObject* figure) const;
    void hop(engine::GameObject& figure, engine::Vec2 rest);

    engine::Ref<audioPlay> m_sound;
    std::array<engine::Vec2, 3> m_rest{};   // where the scene puts each girl
    std::array<double, 3> m_happy_until{};  // game time her happy face goes
    double m_back_key_from = 0.0;
    int m_last_blink = -1;
    bool m_leaving = false;
};

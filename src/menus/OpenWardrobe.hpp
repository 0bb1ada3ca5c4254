#pragma once
// OpenWardrobe: the main menu's hanger button. It plays the button sound, blocks the back key as
// every scene change does, and opens the wardrobe a moment later; a second press changes nothing
// more.

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class OpenWardrobe : public engine::Behaviour {
public:
    engine::Ref<Exit> exit;
    float open_after = 0.3f;  // game seconds: the button's press shows first

    void Open();
    void LoadWardrobe();

    static void bind(engine::ClassBinder<OpenWardrobe>& b);

private:
    engine::Ref<audioPlay> m_sound;
    bool m_opening = false;
};

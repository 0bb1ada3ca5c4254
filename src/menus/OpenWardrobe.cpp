/*
 * Starts a delayed change to the Wardrobe scene: Open sets m_opening, which nothing here clears
 * again, then has LoadWardrobe called by its bound name, so the string in bind and the one given
 * to invoke must match.
 */
#include "menus/OpenWardrobe.hpp"

#include "menus/ScreenHelpers.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr int k_sound_button = 0;
}

void OpenWardrobe::bind(engine::ClassBinder<OpenWardrobe>& b) {
    b.field("exit", &OpenWardrobe::exit);
    b.field("open_after", &OpenWardrobe::open_after);
    b.method("Open", &OpenWardrobe::Open);
    b.method("LoadWardrobe", &OpenWardrobe::LoadWardrobe);
}

void OpenWardrobe::Open() {
    if (m_opening) return;
    m_opening = true;
    if (exit) exit->StopIEnum();
    m_sound = &menus::sound_player(world());
    menus::play_sound(m_sound, k_sound_button);
    invoke("LoadWardrobe", open_after);
}

void OpenWardrobe::LoadWardrobe() { world().load_scene("Wardrobe"); }

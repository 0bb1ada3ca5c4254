#pragma once
// MiniGameBackKey: the back key in the mini games does what the screen's own button does: on the
// selection screen it goes back as the back arrow does, in a game it opens the pause menu (the
// scene binds `on_back` to that button's handler). While a game is paused the key does nothing
// more: the pause menu's own buttons go on from there.

#include "platform/components/behaviour.hpp"
#include "platform/components/callbacks.hpp"
#include "platform/scene/registry.hpp"

class MiniGameBackKey : public engine::Behaviour {
public:
    engine::Callbacks on_back;
    bool not_while_paused = false;  // a game: no second pause over the pause menu

    void update() override;

    static void bind(engine::ClassBinder<MiniGameBackKey>& b);
};

#pragma once
// MiniGameSelection: the screen that offers the two mini games ("MiniGameSelectionScene"), opened
// from character selection (MiniGameCallFrom 1) or level selection (2).
//
//   MiniGame(button)   "MiniGame1" loads "Jumpgame", "MiniGame2" loads "Breakout"; any other
//                      button does nothing
//   BackButton         home by MiniGameCallFrom: build index 1 or 2, nothing when it is 0

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class MiniGameSelection : public engine::Behaviour {
public:
    void MiniGame(engine::GameObject* pressed);
    void BackButton();

    static void bind(engine::ClassBinder<MiniGameSelection>& b);
};

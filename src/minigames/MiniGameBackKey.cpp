/*
 * Polls the back key in each update and hands this object to the bound handlers, unless the clock
 * is stopped and not_while_paused is set.
 */
#include "minigames/MiniGameBackKey.hpp"

#include "platform/scene/world.hpp"

void MiniGameBackKey::bind(engine::ClassBinder<MiniGameBackKey>& b) {
    b.field("on_back", &MiniGameBackKey::on_back);
    b.field("not_while_paused", &MiniGameBackKey::not_while_paused);
}

void MiniGameBackKey::update() {
    if (!world().input().key_down(engine::Key::Back)) return;
    if (not_while_paused && world().time().time_scale == 0.0f) return;
    on_back.invoke(&game_object());
}

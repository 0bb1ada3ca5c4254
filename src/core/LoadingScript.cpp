/*
 * Starts one endless routine that alternates a wait with a step of the bar.
 */
#include "core/LoadingScript.hpp"

void LoadingScript::bind(engine::ClassBinder<LoadingScript>& b) {
    b.field("loadingBar", &LoadingScript::loadingBar);
    b.field("delay", &LoadingScript::delay);
    b.field("offset", &LoadingScript::offset);
    b.routine("FillBar", &LoadingScript::FillBar);
}

void LoadingScript::start() { start_routine("FillBar"); }

engine::Routine LoadingScript::FillBar() {
    for (;;) {
        // With the defaults, an empty bar is full after ten steps, about one second.
        co_await engine::wait(delay);
        if (loadingBar) loadingBar->set_fill_amount(loadingBar->fill_amount() + offset);
    }
}

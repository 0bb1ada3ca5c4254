/*
 * Calls the page's JavaScript in an Emscripten build; other builds get fixed answers and empty
 * bodies. Each hook on Module is looked up at the call and skipped when the page has not defined
 * it, so callers need no check.
 */
#include "platform/compat/browser.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

// (The JavaScript here compares with == and !=: clang-format would split ===.)
namespace engine::browser {

#if defined(__EMSCRIPTEN__)

bool in_page() {
    return EM_ASM_INT({ return typeof window != 'undefined' && typeof document != 'undefined'; }) != 0;
}

bool online() {
    // Only an explicit false means offline: a missing onLine is undefined, which JavaScript holds
    // unequal to false.
    return EM_ASM_INT({ return typeof navigator == 'undefined' || navigator.onLine != false; }) != 0;
}

void persist_saves() {
    EM_ASM({
        if (typeof Module.quiltoraPersist == 'function') Module.quiltoraPersist();
    });
}

void first_frame() {
    EM_ASM({
        if (typeof Module.quiltoraFirstFrame == 'function') Module.quiltoraFirstFrame();
    });
}

void quit() {
    EM_ASM({
        if (typeof Module.quiltoraQuit == 'function') Module.quiltoraQuit();
    });
}

#else

bool in_page() { return false; }
bool online() { return true; }
void persist_saves() {}
void first_frame() {}
void quit() {}

#endif

}  // namespace engine::browser

#include "app/browser_loop.hpp"

#include <spdlog/spdlog.h>

#include "platform/backends/backend.hpp"
#include "platform/compat/browser.hpp"
#include "platform/scene/world.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace app {

#if defined(__EMSCRIPTEN__)

namespace {

struct PageLoop {
    engine::World* world;
    engine::Backend* backend;
    long long frames = 0;
};

// One frame. The browser paces them: the backend's end_frame only counts it (--frame-stats).
void page_frame(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    loop.world->step_frame(loop.backend->begin_frame());
    loop.backend->end_frame();
    if (++loop.frames == 1) engine::browser::first_frame();
    if (!loop.world->quit_requested() && !loop.world->error()) return;
    emscripten_cancel_main_loop();
    if (loop.world->error()) spdlog::error("{}", *loop.world->error());
    loop.world->shutdown();
    spdlog::info("frames: {}", loop.frames);
    spdlog::default_logger()->flush();
    engine::browser::quit();
}

}  // namespace

void run_in_browser(engine::World& world, engine::Backend& backend) {
    // Lives as long as the page: the loop outlives this call's frame.
    static PageLoop loop{&world, &backend};
    // 0: at the display's rate; true: this call does not return, so what the caller holds on its
    // stack (the World among it) stays where it is.
    emscripten_set_main_loop_arg(&page_frame, &loop, 0, true);
}

#else

void run_in_browser(engine::World&, engine::Backend&) {}

#endif

}  // namespace app

/*
 * Starts one routine that waits out the splash time and then loads the next scene.
 */
#include "core/SplashManager.hpp"

#include "platform/scene/world.hpp"

namespace {
constexpr float k_splash_seconds = 4.5f;
// Scenes are loaded by position here, so this must match the menu's index.
constexpr int k_main_menu_index = 1;
}  // namespace

void SplashManager::bind(engine::ClassBinder<SplashManager>& b) {
    b.routine("LoadMainMenu", &SplashManager::LoadMainMenu);
}

void SplashManager::start() { start_routine("LoadMainMenu"); }

engine::Routine SplashManager::LoadMainMenu() {
    co_await engine::wait(k_splash_seconds);
    world().load_scene(k_main_menu_index);
}

#include "core/CaptureScreen.hpp"

#include <string>

#include <spdlog/spdlog.h>

#include "core/PrefsKeys.hpp"
#include "core/SaturatingAdd.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {
constexpr int k_screenshot_scale = 4;
}

void CaptureScreen::bind(engine::ClassBinder<CaptureScreen>&) {}

// A second copy (the start-up scene loaded again) would write every picture twice.
void CaptureScreen::awake() { world().keep_unique_across_scenes(game_object()); }

void CaptureScreen::start() { num = world().prefs().get_int(PrefsKeys::k_Screenshot, PrefsKeys::k_ScreenshotDefault); }

void CaptureScreen::update() {
    if (!world().input().key_down(engine::Key::K)) return;
    const std::string name = "Screenshot" + std::to_string(num) + ".png";
    const auto file = world().settings().data_dir / name;
    if (world().backend().screenshot(world(), file, k_screenshot_scale))
        spdlog::info("screenshot saved: {}", file.string());
    num = saturating_add(num, 1);  // the last number is used again rather than wrapping
    world().prefs().set_int(PrefsKeys::k_Screenshot, num);
}

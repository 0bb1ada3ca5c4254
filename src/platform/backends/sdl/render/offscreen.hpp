#pragma once
// Draws the current frame of a World offscreen (software renderer, no window) into a PNG of
// scale x 720 by scale x 1280 pixels. Used by the headless backend's screenshots.

#include <filesystem>

namespace engine {

class World;

bool render_offscreen_png(World& world, const std::filesystem::path& file, int scale);

}  // namespace engine

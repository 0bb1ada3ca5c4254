#include "platform/backends/sdl/render/offscreen.hpp"

#include <algorithm>

#include "platform/backends/sdl/render/scene_renderer.hpp"
#include "platform/objects/rect_transform.hpp"

namespace engine {

bool render_offscreen_png(World& world, const std::filesystem::path& file, int scale) {
    // 8 x the canvas is already 5760 x 10240; more would only exhaust memory.
    scale = std::clamp(scale, 1, 8);
    return render_world_png(world, file, static_cast<int>(k_canvas_size.x) * scale,
                            static_cast<int>(k_canvas_size.y) * scale);
}

}  // namespace engine

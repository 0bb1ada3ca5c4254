/*
 * Draws one object of a world into a memory surface and stores it as a new PNG. save_picture_png()
 * creates the file only after draw_alone() has succeeded, so a failed drawing leaves nothing on
 * disk. write_png() takes over the descriptor and closes it on every path; if it fails, the
 * partial file is removed. A name already taken is reported through the result alone, without a
 * log line.
 */
#include "platform/backends/sdl/render/picture.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "platform/backends/sdl/render/font_library.hpp"
#include "platform/backends/sdl/render/scene_renderer.hpp"
#include "platform/backends/sdl/render/sprite_cache.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/rect_transform.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/new_file.hpp"

namespace engine {

namespace {

// At 720 x 1280 proportions this height gives a width of 4608, about 151 MB of pixels at 4 bytes
// each.
constexpr int k_max_height = 8192;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The object alone, in the canvas' logical size, on a fresh software renderer with its own caches.
Surface draw_alone(const World& world, const GameObject& root, int width, int height, const std::string& name) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        spdlog::error("picture {}: no {}x{} surface ({})", name, width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) {
        spdlog::error("picture {}: no software renderer ({})", name, SDL_GetError());
        return nullptr;
    }
    // Canvas coordinates are scaled to the surface, so the drawing is the same at any output
    // height.
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(k_canvas_size.x), static_cast<int>(k_canvas_size.y));
    {
        // The inner block ends before SDL_DestroyRenderer() because the font library's textures
        // belong to the renderer and must go first.
        SpriteCache sprites(renderer, world.settings().assets_dir / "sprites");
        FontLibrary fonts(renderer, world.settings().assets_dir);
        SceneRenderer scene(renderer, sprites, fonts);
        scene.clear();
        scene.draw_object(world, root);
        // SDL may queue draw commands; this carries them out while the textures they use still
        // exist.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

// Writes the PNG through the new file's descriptor and flushes it to the device.
bool write_png(SDL_Surface& surface, int fd, const std::string& name) {
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        // A failed fdopen() leaves the descriptor open, so it is closed by hand, after errno is
        // read because close() may change it.
        spdlog::error("picture {}: {}", name, std::strerror(errno));
        ::close(fd);
        return false;
    }
    // SDL_FALSE keeps `out` open when the RWops is closed, as it is still needed for flushing.
    SDL_RWops* rw = SDL_RWFromFP(out, SDL_FALSE);
    bool ok = rw && IMG_SavePNG_RW(&surface, rw, 0) == 0;
    if (!ok) spdlog::error("picture {}: cannot write the PNG ({})", name, rw ? IMG_GetError() : SDL_GetError());
    if (rw) SDL_RWclose(rw);
    // fflush() passes stdio's buffer to the kernel first; fsync() alone would miss those bytes.
    if (ok && (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0)) {
        spdlog::error("picture {}: {}", name, std::strerror(errno));
        ok = false;
    }
    // Closing can report a late write error, logged only if nothing failed before.
    if (std::fclose(out) != 0 && ok) {
        spdlog::error("picture {}: {}", name, std::strerror(errno));
        ok = false;
    }
    return ok;
}

}  // namespace

PictureSaved save_picture_png(const World& world, const GameObject& root, const std::filesystem::path& file,
                              int height) {
    const std::string name = file.string();
    if (height <= 0 || height > k_max_height) {
        spdlog::error("picture {}: cannot draw a picture {} pixels tall", name, height);
        return PictureSaved::Failed;
    }
    // A height of 1000 gives 562.5, rounded to 563; a height of 1 gives 0.5625, rounded to 1, so
    // the width does not reach 0.
    const int width = static_cast<int>(std::lround(height * k_canvas_size.x / k_canvas_size.y));
    Surface surface = draw_alone(world, root, width, height, name);
    if (!surface) return PictureSaved::Failed;

    const int fd = create_new_file(file);
    if (fd < 0) {
        if (errno == EEXIST) return PictureSaved::NameTaken;
        spdlog::error("picture {}: cannot create it ({})", name, std::strerror(errno));
        return PictureSaved::Failed;
    }
    if (!write_png(*surface, fd, name)) {
        std::error_code ec;
        std::filesystem::remove(file, ec);  // ours: created by this call
        return PictureSaved::Failed;
    }
    spdlog::info("picture {} ({}x{})", name, width, height);
    return PictureSaved::Saved;
}

}  // namespace engine

#pragma once
// SceneRenderer: draws a World into an SDL_Renderer, for the window and for offscreen pictures.
//
// The renderer's logical size must be the 720 x 1280 canvas (letterboxed by SDL). Each top-level
// object is drawn through its view (World::view_of): the scene's camera, or for screen-space
// objects and scenes without a camera the canvas, where world (0, 0) is the canvas centre with
// y up, so a point lands at (360 + x, 640 - y) logical pixels. Pictures wholly off the canvas
// are skipped.
// Roots are drawn in the World's draw order, each depth first: an object, then its children in
// sibling order, active objects only. Per object: its Image (sprite or plain colour, rotated about
// the pivot, tinted, with its fill), then its Text. Sprites and texts are rasterised at the output's
// real pixel size (window size, 4x screenshots), so vector art stays sharp.
// Steady-state frames allocate nothing: buffers are reused and textures cached.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/scene/camera_view.hpp"
#include "platform/scene/math.hpp"

namespace engine {

class FontLibrary;
class GameObject;
class Image;
class SpriteCache;
class Text;
class World;

// What the draws since the last reset_stats() cost: output pixels covered by pictures, plain
// rects and texts (the clear not counted), and draw calls handed to SDL.
struct DrawStats {
    double pixels = 0.0;
    std::uint64_t draws = 0;
};

// Behind the canvas and in the letterbox bars: a dark warm brown.
inline constexpr SDL_Color k_clear_color{38, 27, 30, 255};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, FontLibrary& fonts);

    // Fills the whole output, letterbox bars included, with k_clear_color.
    void clear();
    // Draws the world over what is there; neither clears nor presents.
    void draw(const World& world);
    // Draws one top-level object and its children alone, through its view, over what is there.
    void draw_object(const World& world, const GameObject& root);
    // clear() then draw(), the same picture, except that when the first thing drawn is a plain
    // opaque upright rect over the whole output (a backdrop colour, no letterbox bars), the output
    // is cleared to its colour instead of being filled twice: filling a whole screen costs about
    // as much as drawing sixty sprites on a software GL driver.
    void draw_frame(const World& world);
    // Whether the last draw_frame() cleared to a backdrop's colour.
    bool cleared_to_backdrop() const { return m_cleared_to_backdrop; }
    // A hash of everything draw() would put on screen (what is drawn, where, with which sprite,
    // colour, fill and text). Equal signatures mean an identical picture, so a window can skip
    // drawing a frame that did not change: an idle menu then costs next to nothing.
    std::uint64_t signature(const World& world);

    SDL_Renderer* renderer() const { return m_renderer; }
    const DrawStats& stats() const { return m_stats; }
    void reset_stats() { m_stats = {}; }

private:
    // Where an object's rect is this frame. A normalised point (u, v) of the rect (v up) is
    // ((u - pivot.x) * extent.x, (v - pivot.y) * extent.y) from the pivot, turned by `degrees`.
    struct Placement {
        SDL_FPoint pivot_screen;  // logical pixels, y down
        Vec2 pivot;               // normalised pivot in the rect
        Vec2 scale;               // world scale
        Vec2 extent;              // size * world scale, canvas units (negative: mirrored)
        float degrees;            // world rotation, counter-clockwise on screen
        float cos_r;
        float sin_r;
    };

    // The Image that draw_frame() may turn into the clear, else null.
    const Image* backdrop(const World& world);
    void draw_tree(const GameObject& object);
    void sign_tree(const GameObject& object, std::uint64_t& hash) const;
    void draw_image(const Placement& at, const Image& image);
    void draw_text(const Placement& at, const Text& text);
    // The part u0..u1, v0..v1 (v up) of the rect: sprite through SDL_RenderCopyExF, or a quad.
    void draw_region(const Placement& at, SDL_Texture* texture, int tex_w, int tex_h, SDL_Color tint, float u0,
                     float u1, float v0, float v1);
    void draw_radial(const Placement& at, SDL_Texture* texture, SDL_Color tint, const Image& image);
    void draw_triangles(SDL_Texture* texture);  // m_vertices, three per triangle
    SDL_FPoint to_screen(const Placement& at, float u, float v) const;
    // Counts one draw covering `dst` (logical pixels, before turning) in the stats.
    void count_draw(const SDL_FRect& dst);

    SDL_Renderer* m_renderer;
    SpriteCache& m_sprites;
    FontLibrary& m_fonts;
    float m_scale_x = 1.0f;  // output pixels per logical pixel, this frame
    float m_scale_y = 1.0f;
    CameraView m_view;                  // of the top-level object being drawn
    const Image* m_backdrop = nullptr;  // drawn as the clear this frame: skipped by draw_image
    bool m_cleared_to_backdrop = false;
    std::vector<GameObject*> m_roots;
    std::vector<SDL_Vertex> m_vertices;
    DrawStats m_stats;
};

// Draws `world` into a new software surface of width x height pixels (the canvas letterboxed in
// it), and writes it as a PNG at `file`, making its folders. Needs no window and no video
// subsystem. False and one log line when it fails.
bool render_world_png(const World& world, const std::filesystem::path& file, int width, int height);

}  // namespace engine

#pragma once
// SceneRenderer: draws a World into an SDL_Renderer, for the window and for offscreen pictures.
//
// The renderer's logical size must be the 720 x 1280 canvas (letterboxed by SDL). Each top-level
// object is drawn through its view (World::view_of): the scene's camera, or for screen-space
// objects and scenes without a camera the canvas, where world (0, 0) is the canvas centre with
// y up, so a point lands at (360 + x, 640 - y) logical pixels. Pictures wholly off the canvas
// are skipped.
// Sprites that share an atlas page (SpriteCache::Packing::Atlas) and are drawn one after the other
// go out as one SDL_RenderGeometry batch, turned and scaled into the vertices.
// Roots are drawn in the World's draw order, each depth first: an object, then its children in
// sibling order, active objects only. Per object: its Image (sprite or plain colour, rotated about
// the pivot, tinted, with its fill), then its Text. Sprites and texts are rasterised at the output's
// real pixel size (window size, 4x screenshots), so vector art stays sharp.
// Steady-state frames allocate nothing: buffers are reused and textures cached.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/objects/camera_view.hpp"
#include "platform/objects/math.hpp"

namespace engine {

class FontLibrary;
struct TextTexture;
class GameObject;
class Image;
class SpriteCache;
struct SpriteTexture;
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

    // For an output whose picture stays after presenting: draws only the parts of the canvas
    // where something changed since the last picture this renderer drew (draw_frame() or
    // draw_changes()), each part cleared and every object over it drawn again in order, clipped
    // to it, so the result is the picture draw_frame() would make. A hint arrow bobbing over a
    // still screen costs the arrow's box, not the screen, and an object shown or hidden its own.
    // Draws the whole picture when there is none yet, when what is drawn changed order or more
    // than one object at a time came or went in one place, or when the changes cover most of the
    // canvas. Returns the share of the canvas drawn (0 when nothing changed, 1 for all).
    float draw_changes(const World& world);
    // The output lost its picture (resized, exposed, a new device): the next draw_changes()
    // draws the whole picture.
    void forget_picture() { m_have_picture = false; }

    SDL_Renderer* renderer() const { return m_renderer; }
    // Samples nearest the pictures that land pixel for pixel (upright, at their texture's size,
    // on whole pixels), linear the others. For a GL output, where both give the same pixels
    // there and nearest costs less; SDL's software renderer filters a 1:1 copy differently, so
    // offscreen pictures keep linear everywhere.
    void set_nearest_when_exact(bool on) { m_nearest_when_exact = on; }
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

    // One object that draws something this frame, in drawing order, with where and what.
    struct Item {
        const GameObject* object = nullptr;
        const Image* image = nullptr;  // null: no image, or wholly off the canvas
        const Text* text = nullptr;
        Placement at{};
        std::uint64_t hash = 0;  // of everything about it that shows
        SDL_FRect bounds{};      // logical pixels, upright box of all it draws (w 0: nothing)
    };

    // Walks the world into m_items (draw order, active objects only). signature() lays out and
    // leaves it for the draw that follows it; any other draw lays out afresh.
    void layout(const World& world);
    void layout_unless_fresh(const World& world);
    void read_scale();  // output pixels per logical pixel, this frame
    void layout_tree(const GameObject& object);
    SDL_FRect bounds_of(const Item& item);
    void draw_items(const SDL_FRect* only);  // all items, or those meeting `only`
    // True when some item's box grew since the layout, as its sprite's drawn part became known.
    bool remember_picture();
    // Pairs this frame's items with the picture's, in drawing order, and adds the boxes of what
    // changed to m_damage: items moved or altered, and items that came or went one at a time (an
    // eye that blinks). False when the orders differ more: the picture is then drawn whole.
    bool find_damage();
    // Adds a changed box to m_damage, merged with those it meets where that costs no more.
    void add_damage(SDL_FRect box);

    // The Image that draw_frame() may turn into the clear, else null.
    const Image* backdrop(const World& world);
    void draw_image(const Placement& at, const Image& image);
    void draw_text(const Placement& at, const Text& text);
    // Where a text goes (logical pixels, before turning; `centre` is the pivot from its top
    // left) and its texture; null when it draws nothing.
    const TextTexture* place_text(const Placement& at, const Text& text, SDL_FRect& dst, SDL_FPoint& centre);
    // The part u0..u1, v0..v1 (v up) of the rect: sprite through SDL_RenderCopyExF, or a quad.
    // `sprite` null: a plain colour. A sprite on an atlas page goes into the batch.
    void draw_region(const Placement& at, const SpriteTexture* sprite, SDL_Color tint, float u0, float u1, float v0,
                     float v1);
    // Sprites on one atlas page, sampled alike, drawn one after the other go out as one list of
    // triangles: any other draw, and the end of draw_items(), sends what is waiting first.
    void add_to_batch(const Placement& at, const SpriteTexture& sprite, SDL_Color tint, SDL_ScaleMode mode, float u0,
                      float u1, float v0, float v1);
    // A whole sprite as its outline instead of its rect, when leaving out the transparent corners
    // saves more than the extra triangles cost.
    bool outline_pays(const Placement& at, const SpriteTexture& sprite) const;
    void add_outline_to_batch(const Placement& at, const SpriteTexture& sprite, SDL_Color tint, SDL_ScaleMode mode);
    void flush_batch();
    // The texture coordinates of the point (u, v) of a sprite's rect (v up).
    static SDL_FPoint texture_point(const SpriteTexture& sprite, float u, float v);
    void draw_radial(const Placement& at, const SpriteTexture* sprite, SDL_Color tint, const Image& image);
    void draw_triangles(SDL_Texture* texture);  // m_vertices, three per triangle
    bool pixel_for_pixel(const Placement& at, const SDL_FRect& dst, const SDL_Rect& src) const;
    // Nearest where a picture lands pixel for pixel, linear where it is scaled or turned.
    void set_scale_mode(SDL_Texture* texture, SDL_ScaleMode mode);
    SDL_FPoint to_screen(const Placement& at, float u, float v) const;
    // Counts one draw covering `dst` (logical pixels, before turning) in the stats.
    void count_draw(const SDL_FRect& dst);
    void count_pixels(const SDL_FRect& dst);  // the same, for a draw that joined a batch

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
    std::vector<SDL_Vertex> m_batch;  // triangles, all from m_batch_texture sampled m_batch_mode
    SDL_Texture* m_batch_texture = nullptr;
    SDL_ScaleMode m_batch_mode = SDL_ScaleModeLinear;
    DrawStats m_stats;
    SDL_FRect m_clip{0.0f, 0.0f, k_canvas_size.x, k_canvas_size.y};  // what draws may cover (stats)

    std::vector<Item> m_items;  // this frame's
    std::uint64_t m_signature = 0;
    bool m_layout_fresh = false;  // m_items made by signature(), not drawn yet
    std::vector<Item> m_drawn;    // the items of the picture on the output
    bool m_have_picture = false;
    std::uint64_t m_laid_out_parts = 0;  // the sprites' drawn_parts_version() at the layout
    bool m_nearest_when_exact = false;
    std::vector<SDL_FRect> m_damage;
};

// Draws `world` into a new software surface of width x height pixels (the canvas letterboxed in
// it), and writes it as a PNG at `file`, making its folders. Needs no window and no video
// subsystem. False and one log line when it fails.
bool render_world_png(const World& world, const std::filesystem::path& file, int width, int height);

}  // namespace engine

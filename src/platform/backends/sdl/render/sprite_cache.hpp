#pragma once
// SpriteCache: sprite textures by resource path, for one SDL_Renderer.
//
// "Stage-2/1-3" is assets/sprites/Stage-2/1-3.svg, else .png. Vector art is rasterised at the
// pixel size it is drawn at, rounded up to a bucket so a running scale tween does not rasterise
// again every frame; a PNG is loaded once at its own size. With background loading (the window)
// a sprite asked for at a whole-pixel size when it has no size yet, or at the size of the
// previous ask (a picture at rest), is rasterised at exactly that size instead, so it can be drawn pixel for pixel and
// sampled nearest; offscreen pictures keep the buckets. A sprite that cannot be loaded draws nothing, is logged once
// (naming the file) and is never tried again by this cache.
//
// Trimmed margins (the window): a raster's fully transparent margin is cut off before it becomes
// a texture, which then holds only its opaque bounds (see opaque_bounds.hpp); the drawn rect still
// maps onto the whole raster, so the renderer draws the part it holds at its offset. Offscreen
// pictures keep whole rasters: SDL's software renderer scales a cut rect from other starting
// points than the whole one, so its pixels would move.
//
// Two ways of loading:
// - Synchronous (the default): get() loads and rasterises on the spot, so the very first draw is
//   complete. Offscreen pictures and screenshots use it.
// - Background: the window uses it, so a big background does not hold up a frame. get() of a
//   sprite size not cached yet asks one worker thread for it and returns what it has meanwhile:
//   the same sprite at another size (drawn scaled for now), else null (not drawn this frame).
//   The worker only reads files and rasterises into surfaces; pump(), once per frame before
//   drawing, makes textures of what it finished.
//
// Packed (Packing::Atlas, the window): the textures small enough share the pages of a SpriteAtlas,
// so that sprites of one page can be drawn in one batch; larger ones keep a texture of their own.
//
// Textures belong to the renderer: destroy the cache before the renderer. Main thread only (the
// worker is internal).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/backends/sdl/render/sprite_outline.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SpriteAtlas;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null when every pixel of the raster is transparent
    int width = 0;                   // pixels of the whole raster, which the drawn rect maps onto
    int height = 0;
    SDL_Rect held{};  // the part of the raster the texture holds (all of it unless trimmed)
    // Where the held part lies in `texture`, and the texture's size: all of a texture of its own,
    // or a cell of an atlas page it shares with other sprites (`shared`).
    int x = 0;
    int y = 0;
    int texture_width = 0;
    int texture_height = 0;
    bool shared = false;
    SpriteOutline outline;  // on an atlas page: of what the held part shows (size 0 elsewhere)
};

// A part of a sprite's rect, as fractions of it: u from the left, v from the bottom.
struct SpritePart {
    float u0 = 0.0f;
    float u1 = 1.0f;
    float v0 = 0.0f;
    float v1 = 1.0f;
    bool operator==(const SpritePart&) const = default;
};

class SpriteCache {
public:
    static constexpr int k_max_pixels = 4096;        // longest side a sprite is rasterised at
    static constexpr int k_max_sizes = 4;            // rasterised sizes kept per sprite (least recently used goes)
    static constexpr std::size_t k_done_room = 128;  // finished images that fit before a pump() without growing

    enum class Loading { Synchronous, Background };
    enum class Margins { Kept, Trimmed };
    enum class Packing { OwnTextures, Atlas };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir, Loading loading = Loading::Synchronous,
                Margins margins = Margins::Kept, Packing packing = Packing::OwnTextures);
    // Stops the worker (after the image it is rasterising, if any; queued ones are dropped).
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture of `path` for drawing at about pixel_w x pixel_h output pixels; null when the
    // sprite cannot be loaded, or (background loading) while no size of it has arrived yet. The
    // pointer stays valid until the next call of get(), pump() or clear().
    const SpriteTexture* get(std::string_view path, float pixel_w, float pixel_h);

    // Where in its rect `path` may draw anything, whatever size it is drawn at: the union of the
    // parts held by every texture of it made so far, the whole rect before the first one.
    SpritePart drawn_part(std::string_view path) const;
    // Changes whenever some sprite's drawn_part() changes: its first texture, or a new size that
    // held a little more.
    std::uint64_t drawn_parts_version() const { return m_parts_version; }

    // Background loading: makes textures of the images the worker finished. Called once per frame
    // before drawing; true when a texture arrived, so the picture changed though the world did
    // not. Without anything in flight it neither locks nor allocates. Always false when synchronous.
    bool pump();
    // Images asked for and not yet turned into textures by pump().
    std::size_t pending() const { return m_in_flight; }

    // Destroys every texture (the renderer is going away, or memory is short). Failures stay
    // remembered, so a missing file is still not retried. Images in flight still arrive.
    void clear();
    // A mark of the uses so far, and: destroys the textures not asked for by get() since `mark`
    // (the sprites a scene that is gone no longer draws). Failures stay remembered.
    std::uint64_t use_mark() const { return m_uses; }
    void drop_unused_since(std::uint64_t mark);
    std::size_t texture_count() const;  // of every size, on atlas pages or not
    std::size_t atlas_pages() const;

    // Rasterisation size for a drawn size in pixels: multiples of 32 up to 256, then steps of an
    // eighth of the power of two below (at most 12.5 % larger than asked), capped at k_max_pixels.
    static int bucket(float pixels);

private:
    enum class Kind { Unknown, Svg, Png, Missing };
    struct Variant {
        int bucket_w = 0;  // 0 x 0 for a PNG (one size)
        int bucket_h = 0;
        bool exact = false;  // rasterised at exactly bucket_w x bucket_h drawn pixels
        SpriteTexture sprite;
        std::uint64_t last_used = 0;
    };
    struct Size {
        int w = 0;
        int h = 0;
        bool exact = false;
        bool operator==(const Size&) const = default;
    };
    // pixel_w x pixel_h when both are whole pixels (within 0.01), else 0 x 0.
    static Size whole_pixels(float pixel_w, float pixel_h);
    struct Entry {
        Kind kind = Kind::Unknown;
        std::filesystem::path file;
        std::vector<char> svg_bytes;  // synchronous: kept so a new size does not read the disk again
        float aspect = 0.0f;          // width / height of the art, 0 until first rasterised
        std::vector<Variant> variants;
        std::vector<Size> loading;  // background: bucket sizes asked of the worker, not arrived yet
        Size last_whole;            // the whole-pixel size of the last get() (w 0: not whole)
        SpritePart drawn;           // union of the parts held (see drawn_part)
        bool drawn_known = false;   // a texture was made: `drawn` is more than a guess
    };
    // What the worker is asked for and what it hands back. `entry` only names the request: the
    // worker never touches it (entries live in a std::map and never move).
    struct Job {
        Entry* entry = nullptr;
        Kind kind = Kind::Svg;
        std::filesystem::path file;
        Size bucket;
        float aspect = 0.0f;
        bool trim = false;
    };
    struct Done {
        Entry* entry = nullptr;
        Size bucket;
        float aspect = 0.0f;
        SDL_Surface* surface = nullptr;  // null when it failed, with `error` saying why
        SDL_Rect held{};                 // of the surface, what the texture is to hold
        std::string error;
    };

    void resolve(Entry& entry, std::string_view path);
    const SpriteTexture* load_png(Entry& entry);
    const SpriteTexture* load_svg(Entry& entry, Size size);
    // Background: asks the worker for a size once, and returns the best size there is meanwhile.
    const SpriteTexture* request(Entry& entry, Size bucket);
    // Makes the texture of the part `held` of `surface` (freed) into a new variant; null after fail().
    const SpriteTexture* upload(Entry& entry, SDL_Surface* surface, SDL_Rect held, Size bucket);
    // What of a raster the texture is to hold: its opaque bounds when trimming, else all of it.
    SDL_Rect held_part(SDL_Surface& surface) const;
    void note_drawn_part(Entry& entry, const SpriteTexture& sprite);
    void fail(Entry& entry, const std::string& why);
    // The part `held` of `surface` (freed) as a texture in `out`: a cell of an atlas page when it
    // fits, else a texture of its own; none when the part is empty. False when SDL failed.
    bool to_texture(SDL_Surface* surface, SDL_Rect held, SpriteTexture& out);
    void destroy(SpriteTexture& sprite);
    Variant& slot_for(Entry& entry);
    // Destroys the bucket variant that a sprite at rest at `exact` was drawn from.
    void drop_bucket_of(Entry& entry, Size exact);
    void work();
    static Done perform(const Job& job);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_dir;
    Loading m_loading;
    Margins m_margins;
    std::unique_ptr<SpriteAtlas> m_atlas;  // null: every texture is a texture of its own
    std::uint64_t m_parts_version = 0;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::uint64_t m_uses = 0;
    std::size_t m_in_flight = 0;  // main thread: jobs queued, being rasterised, or done and not pumped

    // Shared with the worker, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    bool m_stop = false;
    std::vector<Done> m_arrived;  // main thread: m_done swapped out, so textures are made unlocked
    std::thread m_worker;         // started at the first job
};

}  // namespace engine

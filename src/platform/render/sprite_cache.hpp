#pragma once
// SpriteCache: sprite textures by resource path, for one SDL_Renderer.
//
// "Stage-2/1-3" is assets/sprites/Stage-2/1-3.svg, else .png. Vector art is rasterised at the
// pixel size it is drawn at, rounded up to a bucket so a running scale tween does not rasterise
// again every frame; a PNG is loaded once at its own size. A sprite that cannot be loaded draws
// nothing, is logged once (naming the file) and is never tried again by this cache.
// Textures belong to the renderer: destroy the cache before the renderer. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // texture pixels
    int height = 0;
};

class SpriteCache {
public:
    static constexpr int k_max_pixels = 4096;  // longest side a sprite is rasterised at
    static constexpr int k_max_sizes = 4;      // rasterised sizes kept per sprite (least recently used goes)

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture of `path` for drawing at about pixel_w x pixel_h output pixels; null when the
    // sprite cannot be loaded. The pointer stays valid until the next call.
    const SpriteTexture* get(std::string_view path, float pixel_w, float pixel_h);

    // Destroys every texture (the renderer is going away, or memory is short). Failures stay
    // remembered, so a missing file is still not retried.
    void clear();
    std::size_t texture_count() const;

    // Rasterisation size for a drawn size in pixels: multiples of 32 up to 256, then steps of an
    // eighth of the power of two below (at most 12.5 % larger than asked), capped at k_max_pixels.
    static int bucket(float pixels);

private:
    enum class Kind { Unknown, Svg, Png, Missing };
    struct Variant {
        int bucket_w = 0;  // 0 x 0 for a PNG (one size)
        int bucket_h = 0;
        SpriteTexture sprite;
        std::uint64_t last_used = 0;
    };
    struct Entry {
        Kind kind = Kind::Unknown;
        std::filesystem::path file;
        std::vector<char> svg_bytes;  // kept so a new size does not read the disk again
        float aspect = 0.0f;          // width / height of the art, 0 until first rasterised
        std::vector<Variant> variants;
    };

    void resolve(Entry& entry, std::string_view path);
    const SpriteTexture* load_png(Entry& entry);
    const SpriteTexture* load_svg(Entry& entry, int bucket_w, int bucket_h);
    void fail(Entry& entry, const std::string& why);
    Variant& slot_for(Entry& entry);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_dir;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::uint64_t m_uses = 0;
};

}  // namespace engine

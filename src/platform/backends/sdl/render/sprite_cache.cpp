#include "platform/backends/sdl/render/sprite_cache.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backends/sdl/render/opaque_bounds.hpp"
#include "platform/backends/sdl/render/sprite_atlas.hpp"
#include "platform/compat/threads.hpp"

namespace engine {

namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool read_file(const std::filesystem::path& file, std::vector<char>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Width or height 0 lets the other one decide, keeping the art's proportions.
SDL_Surface* rasterise_svg(const std::vector<char>& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// The art rasterised to cover bucket_w x bucket_h. `aspect` (width / height of the art) is 0 when
// not known yet, and then set from the first rasterisation. CPU only: safe on any thread.
SDL_Surface* rasterise_to_cover(const std::vector<char>& bytes, int bucket_w, int bucket_h, float& aspect,
                                int max_pixels) {
    // SDL_image keeps the art's proportions and fits it inside the size asked for, so one side
    // may come out short when the rect is stretched. Once the proportions are known, only the
    // side that must reach the bucket is given, so both sides are at least as sharp as drawn.
    auto request = [&](int& w, int& h) {
        const float a = aspect;
        const float max = static_cast<float>(max_pixels);
        if (a <= 0.0f) {
            w = bucket_w;
            h = bucket_h;
        } else if (static_cast<float>(bucket_w) / static_cast<float>(bucket_h) > a) {
            w = static_cast<int>(std::min(static_cast<float>(bucket_w), max * a));
            h = 0;
        } else {
            w = 0;
            h = static_cast<int>(std::min(static_cast<float>(bucket_h), max / a));
        }
        w = w > 0 ? std::max(w, 1) : 0;
        h = h > 0 ? std::max(h, 1) : 0;
    };
    int w = 0;
    int h = 0;
    request(w, h);
    SDL_Surface* surface = rasterise_svg(bytes, w, h);
    if (surface && aspect <= 0.0f && surface->h > 0) {
        aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
        if (surface->w + 1 < bucket_w || surface->h + 1 < bucket_h) {
            SDL_FreeSurface(surface);
            request(w, h);
            surface = rasterise_svg(bytes, w, h);
        }
    }
    return surface;
}

// The worker decodes into its own malloc arena, and glibc does not give such an arena's pages
// back by itself once the main thread has freed the pixels (after making textures): for ten small
// pictures that is 0.7 MB kept for nothing. Called when a batch is done, so once per scene or so.
void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir, Loading loading, Margins margins,
                         Packing packing)
    : m_renderer(renderer), m_dir(std::move(sprites_dir)), m_loading(loading), m_margins(margins) {
    if (packing == Packing::Atlas) m_atlas = std::make_unique<SpriteAtlas>(renderer);
    if (m_loading == Loading::Background) {
        // Room for a scene's worth of results, made here: the worker then never grows the list
        // in its own arena, where it would keep that arena from shrinking.
        m_done.reserve(k_done_room);
        m_arrived.reserve(k_done_room);
    }
}

SpriteCache::~SpriteCache() {
    if (m_worker.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    for (Done& done : m_done)
        if (done.surface) SDL_FreeSurface(done.surface);
    clear();
}

void SpriteCache::clear() {
    for (auto& [path, entry] : m_entries) {
        for (Variant& v : entry.variants) destroy(v.sprite);
        entry.variants.clear();
    }
}

void SpriteCache::drop_unused_since(std::uint64_t mark) {
    bool dropped = false;
    for (auto& [path, entry] : m_entries) {
        const std::size_t before = entry.variants.size();
        std::erase_if(entry.variants, [&](Variant& v) {
            if (v.last_used > mark) return false;
            destroy(v.sprite);
            return true;
        });
        if (entry.variants.empty()) entry.svg_bytes = {};
        dropped = dropped || entry.variants.size() != before;
    }
    if (dropped) give_back_freed_memory();
}

bool SpriteCache::to_texture(SDL_Surface* surface, SDL_Rect held, SpriteTexture& out) {
    out = {nullptr, surface->w, surface->h, held, 0, 0, held.w, held.h, false, {}};
    if (held.w <= 0 || held.h <= 0) {
        SDL_FreeSurface(surface);
        return true;
    }
    SDL_Surface* part = surface;
    if (held.x != 0 || held.y != 0 || held.w != surface->w || held.h != surface->h) {
        // A view of the rows in place, no copy: SDL reads the part through the pitch.
        const int bytes = surface->format->BytesPerPixel;
        auto* first = static_cast<Uint8*>(surface->pixels) + held.y * surface->pitch + held.x * bytes;
        part = SDL_CreateRGBSurfaceWithFormatFrom(first, held.w, held.h, surface->format->BitsPerPixel, surface->pitch,
                                                  surface->format->format);
    }
    if (part && m_atlas && SpriteAtlas::fits(held.w, held.h)) {
        const SpriteAtlas::Place place = m_atlas->add(part);
        if (place.page) {
            out.texture = place.page;
            out.x = place.rect.x;
            out.y = place.rect.y;
            out.texture_width = SpriteAtlas::k_page_size;
            out.texture_height = SpriteAtlas::k_page_size;
            out.shared = true;
            out.outline = place.outline;
        }
    }
    if (part && !out.texture) {
        out.texture = SDL_CreateTextureFromSurface(m_renderer, part);
        if (out.texture) {
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        }
    }
    if (part && part != surface) SDL_FreeSurface(part);
    SDL_FreeSurface(surface);
    return out.texture != nullptr;
}

void SpriteCache::destroy(SpriteTexture& sprite) {
    if (sprite.shared)
        m_atlas->remove(sprite.texture, {sprite.x, sprite.y, sprite.held.w, sprite.held.h});
    else if (sprite.texture)
        SDL_DestroyTexture(sprite.texture);
    sprite = {};
}

std::size_t SpriteCache::atlas_pages() const { return m_atlas ? m_atlas->page_count() : 0; }

std::size_t SpriteCache::texture_count() const {
    std::size_t n = 0;
    for (const auto& [path, entry] : m_entries) n += entry.variants.size();
    return n;
}

SpriteCache::Size SpriteCache::whole_pixels(float pixel_w, float pixel_h) {
    const float w = std::round(std::fabs(pixel_w));
    const float h = std::round(std::fabs(pixel_h));
    if (!(w >= 1.0f && h >= 1.0f) || w > static_cast<float>(k_max_pixels) || h > static_cast<float>(k_max_pixels) ||
        std::fabs(std::fabs(pixel_w) - w) > 0.01f || std::fabs(std::fabs(pixel_h) - h) > 0.01f)
        return {};
    return {static_cast<int>(w), static_cast<int>(h), true};
}

int SpriteCache::bucket(float pixels) {
    if (!(pixels > 1.0f)) return 32;  // also NaN
    if (pixels >= static_cast<float>(k_max_pixels)) return k_max_pixels;
    const int n = static_cast<int>(std::ceil(pixels - 0.01f));
    int step = 32;
    if (n > 256) {
        int power = 256;
        while (power * 2 <= n) power *= 2;
        step = power / 8;
    }
    return std::min((n + step - 1) / step * step, k_max_pixels);
}

void SpriteCache::fail(Entry& entry, const std::string& why) {
    for (Variant& v : entry.variants) destroy(v.sprite);
    entry.variants.clear();
    entry.svg_bytes.clear();
    entry.kind = Kind::Missing;
    spdlog::warn("sprite {}: {}; it draws nothing", entry.file.string(), why);
}

// Only looks at which file there is: reading and decoding come with the first size asked for.
void SpriteCache::resolve(Entry& entry, std::string_view path) {
    const std::string name(path);
    std::filesystem::path svg = m_dir / name;
    std::filesystem::path png = m_dir / name;
    if (ends_with(path, ".svg")) {
        png.clear();
    } else if (ends_with(path, ".png")) {
        svg.clear();
    } else {
        svg += ".svg";
        png += ".png";
    }
    std::error_code ec;
    if (!svg.empty() && std::filesystem::is_regular_file(svg, ec)) {
        entry.file = svg;
        entry.kind = Kind::Svg;
        return;
    }
    if (!png.empty() && std::filesystem::is_regular_file(png, ec)) {
        entry.file = png;
        entry.kind = Kind::Png;
        return;
    }
    entry.file = svg.empty() ? png : svg;
    fail(entry, png.empty() || svg.empty() ? "not found" : "not found (nor a .png beside it)");
}

void SpriteCache::drop_bucket_of(Entry& entry, Size exact) {
    const int bw = bucket(static_cast<float>(exact.w));
    const int bh = bucket(static_cast<float>(exact.h));
    std::erase_if(entry.variants, [&](Variant& v) {
        if (v.exact || v.bucket_w != bw || v.bucket_h != bh) return false;
        destroy(v.sprite);
        return true;
    });
}

SpriteCache::Variant& SpriteCache::slot_for(Entry& entry) {
    if (entry.variants.size() < static_cast<std::size_t>(k_max_sizes)) return entry.variants.emplace_back();
    auto oldest = std::min_element(entry.variants.begin(), entry.variants.end(),
                                   [](const Variant& a, const Variant& b) { return a.last_used < b.last_used; });
    destroy(oldest->sprite);
    *oldest = Variant{};
    return *oldest;
}

SDL_Rect SpriteCache::held_part(SDL_Surface& surface) const {
    return m_margins == Margins::Trimmed ? opaque_bounds(surface) : SDL_Rect{0, 0, surface.w, surface.h};
}

void SpriteCache::note_drawn_part(Entry& entry, const SpriteTexture& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return;
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    const SDL_Rect& r = sprite.held;
    const SpritePart held{static_cast<float>(r.x) / w, static_cast<float>(r.x + r.w) / w,
                          1.0f - static_cast<float>(r.y + r.h) / h, 1.0f - static_cast<float>(r.y) / h};
    const bool empty = r.w <= 0 || r.h <= 0;
    SpritePart united = entry.drawn;
    if (!entry.drawn_known) {
        // Nothing held yet: an empty part, which the first texture with pixels replaces.
        united = empty ? SpritePart{0.0f, 0.0f, 0.0f, 0.0f} : held;
    } else if (!empty) {
        const bool was_empty = united.u1 <= united.u0 || united.v1 <= united.v0;
        united = was_empty ? held
                           : SpritePart{std::min(united.u0, held.u0), std::max(united.u1, held.u1),
                                        std::min(united.v0, held.v0), std::max(united.v1, held.v1)};
    }
    if (entry.drawn_known && united == entry.drawn) return;
    entry.drawn = united;
    entry.drawn_known = true;
    ++m_parts_version;
}

SpritePart SpriteCache::drawn_part(std::string_view path) const {
    auto it = m_entries.find(path);
    if (it == m_entries.end() || !it->second.drawn_known) return {};
    return it->second.drawn;
}

const SpriteTexture* SpriteCache::upload(Entry& entry, SDL_Surface* surface, SDL_Rect held, Size bucket) {
    Variant& slot = slot_for(entry);
    if (!to_texture(surface, held, slot.sprite)) {
        fail(entry, std::string("no texture: ") + SDL_GetError());
        return nullptr;
    }
    slot.bucket_w = bucket.w;
    slot.bucket_h = bucket.h;
    slot.exact = bucket.exact;
    slot.last_used = m_uses;
    note_drawn_part(entry, slot.sprite);
    return &slot.sprite;
}

const SpriteTexture* SpriteCache::load_png(Entry& entry) {
    SDL_Surface* surface = IMG_Load(entry.file.string().c_str());
    if (!surface) {
        fail(entry, std::string("cannot be loaded: ") + IMG_GetError());
        return nullptr;
    }
    return upload(entry, surface, held_part(*surface), {});
}

const SpriteTexture* SpriteCache::load_svg(Entry& entry, Size size) {
    if (entry.svg_bytes.empty() && !read_file(entry.file, entry.svg_bytes)) {
        fail(entry, "cannot be opened");
        return nullptr;
    }
    SDL_Surface* surface = rasterise_to_cover(entry.svg_bytes, size.w, size.h, entry.aspect, k_max_pixels);
    if (!surface) {
        fail(entry, std::string("is not a usable SVG: ") + IMG_GetError());
        return nullptr;
    }
    return upload(entry, surface, held_part(*surface), size);
}

const SpriteTexture* SpriteCache::request(Entry& entry, Size bucket) {
    const bool asked = std::any_of(entry.loading.begin(), entry.loading.end(), [&](Size s) { return s == bucket; });
    if (!asked) {
        if (!compat::k_threads) {
            // A page without threads: the sprites are made as they are first drawn.
            m_loading = Loading::Synchronous;
            return entry.kind == Kind::Png ? load_png(entry) : load_svg(entry, bucket);
        }
        if (!m_worker.joinable()) {
            // SDL_image sets up its PNG decoder at the first use without a lock: here, on the
            // main thread, before the worker can race the window's own loads for it.
            IMG_Init(IMG_INIT_PNG);
            try {
                m_worker = std::thread(&SpriteCache::work, this);
            } catch (const std::system_error& e) {
                spdlog::warn("sprites: no loading thread ({}); loading them as they are drawn", e.what());
                m_loading = Loading::Synchronous;
                return entry.kind == Kind::Png ? load_png(entry) : load_svg(entry, bucket);
            }
        }
        entry.loading.push_back(bucket);
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(Job{&entry, entry.kind, entry.file, bucket, entry.aspect, m_margins == Margins::Trimmed});
        }
        m_wake.notify_one();
        ++m_in_flight;
    }

    // Meanwhile: the smallest size there is that is at least as large, else the largest.
    Variant* best = nullptr;
    auto covers = [&](const Variant& v) { return v.bucket_w >= bucket.w && v.bucket_h >= bucket.h; };
    auto area = [](const Variant& v) { return static_cast<long long>(v.sprite.width) * v.sprite.height; };
    for (Variant& v : entry.variants) {
        if (!best || (covers(v) && !covers(*best)) ||
            (covers(v) == covers(*best) && (covers(v) ? area(v) < area(*best) : area(v) > area(*best))))
            best = &v;
    }
    if (!best) return nullptr;
    best->last_used = m_uses;
    return &best->sprite;
}

void SpriteCache::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Done done{job.entry, job.bucket, job.aspect, nullptr, {}, {}};
        try {
            done = perform(job);
        } catch (const std::exception& e) {  // out of memory, say: that sprite fails, the game goes on
            done.error = e.what();
        }
        std::lock_guard lock(m_mutex);
        m_done.push_back(std::move(done));
    }
    // SDL keeps this thread's error text in thread storage it frees by itself only for threads
    // it made.
    SDL_TLSCleanup();
}

// On the worker: files and pixels only, nothing of the renderer. SDL keeps its error text per
// thread, so IMG_GetError() here is this job's.
SpriteCache::Done SpriteCache::perform(const Job& job) {
    Done done{job.entry, job.bucket, job.aspect, nullptr, {}, {}};
    if (job.kind == Kind::Png) {
        done.surface = IMG_Load(job.file.string().c_str());
        if (!done.surface) done.error = std::string("cannot be loaded: ") + IMG_GetError();
    } else {
        std::vector<char> bytes;
        if (!read_file(job.file, bytes)) {
            done.error = "cannot be opened";
            return done;
        }
        done.surface = rasterise_to_cover(bytes, job.bucket.w, job.bucket.h, done.aspect, k_max_pixels);
        if (!done.surface) done.error = std::string("is not a usable SVG: ") + IMG_GetError();
    }
    // The margin is found here, off the main thread: a whole raster is read once.
    if (done.surface)
        done.held = job.trim ? opaque_bounds(*done.surface) : SDL_Rect{0, 0, done.surface->w, done.surface->h};
    return done;
}

bool SpriteCache::pump() {
    if (m_in_flight == 0) return false;
    {
        std::lock_guard lock(m_mutex);
        m_arrived.swap(m_done);
    }
    bool changed = false;
    for (Done& done : m_arrived) {
        --m_in_flight;
        Entry& entry = *done.entry;
        std::erase_if(entry.loading, [&](Size s) { return s == done.bucket; });
        if (entry.kind == Kind::Missing) {  // an earlier size failed, and was logged
            if (done.surface) SDL_FreeSurface(done.surface);
            continue;
        }
        changed = true;
        if (!done.surface) {
            fail(entry, done.error);
            continue;
        }
        if (entry.aspect <= 0.0f) entry.aspect = done.aspect;
        ++m_uses;
        // A picture at rest no longer needs the bucket it was drawn from meanwhile.
        if (done.bucket.exact) drop_bucket_of(entry, done.bucket);
        upload(entry, done.surface, done.held, done.bucket);
    }
    m_arrived.clear();
    if (m_in_flight == 0) give_back_freed_memory();
    return changed;
}

const SpriteTexture* SpriteCache::get(std::string_view path, float pixel_w, float pixel_h) {
    if (path.empty()) return nullptr;
    ++m_uses;
    auto it = m_entries.find(path);
    if (it == m_entries.end()) it = m_entries.emplace(std::string(path), Entry{}).first;
    Entry& entry = it->second;
    if (entry.kind == Kind::Unknown) resolve(entry, path);
    const bool background = m_loading == Loading::Background;

    switch (entry.kind) {
        case Kind::Missing:
        case Kind::Unknown:
            return nullptr;
        case Kind::Png:
            if (!entry.variants.empty()) {
                entry.variants.front().last_used = m_uses;
                return &entry.variants.front().sprite;
            }
            return background ? request(entry, {}) : load_png(entry);
        case Kind::Svg: {
            const Size whole = whole_pixels(pixel_w, pixel_h);
            // Only for the window: an offscreen picture is drawn once, from the buckets as always.
            // A sprite shown for the first time, or again at the size of its last draw, is at
            // rest; a size that changes (a scale tween) goes by buckets.
            const bool at_rest = background && whole.w > 0 && (whole == entry.last_whole || entry.variants.empty());
            entry.last_whole = whole;
            const Size wanted = at_rest ? whole : Size{bucket(std::fabs(pixel_w)), bucket(std::fabs(pixel_h)), false};
            for (Variant& v : entry.variants)
                if (v.bucket_w == wanted.w && v.bucket_h == wanted.h && v.exact == wanted.exact) {
                    v.last_used = m_uses;
                    return &v.sprite;
                }
            return background ? request(entry, wanted) : load_svg(entry, wanted);
        }
    }
    return nullptr;
}

}  // namespace engine

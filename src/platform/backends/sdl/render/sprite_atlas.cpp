#include "platform/backends/sdl/render/sprite_atlas.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// A new shelf is this many pixels taller than the picture that starts it, so that the next
// pictures a little taller than it still fit there.
constexpr int k_shelf_slack = 4;

// The border around the picture in a (w + 2) x (h + 2) ARGB surface repeats the picture's edge.
void repeat_edges(SDL_Surface* cell) {
    const int w = cell->w;
    const int h = cell->h;
    auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(cell->pixels) + y * cell->pitch);
    };
    for (int y = 1; y + 1 < h; ++y) {
        std::uint32_t* r = row(y);
        r[0] = r[1];
        r[w - 1] = r[w - 2];
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    std::memcpy(row(0), row(1), bytes);
    std::memcpy(row(h - 1), row(h - 2), bytes);
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    for (Page& page : m_pages) SDL_DestroyTexture(page.texture);
}

bool SpriteAtlas::find_gap(const Shelf& shelf, int w, Gap& gap) {
    int x = 0;
    std::size_t at = 0;
    for (; at < shelf.used.size() && shelf.used[at].x - x < w; ++at) x = shelf.used[at].x + shelf.used[at].w;
    if (at == shelf.used.size() && k_page_size - x < w) return false;
    gap = {at, x};
    return true;
}

bool SpriteAtlas::take_cell(Page& page, int w, int h, SDL_Rect& cell) {
    auto put = [&](Shelf& shelf, Gap gap) {
        shelf.used.insert(shelf.used.begin() + static_cast<std::ptrdiff_t>(gap.before), Span{gap.x, w});
        cell = {gap.x, shelf.y, w, h};
        ++page.cells;
        return true;
    };
    // The shortest shelf tall enough with a gap wide enough: a scene's pictures are of many
    // heights, and a shelf started for each would leave most of the page's width empty.
    Shelf* best = nullptr;
    Gap best_gap;
    for (Shelf& shelf : page.shelves) {
        Gap gap;
        if (shelf.h >= h && (!best || shelf.h < best->h) && find_gap(shelf, w, gap)) {
            best = &shelf;
            best_gap = gap;
        }
    }
    if (best) return put(*best, best_gap);
    // The top shelf has nothing above it: it grows taller rather than leave its width empty, so
    // pictures that come in growing heights share it too. At most to twice its height: a row of
    // short pictures is not made the floor of a tall one, with all the room above them lost.
    if (!page.shelves.empty()) {
        Shelf& top = page.shelves.back();
        const int grown = std::min(h + k_shelf_slack, k_page_size - top.y);
        Gap gap;
        if (grown >= h && grown <= 2 * top.h && find_gap(top, w, gap)) {
            top.h = grown;
            return put(top, gap);
        }
    }
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().h;
    const int shelf_h = std::min(h + k_shelf_slack, k_page_size - top);
    if (shelf_h < h) return false;
    page.shelves.push_back(Shelf{top, shelf_h, {}});
    return put(page.shelves.back(), Gap{});
}

SpriteAtlas::Page* SpriteAtlas::new_page() {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, k_page_size, k_page_size);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_pages.push_back(Page{texture, {}, 0});
    return &m_pages.back();
}

SpriteAtlas::Place SpriteAtlas::add(SDL_Surface* surface) {
    if (!surface || !fits(surface->w, surface->h)) return {};
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w + 2, surface->h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return {};
    // Copied as they are, alpha included, not blended over the empty cell.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect inside{1, 1, surface->w, surface->h};
    const bool copied = SDL_BlitSurface(surface, nullptr, pixels, &inside) == 0;
    SDL_SetSurfaceBlendMode(surface, blend);
    if (!copied) {
        SDL_FreeSurface(pixels);
        return {};
    }
    repeat_edges(pixels);

    Place place;
    SDL_Rect cell{};
    for (Page& page : m_pages)
        if (take_cell(page, pixels->w, pixels->h, cell)) {
            place.page = page.texture;
            break;
        }
    if (!place.page)
        if (Page* page = new_page(); page && take_cell(*page, pixels->w, pixels->h, cell)) place.page = page->texture;
    if (place.page) {
        place.rect = {cell.x + 1, cell.y + 1, surface->w, surface->h};
        place.outline = outline_of(*pixels, {1, 1, surface->w, surface->h});
        if (SDL_UpdateTexture(place.page, &cell, pixels->pixels, pixels->pitch) != 0) {
            remove(place.page, place.rect);
            place = {};
        }
    }
    SDL_FreeSurface(pixels);
    return place;
}

void SpriteAtlas::remove(SDL_Texture* texture, const SDL_Rect& rect) {
    auto page = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& p) { return p.texture == texture; });
    if (page == m_pages.end()) return;
    const int y = rect.y - 1;
    const int x = rect.x - 1;
    for (Shelf& shelf : page->shelves) {
        if (shelf.y != y) continue;
        auto span = std::find_if(shelf.used.begin(), shelf.used.end(), [&](const Span& s) { return s.x == x; });
        if (span == shelf.used.end()) return;
        shelf.used.erase(span);
        --page->cells;
        break;
    }
    while (!page->shelves.empty() && page->shelves.back().used.empty()) page->shelves.pop_back();
    if (page->cells == 0) {
        SDL_DestroyTexture(page->texture);
        m_pages.erase(page);
    }
}

}  // namespace engine

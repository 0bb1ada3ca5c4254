#pragma once
// SpriteAtlas: small pictures packed side by side into shared page textures, so that a crowd of
// sprites drawn from one page can go out as one batch of triangles instead of one draw each.
//
// Each picture sits in its own cell with a one-pixel border that repeats its edge pixels: linear
// filtering at the picture's edge then reads what it would read at the edge of a texture of its
// own (clamped), never a neighbour. Cells are packed in shelves (rows of one height, each picture
// on the shortest shelf it fits); a freed cell is reused by a picture that fits it, and a page with
// no picture left is destroyed, so the pages hold no more than what the sprite cache keeps, plus
// the gaps between cells.
//
// Textures belong to the renderer: destroy the atlas before the renderer. Main thread only.

#include <cstddef>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/backends/sdl/render/sprite_outline.hpp"

namespace engine {

class SpriteAtlas {
public:
    // Pixels a side. A page is resident whole however few cells it holds (a software GL driver
    // clears a texture's storage when it is made): 1 MB a page, where the main menu's small
    // pictures take 0.8 MB; pages of 1024 held 8 MB for them.
    static constexpr int k_page_size = 512;
    static constexpr int k_max_side = 256;  // a longer picture gets a texture of its own

    // Where a picture went: its page and its rect in it (the border not included), and the
    // outline of what it shows.
    struct Place {
        SDL_Texture* page = nullptr;
        SDL_Rect rect{};
        SpriteOutline outline;
    };

    explicit SpriteAtlas(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    static bool fits(int width, int height) {
        return width > 0 && height > 0 && width <= k_max_side && height <= k_max_side;
    }
    // Copies `surface` (any format; not freed) into a cell; page null when it does not fit or the
    // page could not be made or filled.
    Place add(SDL_Surface* surface);
    // Gives back the cell of the picture add() placed at `rect` of `page`.
    void remove(SDL_Texture* page, const SDL_Rect& rect);
    std::size_t page_count() const { return m_pages.size(); }

private:
    struct Span {
        int x = 0;
        int w = 0;
    };
    struct Shelf {
        int y = 0;
        int h = 0;
        std::vector<Span> used;  // by x
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;  // by y
        int cells = 0;
    };

    // Where a cell fits between the spans of a shelf: before used[before], at x.
    struct Gap {
        std::size_t before = 0;
        int x = 0;
    };
    // The leftmost gap at least w wide in `shelf`, else false.
    static bool find_gap(const Shelf& shelf, int w, Gap& gap);
    // A free cell of w x h pixels (border included) in `page`, else false.
    static bool take_cell(Page& page, int w, int h, SDL_Rect& cell);
    Page* new_page();

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
};

}  // namespace engine

#pragma once
// SpriteAtlas: small pictures packed side by side into shared page textures, so that a crowd of
// sprites drawn from one page can go out as one batch of triangles instead of one draw each.
//
// Each picture sits in its own cell with a one-pixel border that repeats its edge pixels: linear
// filtering at the picture's edge then reads what it would read at the edge of a texture of its
// own (clamped), never a neighbour. Cells are packed in shelves (rows of one height); a freed
// cell is reused by a picture that fits it, and a page with no picture left is destroyed, so the
// pages hold no more than what the sprite cache keeps, plus the gaps between cells.
//
// Textures belong to the renderer: destroy the atlas before the renderer. Main thread only.

#include <cstddef>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/backends/sdl/render/sprite_outline.hpp"

namespace engine {

class SpriteAtlas {
public:
    static constexpr int k_page_size = 1024;  // pixels a side
    static constexpr int k_max_side = 256;    // a longer picture gets a texture of its own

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

    // A free cell of w x h pixels (border included) in `page`, else false.
    static bool take_cell(Page& page, int w, int h, SDL_Rect& cell);
    Page* new_page();

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
};

}  // namespace engine

/*
 * Finds the visible part of a 32-bit surface from the outside in: whole rows from the top and the
 * bottom first, then the left and right edges within the rows between. Scan tests pixels through
 * the format's alpha mask, so the channel order does not matter.
 */
#include "platform/backends/sdl/render/opaque_bounds.hpp"

#include <algorithm>
#include <cstdint>

#include <SDL2/SDL_surface.h>

namespace engine {

namespace {

struct Scan {
    const Uint8* pixels;
    int pitch;
    Uint32 alpha_mask;

    // The pitch counts bytes, so it is applied before the cast to 32-bit pixels.
    const Uint32* row(int y) const { return reinterpret_cast<const Uint32*>(pixels + y * pitch); }
    bool seen(const Uint32* row, int x) const { return (row[x] & alpha_mask) != 0; }
    bool row_seen(int y, int w) const {
        const Uint32* r = row(y);
        for (int x = 0; x < w; ++x)
            if (seen(r, x)) return true;
        return false;
    }
};

}  // namespace

SDL_Rect opaque_bounds(SDL_Surface& surface) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    const SDL_PixelFormat* format = surface.format;
    if (!format || format->BytesPerPixel != 4 || format->Amask == 0 || format->palette || surface.w <= 0 ||
        surface.h <= 0)
        return whole;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return whole;
    const Scan scan{static_cast<const Uint8*>(surface.pixels), surface.pitch, format->Amask};
    const int w = surface.w;
    int top = 0;
    while (top < surface.h && !scan.row_seen(top, w)) ++top;
    SDL_Rect bounds{0, 0, 0, 0};
    if (top < surface.h) {
        // The upward search needs no lower limit: row `top` has a visible pixel and stops it at
        // the latest.
        int bottom = surface.h - 1;
        while (!scan.row_seen(bottom, w)) --bottom;
        // Each row only as far in as the sides found so far: a row is read whole only when it
        // widens them.
        int left = w;
        int right = -1;
        for (int y = top; y <= bottom; ++y) {
            const Uint32* row = scan.row(y);
            for (int x = 0; x < left; ++x)
                if (scan.seen(row, x)) {
                    left = x;
                    break;
                }
            for (int x = w - 1; x > right; --x)
                if (scan.seen(row, x)) {
                    right = x;
                    break;
                }
        }
        // `right` and `bottom` are inclusive, so +2 gives an exclusive end plus the ring. With w =
        // 10, left = 3 and right = 6, x runs from 2 to 8, a width of 6.
        const int x0 = std::max(left - 1, 0);
        const int y0 = std::max(top - 1, 0);
        const int x1 = std::min(right + 2, w);
        const int y1 = std::min(bottom + 2, surface.h);
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    if (locked) SDL_UnlockSurface(&surface);
    return bounds;
}

}  // namespace engine

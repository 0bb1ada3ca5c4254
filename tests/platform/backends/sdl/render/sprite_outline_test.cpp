// The outline a sprite on an atlas page may be drawn as instead of its rect: it must keep every
// pixel that shows, with the neighbour linear filtering reads, and leave out transparent corners.

#include "platform/backends/sdl/render/sprite_outline.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::SpriteOutline;

// Whether p is inside the convex polygon (or on its edge), whichever way round it goes.
bool inside(const SpriteOutline& o, SDL_FPoint p) {
    int sign = 0;
    for (int i = 0; i < o.size; ++i) {
        const SDL_FPoint a = o.points[i];
        const SDL_FPoint b = o.points[(i + 1) % o.size];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-3f) continue;
        const int s = cross > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

struct Case {
    const char* name;
    int w, h;
    std::function<bool(int x, int y)> shows;  // which pixels are not fully transparent
    int corners;                              // of the outline
    float most_of_rect;                       // its area, at most this share of the w x h rect
};

TEST(SpriteOutline, KeepsEveryPixelThatShowsWithItsNeighboursAndCutsTransparentCorners) {
    const std::vector<Case> cases = {
        {"all opaque", 40, 30, [](int, int) { return true; }, 4, 1.0f},
        {"a disc", 64, 64,
         [](int x, int y) { return (x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5) <= 30.0 * 30.0; }, 8, 0.9f},
        {"a diamond", 64, 64, [](int x, int y) { return std::abs(x - 31.5) + std::abs(y - 31.5) <= 30.0; }, 8, 0.6f},
        {"a triangle pointing up", 60, 50, [](int x, int y) { return std::abs(x - 29.5) <= y * 0.6; }, 6, 0.75f},
        {"one pixel off centre", 20, 20, [](int x, int y) { return x == 13 && y == 4; }, 4, 0.05f},
        {"a bar at the edge", 30, 30, [](int, int y) { return y < 3; }, 4, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture at (5, 7) of a larger surface whose other pixels are opaque: only the part counts.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w + 10, c.h + 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff00ff00u);
        const SDL_Rect part{5, 7, c.w, c.h};
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + (part.y + y) * s->pitch)[part.x + x] =
                    c.shows(x, y) ? 0x80ff0000u : 0x00ffffffu;
        const SpriteOutline o = engine::outline_of(*s, part);
        EXPECT_EQ(o.size, c.corners);
        EXPECT_LE(o.area, c.most_of_rect * static_cast<float>(c.w * c.h));
        int lost = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!c.shows(x, y)) continue;
                // The pixel and the ring around it, clamped to the picture.
                const float x0 = std::max(x - 1, 0);
                const float y0 = std::max(y - 1, 0);
                const float x1 = std::min(x + 2, c.w);
                const float y1 = std::min(y + 2, c.h);
                for (SDL_FPoint p : {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x0, y1}, SDL_FPoint{x1, y1}})
                    lost += !inside(o, p);
            }
        EXPECT_EQ(lost, 0);
        for (int i = 0; i < o.size; ++i) {
            EXPECT_GE(o.points[i].x, 0.0f);
            EXPECT_LE(o.points[i].x, static_cast<float>(c.w));
            EXPECT_GE(o.points[i].y, 0.0f);
            EXPECT_LE(o.points[i].y, static_cast<float>(c.h));
        }
        SDL_FreeSurface(s);
    }
}

TEST(SpriteOutline, NothingShowsNoOutline) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x00ffffffu);  // white, fully transparent
    EXPECT_EQ(engine::outline_of(*s, {0, 0, 16, 16}).size, 0);
    SDL_FreeSurface(s);
}

}  // namespace

#include "platform/backends/sdl/render/sprite_outline.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <SDL2/SDL_surface.h>

namespace engine {

namespace {

// Keeps the part of the convex polygon where a x + b y <= c.
void clip(SpriteOutline& outline, float a, float b, float c) {
    SDL_FPoint in[SpriteOutline::k_max];
    const int n = outline.size;
    std::copy(outline.points, outline.points + n, in);
    outline.size = 0;
    auto side = [&](SDL_FPoint p) { return c - (a * p.x + b * p.y); };
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = in[i];
        const SDL_FPoint q = in[(i + 1) % n];
        const float sp = side(p);
        const float sq = side(q);
        if (sp >= 0.0f && outline.size < SpriteOutline::k_max) outline.points[outline.size++] = p;
        if ((sp >= 0.0f) != (sq >= 0.0f) && outline.size < SpriteOutline::k_max) {
            const float t = sp / (sp - sq);
            outline.points[outline.size++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
    }
}

float area_of(const SpriteOutline& outline) {
    float twice = 0.0f;
    for (int i = 0; i < outline.size; ++i) {
        const SDL_FPoint p = outline.points[i];
        const SDL_FPoint q = outline.points[(i + 1) % outline.size];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace

SpriteOutline outline_of(const SDL_Surface& argb, SDL_Rect part) {
    SpriteOutline outline;
    constexpr int k_none = std::numeric_limits<int>::max();
    int left = k_none;
    int right = -1;
    int top = k_none;
    int bottom = -1;
    int sum_low = k_none;  // of x + y over the pixels that show, and of x - y
    int sum_high = std::numeric_limits<int>::min();
    int diff_low = k_none;
    int diff_high = std::numeric_limits<int>::min();
    for (int y = 0; y < part.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb.pixels) + (part.y + y) * argb.pitch) +
            part.x;
        int first = 0;
        while (first < part.w && (row[first] >> 24) == 0) ++first;
        if (first == part.w) continue;
        int last = part.w - 1;
        while ((row[last] >> 24) == 0) --last;
        // On one row x + y and x - y are least at its first pixel and greatest at its last.
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
        sum_low = std::min(sum_low, first + y);
        sum_high = std::max(sum_high, last + y);
        diff_low = std::min(diff_low, first - y);
        diff_high = std::max(diff_high, last - y);
    }
    if (right < 0) return outline;
    // Pixel (x, y) covers x..x + 1, y..y + 1; each side moves out by one more pixel.
    const float l = static_cast<float>(std::max(left - 1, 0));
    const float r = static_cast<float>(std::min(right + 2, part.w));
    const float t = static_cast<float>(std::max(top - 1, 0));
    const float b = static_cast<float>(std::min(bottom + 2, part.h));
    outline.points[0] = {l, t};
    outline.points[1] = {r, t};
    outline.points[2] = {r, b};
    outline.points[3] = {l, b};
    outline.size = 4;
    clip(outline, -1.0f, -1.0f, -static_cast<float>(sum_low - 2));  // x + y >= its least less 2
    clip(outline, 1.0f, 1.0f, static_cast<float>(sum_high + 4));    // the far corner, x + 2, y + 2
    clip(outline, -1.0f, 1.0f, -static_cast<float>(diff_low - 3));  // corner x - 1, y + 2
    clip(outline, 1.0f, -1.0f, static_cast<float>(diff_high + 3));  // corner x + 2, y - 1
    outline.area = area_of(outline);
    return outline;
}

}  // namespace engine

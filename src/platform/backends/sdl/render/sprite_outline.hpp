#pragma once
// The outline of what a picture shows: a convex polygon of at most eight corners (its opaque
// bounds with the corners cut off at 45 degrees where they are transparent). A round or pointed
// picture drawn as this polygon instead of its rect leaves out a fifth to a half of the pixels a
// software GL driver would shade, blend and throw away.

#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace engine {

struct SpriteOutline {
    static constexpr int k_max = 8;
    SDL_FPoint points[k_max]{};  // pixels of the picture from its top left, in order round it
    int size = 0;                // 0: nothing shows
    float area = 0.0f;           // square pixels
};

// The outline of the pixels of the part `part` of an ARGB8888 surface that are not fully
// transparent, coordinates from the part's top left, kept one pixel clear of each of them: linear
// filtering reads a pixel's neighbours up to one pixel away, so the polygon drawn from the picture
// covers every output pixel the whole rect would change.
SpriteOutline outline_of(const SDL_Surface& argb, SDL_Rect part);

}  // namespace engine

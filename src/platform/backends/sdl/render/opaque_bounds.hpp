#pragma once
// Where a picture's pixels are: most sprites are drawn in a rect much larger than their art (a
// dress piece is a fifth of the cloth's rect), and every fully transparent pixel drawn still costs
// a software GL driver its full price. The sprite cache keeps only this part of each raster.

#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace engine {

// The smallest rect holding every pixel of `surface` that is not fully transparent, grown by one
// pixel on each side where the surface reaches that far: the ring of transparent pixels is what
// linear filtering reads beside the edge pixels, so a picture cut to this rect is drawn exactly
// as the whole one. The whole surface when it has no alpha channel of 8 bits in 32-bit pixels;
// an empty rect (0 x 0) when every pixel is transparent.
SDL_Rect opaque_bounds(SDL_Surface& surface);

}  // namespace engine

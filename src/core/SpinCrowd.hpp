#pragma once
// SpinCrowd: the sprite benchmark at scale. In `awake` it fills the canvas with `count` copies of
// the template `copy` (a Spin picture, top-left anchored), as children of its own object (a
// full-canvas rect), in a grid as close to square cells as the canvas allows:
//   columns c = ceil(sqrt(count * 720 / 1280)), rows r = ceil(count / c),
//   cell = min(720 / c, 1280 / r), copy k at (cell * (k mod c + 1/2), cell * (k div c) + 80 cell / 120)
//   from the canvas' top left, scaled by 0.8 cell / 120, showing Bench/shape(k mod 10), turning
//   from the angle 0.1 k.
// Sixty copies are exactly the sixty pictures of the BenchSprites scene; bench/sdl_reference.c
// draws the same for any count.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class SpinCrowd : public engine::Behaviour {
public:
    int count = 60;
    std::string copy = "Sprite";

    void awake() override;

    static void bind(engine::ClassBinder<SpinCrowd>& b);
};

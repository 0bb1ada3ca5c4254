/*
 * Builds the whole grid once, when the object awakes: it works out one cell size from count, then
 * places, scales and dresses each copy. The turning itself is left to the Spin on each copy, which
 * gets only its starting angle here.
 */
#include "core/SpinCrowd.hpp"

#include <algorithm>
#include <cmath>

#include "core/Spin.hpp"
#include "platform/components/image.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"

void SpinCrowd::bind(engine::ClassBinder<SpinCrowd>& b) {
    b.field("count", &SpinCrowd::count);
    b.field("copy", &SpinCrowd::copy);
}

void SpinCrowd::awake() {
    if (count <= 0) return;
    // For 60 copies the root is about 5.8, so 6 columns and 10 rows; the cell is min(120, 128) =
    // 120 and the scale 0.8.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * 720.0 / 1280.0)));
    const int rows = (count + columns - 1) / columns;
    const float cell = std::min(720.0f / static_cast<float>(columns), 1280.0f / static_cast<float>(rows));
    const float scale = 0.8f * cell / 120.0f;
    std::string sprite = "Bench/shape0";
    for (int k = 0; k < count; ++k) {
        engine::GameObject* picture = world().instantiate(copy, &game_object());
        if (!picture) return;  // the instantiate call logged why
        const float x = cell * (static_cast<float>(k % columns) + 0.5f);
        const float y = cell * static_cast<float>(k / columns) + 80.0f * cell / 120.0f;
        picture->rect().set_anchored_position({x, -y});
        picture->rect().set_local_scale({scale, scale, 1.0f});
        if (engine::Image* image = picture->get_component<engine::Image>()) {
            // Overwrites the final digit in place, which works because k % 10 is one character.
            sprite.back() = static_cast<char>('0' + k % 10);
            image->sprite = sprite;
        }
        if (Spin* spin = picture->get_component<Spin>()) spin->phase = 0.1f * static_cast<float>(k);
    }
}

#include "core/Spin.hpp"

#include <cmath>
#include <numbers>

#include "platform/objects/game_object.hpp"
#include "platform/scene/world.hpp"

void Spin::bind(engine::ClassBinder<Spin>& b) {
    b.field("speed", &Spin::speed);
    b.field("phase", &Spin::phase);
}

void Spin::update() {
    // In double and wrapped, so a long run keeps its precision in the float rotation.
    const double radians = static_cast<double>(phase) + static_cast<double>(speed) * world().time().game_time;
    const double degrees = std::remainder(radians * 180.0 / std::numbers::pi, 360.0);
    engine::RectTransform& rect = game_object().rect();
    const engine::Vec3 rotation = rect.local_rotation();
    rect.set_local_rotation({rotation.x, rotation.y, static_cast<float>(degrees)});
}

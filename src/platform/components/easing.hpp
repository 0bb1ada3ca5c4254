#pragma once
// Easing curves of the tweens (evaluated with tweeny).

#include <string_view>

namespace engine {

enum class Easing { Default, Linear, BackIn, BackOut, ElasticOut, QuadInOut };

// t in [0, 1] to eased progress (may overshoot outside 0..1 for back and elastic curves).
float ease(Easing easing, float t);
// "default", "linear", "backIn", "backOut", "elasticOut", "quadInOut" (any case); false for an
// unknown name. The default curve is tweeny's own default, which is linear.
bool parse_easing(std::string_view name, Easing& out);

}  // namespace engine

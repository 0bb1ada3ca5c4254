#pragma once
// Clocks of one World. Game time is scaled by the time scale; real time is not.

#include <cstdint>

namespace engine {

inline constexpr double k_fixed_step = 0.02;     // seconds of game time per fixed step
inline constexpr double k_max_frame_time = 0.1;  // a long stall counts as this much game time

struct Time {
    double game_time = 0.0;        // seconds of scaled time since the world began
    double real_time = 0.0;        // seconds of unscaled time since the world began
    double fixed_time = 0.0;       // game time reached by the fixed steps
    float delta_time = 0.0f;       // scaled seconds of this frame
    float real_delta_time = 0.0f;  // unscaled seconds of this frame
    float time_scale = 1.0f;       // 0 pauses game time
    std::int64_t frame = 0;        // frames begun so far; the first frame is 1
};

// Waits compare against clocks summed from float steps; this slack keeps a 4.5 s wait from
// missing its frame by a rounding error, and is far below one frame.
inline constexpr double k_time_epsilon = 1e-6;

}  // namespace engine

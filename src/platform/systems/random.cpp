#include "platform/systems/random.hpp"

#include <cmath>

namespace engine {

namespace {

// The full 128-bit product of two 64-bit numbers, as high and low halves, without a 128-bit type
// (some compilers for phones and browsers have none, or a slow one).
struct Product128 {
    std::uint64_t high;
    std::uint64_t low;
};

Product128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
    const std::uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
    const std::uint64_t lo_lo = a_lo * b_lo;
    const std::uint64_t hi_lo = a_hi * b_lo;
    const std::uint64_t lo_hi = a_lo * b_hi;
    const std::uint64_t hi_hi = a_hi * b_hi;
    const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xffffffffu) + lo_hi;
    return {hi_hi + (hi_lo >> 32) + (middle >> 32), (middle << 32) | (lo_lo & 0xffffffffu)};
}

}  // namespace

// Lemire's multiply-and-reject: the high half of draw * bound is the value; draws whose low half
// falls below 2^64 mod bound are rejected, so every value is equally likely.
std::uint64_t Random::below(std::mt19937_64& engine, std::uint64_t bound) {
    Product128 product = multiply(engine(), bound);
    if (product.low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (product.low < threshold) product = multiply(engine(), bound);
    }
    return product.high;
}

// The draw to the nearest float, divided by 2^64; a draw that rounds up to 2^64 gives the largest
// float below 1, so 1 itself never comes out.
float Random::unit_float(std::uint64_t draw) {
    const float r = static_cast<float>(draw) / 18446744073709551616.0f;
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(m_engine, span)));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    const float scaled = unit_float(m_engine()) * (max - min);
    return scaled + min;
}

}  // namespace engine

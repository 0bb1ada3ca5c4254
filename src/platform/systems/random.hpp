#pragma once
// The one seeded random generator of a World (--seed), so runs repeat.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
    void seed(std::uint64_t s) { m_engine.seed(s); }
    // Integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(m_engine);
    }
    // Float in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine

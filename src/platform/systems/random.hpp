#pragma once
// The one seeded random generator of a World (--seed), so runs repeat.
//
// The 64-bit Mersenne Twister gives the same numbers with every C++ library, but the standard
// distributions do not: each library scales the engine's output to a range its own way. So the
// scaling is ours (random.cpp), the same on the desktop, in the browser and on a phone. It is
// the scaling GCC's library does, so seeds recorded before keep their draws.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
    void seed(std::uint64_t s) { m_engine.seed(s); }
    // Integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    // Float in [min, max]; min when the range is empty.
    float range(float min, float max);

    // The scaling alone: uniform in [0, bound) for bound >= 1, from as many draws as it takes;
    // and the float in [0, 1) that one draw gives.
    static std::uint64_t below(std::mt19937_64& engine, std::uint64_t bound);
    static float unit_float(std::uint64_t draw);

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine

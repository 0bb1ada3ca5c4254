// The seeded generator's draws: the same with every C++ library, and, with GCC's library, the very
// draws its standard distributions give (so seeds recorded before still mean the same game).
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/systems/random.hpp"

namespace {

// Draws recorded for seed 7: three integer ranges (a small one, one across zero, nearly all of
// int) four times, then two float ranges four times. Every library and compiler gives these.
TEST(RandomTest, SeedGivesTheRecordedDrawsWithEveryLibrary) {
    engine::Random random(7);
    std::vector<int> ints;
    for (int i = 0; i < 4; ++i) {
        ints.push_back(random.range(0, 3));
        ints.push_back(random.range(-50, 50));
        ints.push_back(random.range(INT_MIN, INT_MAX));
    }
    EXPECT_EQ(ints, (std::vector<int>{2, 44, -1643193151, 2, -36, -1910860335, 2, 40, -1042998154, 2, 25, 413127667}));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i) {
        floats.push_back(random.range(-5.0f, 5.0f));
        floats.push_back(random.range(3.0f, 4.5f));
    }
    EXPECT_EQ(floats, (std::vector<float>{-1.0255456f, 3.46279311f, 3.32168388f, 3.45600772f, 4.9526186f, 4.49047899f,
                                          3.6654253f, 3.40141702f}));
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    engine::Random random(99);
    for (int i = 0; i < 20000; ++i) {
        const int small = random.range(-3, 4);
        EXPECT_TRUE(small >= -3 && small < 4) << small;
        const int wide = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float f = random.range(0.5f, 0.75f);
        EXPECT_TRUE(f >= 0.5f && f <= 0.75f) << f;
    }
    // Empty and inverted ranges give their minimum and draw nothing.
    engine::Random untouched(99);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.range(2.0f, -1.0f), 2.0f);
    EXPECT_EQ(engine::Random(99).range(0, 1000), untouched.range(0, 1000));
}

TEST(RandomTest, EveryValueOfASmallRangeIsAsLikely) {
    engine::Random random(3);
    std::vector<int> counts(6, 0);
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 6))];
    for (const int count : counts) EXPECT_NEAR(count, draws / 6, draws / 60);
}

// A bound just above 2^63 rejects nearly half the draws; the values must still be in range and
// use up exactly the draws the rejection needs (the next draw shows it).
TEST(RandomTest, BoundsThatRejectManyDrawsStayInRange) {
    std::mt19937_64 engine(11);
    const std::uint64_t bound = (std::uint64_t{1} << 63) + 1;
    for (int i = 0; i < 2000; ++i) EXPECT_LT(engine::Random::below(engine, bound), bound);
    std::mt19937_64 single(11);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::below(single, 1), 0u);
    EXPECT_EQ(single(), [] {
        std::mt19937_64 plain(11);
        plain.discard(100);
        return plain();
    }());
}

TEST(RandomTest, UnitFloatNeverReachesOne) {
    EXPECT_EQ(engine::Random::unit_float(0), 0.0f);
    EXPECT_EQ(engine::Random::unit_float(~std::uint64_t{0}), std::nextafter(1.0f, 0.0f));
    EXPECT_EQ(engine::Random::unit_float(std::uint64_t{1} << 63), 0.5f);
    EXPECT_LT(engine::Random::unit_float(~std::uint64_t{0} - (std::uint64_t{1} << 39)), 1.0f);
}

#if defined(__GLIBCXX__)
// An engine that replays fixed draws, for the standard library's own float scaling.
struct Replay {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type value;
    result_type operator()() { return value; }
};

// With GCC's library: the same draws as its distributions over the same engine, many seeds and
// ranges, integer and float draws interleaved as the game interleaves them.
TEST(RandomTest, MatchesGccsStandardDistributions) {
    const std::vector<std::pair<int, int>> int_ranges = {
        {0, 1},       {0, 2},       {0, 3},  {1, 5}, {-5, 6}, {0, 100}, {-1000, 1000}, {0, 1 << 30}, {INT_MIN, INT_MAX},
        {INT_MIN, 0}, {0, INT_MAX}, {-7, -3}};
    const std::vector<std::pair<float, float>> float_ranges = {{0.0f, 1.0f},  {-5.0f, 5.0f},    {3.0f, 4.5f},
                                                               {-1e6f, 1e6f}, {0.001f, 0.002f}, {-100.0f, -99.0f}};
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        engine::Random ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 200; ++i) {
            const auto [lo, hi] = int_ranges[static_cast<std::size_t>(i) % int_ranges.size()];
            ASSERT_EQ(ours.range(lo, hi), std::uniform_int_distribution<int>(lo, hi - 1)(theirs))
                << "seed " << seed << " draw " << i << " range [" << lo << ", " << hi << ")";
            const auto [a, b] = float_ranges[static_cast<std::size_t>(i) % float_ranges.size()];
            ASSERT_EQ(ours.range(a, b), std::uniform_real_distribution<float>(a, b)(theirs))
                << "seed " << seed << " draw " << i << " range [" << a << ", " << b << "]";
        }
    }
    // Bounds of every size, rejection-heavy ones included.
    const std::vector<std::uint64_t> bounds = {1,
                                               2,
                                               3,
                                               10,
                                               1000003,
                                               std::uint64_t{1} << 32,
                                               (std::uint64_t{1} << 63) + 1,
                                               ~std::uint64_t{0},
                                               ~std::uint64_t{0} / 3 * 2};
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        std::mt19937_64 ours(seed), theirs(seed);
        for (const std::uint64_t bound : bounds)
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(engine::Random::below(ours, bound),
                          std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(theirs))
                    << "seed " << seed << " bound " << bound;
    }
    // The float scaling at its edges, the top draw included.
    for (const std::uint64_t draw : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 40, std::uint64_t{1} << 63,
                                     ~std::uint64_t{0} - (std::uint64_t{1} << 39), ~std::uint64_t{0}}) {
        Replay replay{draw};
        EXPECT_EQ(engine::Random::unit_float(draw), (std::generate_canonical<float, 24>(replay))) << draw;
    }
}
#endif

}  // namespace

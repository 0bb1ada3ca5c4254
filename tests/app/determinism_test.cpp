// A pinned determinism check: the whole Cutting stage for girl 1 (tests/scripts/cutting_girl1.qs),
// started as the executable starts it, with a fixed seed, must end in exactly the state it ended
// in when this test was written. The state is the driver's `dump` (every object's tag, active
// flag, anchored position, angle, scale, sprite, fill, alpha and text, the game-state record,
// the saved progress, the frame and the clocks), reduced to a hash that does not depend on the
// compiler or the build type: numbers are rounded to 1e-3 before hashing, so an -O0 / -O3
// difference in the last bits of a float does not count, while any change a player could see does.
//
// When behaviour changes on purpose (a tween's length, a rule's position, a new object in the
// Cutting scene), this test fails and prints the new hash. Check that the playthrough scripts
// still pass and that the change is the one you meant, then put the printed value in
// k_cutting_girl1_hash below, in the same commit as the change, saying why in its message.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "app/script.hpp"
#include "support/game_world.hpp"

namespace {

constexpr std::uint64_t k_cutting_girl1_hash = 0x2c52b6fce5eecc4eull;

// FNV-1a, 64 bits: simple, and the same on every platform.
class Fnv1a {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            m_hash ^= static_cast<unsigned char>(c);
            m_hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// Adds a canonical form of `j`: keys in sorted order (nlohmann::json keeps objects sorted), every
// value tagged with its type, floats as whole thousandths, angles modulo 360 degrees so that
// 359.9999 and 0 are one angle.
void add_canonical(Fnv1a& hash, const nlohmann::json& j, bool is_angle = false) {
    switch (j.type()) {
        case nlohmann::json::value_t::object:
            hash.add("{");
            for (const auto& [key, value] : j.items()) {
                hash.add(key);
                hash.add(":");
                add_canonical(hash, value, key == "angle");
                hash.add(",");
            }
            hash.add("}");
            return;
        case nlohmann::json::value_t::array:
            hash.add("[");
            for (const nlohmann::json& value : j) {
                add_canonical(hash, value);
                hash.add(",");
            }
            hash.add("]");
            return;
        case nlohmann::json::value_t::number_float: {
            long long thousandths = std::llround(j.get<double>() * 1000.0);
            if (is_angle) thousandths = ((thousandths % 360000) + 360000) % 360000;
            hash.add("d" + std::to_string(thousandths));
            return;
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            hash.add("i" + j.dump());
            return;
        case nlohmann::json::value_t::string: {
            const std::string& s = j.get_ref<const std::string&>();
            hash.add("s" + std::to_string(s.size()) + ":");
            hash.add(s);
            return;
        }
        case nlohmann::json::value_t::boolean:
            hash.add(j.get<bool>() ? "t" : "f");
            return;
        default:
            hash.add("n");
            return;
    }
}

struct Playthrough {
    int status = -1;
    std::string message;
    std::int64_t frames = 0;
    std::uint64_t hash = 0;
};

// Plays a script file from the start its "#!" line asks for, as `quiltora --script FILE` does.
Playthrough play(const std::filesystem::path& file) {
    Playthrough result;
    const app::ScriptParse parsed = app::load_script(file);
    if (!parsed.ok()) {
        result.message = parsed.error;
        return result;
    }
    const char* const argv[] = {"quiltora"};
    const app::CommandLine command_line = app::parse_command_line(1, argv, parsed.start);
    if (command_line.exit) {
        result.message = command_line.error;
        return result;
    }
    const app::Options& options = command_line.options;
    if (options.fps != GameWorld::k_fps) {
        result.message = "the script asks for --fps " + std::to_string(options.fps);
        return result;
    }

    // Nothing preset, as in the executable's fresh data folder: the consent question not yet
    // answered, the ad networks filling as they do by default.
    GameWorld game(QUILTORA_ASSETS_DIR, {}, options.seed, GameWorld::AdStart{engine::AdSimulation{}, false});
    std::string error;
    if (!app::start_world(game.world(), options, error)) {
        result.message = error;
        return result;
    }
    const app::ScriptResult run = game.driver().run(parsed.script);
    result.status = run.status;
    result.message = run.message;
    result.frames = game.driver().frames_run();

    std::ostringstream dump;
    game.driver().set_output(dump);
    if (const app::ScriptResult dumped = game.driver().run_line("dump"); dumped.status != 0) {
        result.status = dumped.status;
        result.message = dumped.message;
        return result;
    }
    Fnv1a hash;
    add_canonical(hash, nlohmann::json::parse(dump.str()));
    result.hash = hash.value();
    return result;
}

std::string hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << value << "ull";
    return out.str();
}

TEST(Determinism, CuttingStageForGirlOneEndsInThePinnedState) {
    const std::filesystem::path script = std::filesystem::path(QUILTORA_TESTS_DIR) / "scripts" / "cutting_girl1.qs";
    const Playthrough first = play(script);
    ASSERT_EQ(first.status, 0) << first.message;
    EXPECT_GT(first.frames, 1000) << "the whole stage, not a few frames of it";

    // Twice in one process first: a difference here is not about the build at all (an
    // uninitialised value, an order that depends on addresses).
    const Playthrough second = play(script);
    ASSERT_EQ(second.status, 0) << second.message;
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.hash, first.hash) << "two runs of the same build differ";

    EXPECT_EQ(first.hash, k_cutting_girl1_hash)
        << "the Cutting playthrough ended in another state; if that is meant, set k_cutting_girl1_hash to "
        << hex(first.hash) << " (see the top of this file)";
}

}  // namespace

// The tracing guide: with the chalk on a curved line, every chevron lies on the chalk's circle a
// little ahead of it in the way it turns, points along that way and keeps moving on; it follows
// the chalk as the child traces. (The straight line and the hiding between lines are in
// tests/scripts/chalk_line_shows_its_way.qs.)
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "support/game_world.hpp"

namespace {

constexpr const char* k_to_the_chalk =
    "drag SprayTable Press2\nwait 1.2\ndrag SprayTable Press1\nwait 1.2\ndrag SprayTable Press3\nwait 1.2\n"
    "drag IronTable waterSpray1\nwait 1.6\ndrag IronTable waterSpray3\nwait 1.6\ndrag IronTable waterSpray2\n"
    "wait 1.6\ndrag ChalkTable -228,-40\nframes 1";

engine::Vec2 at(GameWorld& game, const std::string& name) { return game.at(name).rect().world_position().xy(); }

// Degrees the chalk must still turn clockwise about `centre` to reach `p` from `from`, in 0..360.
float clockwise_ahead(engine::Vec2 from, engine::Vec2 p, engine::Vec2 centre) {
    const float a = std::atan2(from.y - centre.y, from.x - centre.x);
    const float b = std::atan2(p.y - centre.y, p.x - centre.x);
    float d = (a - b) * 180.0f / std::numbers::pi_v<float>;
    while (d < 0.0f) d += 360.0f;
    return d;
}

TEST(TraceGuide, ChevronsRunAheadOfTheChalkRoundItsCircleTheWayItTurns) {
    GameWorld game;
    StaticVariables::CharacterSelected = 2;
    StaticVariables::LevelSelect = 2;
    ASSERT_TRUE(game.load("CuttingScene"));
    game.frames(1);
    ASSERT_EQ(game.run(k_to_the_chalk).message, "");

    const engine::Vec2 centre = at(game, "LeftCentre");
    const std::string chevrons[] = {"TraceChevron1", "TraceChevron2", "TraceChevron3"};
    engine::Vec2 first_seen = at(game, "TraceChevron1");
    bool moved_on = false;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 45) ASSERT_EQ(game.run("drag Chalk 1500,152 40").message, "");  // half way round
        game.frames(1);
        const engine::Vec2 chalk = at(game, "Chalk");
        const float radius = std::hypot(chalk.x - centre.x, chalk.y - centre.y);
        for (const std::string& name : chevrons) {
            SCOPED_TRACE(name + " frame " + std::to_string(frame));
            ASSERT_TRUE(game.at(name).active_in_hierarchy());
            const engine::Vec2 p = at(game, name);
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1.0f);
            const float ahead = clockwise_ahead(chalk, p, centre);
            EXPECT_GT(ahead, 10.0f);
            EXPECT_LT(ahead, 60.0f);
            // It points the way: along the clockwise tangent there, (dy, -dx).
            const float turn = game.at(name).rect().local_rotation().z * std::numbers::pi_v<float> / 180.0f;
            const float along = std::cos(turn) * (p.y - centre.y) - std::sin(turn) * (p.x - centre.x);
            EXPECT_GT(along, 0.9f * radius);
        }
        const engine::Vec2 now = at(game, "TraceChevron1");
        moved_on = moved_on || std::hypot(now.x - first_seen.x, now.y - first_seen.y) > 5.0f;
    }
    EXPECT_TRUE(moved_on);
}

}  // namespace

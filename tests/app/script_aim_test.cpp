// Where the script driver's fingers go for a named object (the middle of its trigger area, 2D or
// 3D, else of its rect), and the checks of 3D positions and of "*" for any number.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script.hpp"
#include "platform/scene/world.hpp"
#include "support/game_world.hpp"

namespace {

TEST(ScriptParser, PositionsTakeAThirdNumberAndAnyNumberMayBeAStar) {
    struct Case {
        const char* line;
        bool ok;
        bool world_pos;
        unsigned any;
    };
    const std::vector<Case> cases = {
        {"expect pos A 1 2", true, false, 0},      {"expect pos A 1 2 3", true, true, 0},
        {"expect pos A * 2 *", true, true, 0b101}, {"expect pos A 1 *", true, false, 0b10},
        {"expect scale A * *", true, false, 0b11}, {"expect angle A *", true, false, 1},
        {"expect fill A *", true, false, 1},       {"expect timescale *", true, false, 1},
        {"expect pos A 1 2 3 4", false, false, 0}, {"expect scale A 1 2 3", false, false, 0},
        {"expect pos A ** 2", false, false, 0},    {"expect pos A 1", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const app::ScriptParse p = app::parse_script(c.line, "t.qs");
        EXPECT_EQ(p.ok(), c.ok) << p.error;
        if (!p.ok() || !c.ok) continue;
        ASSERT_EQ(p.script.commands.size(), 1u);
        EXPECT_EQ(p.script.commands[0].world_pos, c.world_pos);
        EXPECT_EQ(p.script.commands[0].any, c.any);
    }
    const app::ScriptParse three = app::parse_script("expect pos Ball 3 4.5 -12", "t.qs");
    ASSERT_TRUE(three.ok());
    EXPECT_FLOAT_EQ(three.script.commands[0].xy.y, 4.5f);
    EXPECT_DOUBLE_EQ(three.script.commands[0].z, -12.0);
}

class AimTest : public ::testing::Test {
protected:
    AimTest() : game(std::filesystem::path(QUILTORA_TESTS_DIR) / "app" / "assets", [](engine::Registry&) {}) {}
    void SetUp() override { ASSERT_TRUE(game.load("Aim")) << game.world().error().value_or(""); }
    GameWorld game;
};

TEST_F(AimTest, AFingerGoesToTheMiddleOfTheTriggerAreaElseOfTheRect) {
    struct Case {
        const char* name;
        engine::Vec2 canvas;  // where the finger must land
    };
    const std::vector<Case> cases = {
        // Pivot at the corner (100, 50), rect middle 150 x 100 from it, the area 40 right, 20 down.
        {"Zone", {290, 130}},
        // Turned a quarter: the area's offset 30 to the right points up.
        {"Turned", {-200, 30}},
        {"Plain", {0, -300}},
        // 3D colliders: their centre (scaled with the object), seen on the canvas.
        {"Ball", {3, 4.5f}},
        {"Scaled", {70, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(game.run(std::string("press ") + c.name).status, 0);
        const engine::Vec2 at = game.world().input().pointer_position();
        EXPECT_NEAR(at.x, c.canvas.x + 360.0f, 1e-3f);
        EXPECT_NEAR(at.y, c.canvas.y + 640.0f, 1e-3f);
        ASSERT_EQ(game.run("release").status, 0);
        // A drag ends there too.
        ASSERT_EQ(game.run(std::string("drag 0,0 ") + c.name + " 3").status, 0);
        EXPECT_NEAR(game.world().input().pointer_position().x, c.canvas.x + 360.0f, 1e-3f);
    }
}

TEST_F(AimTest, ThreeNumbersCheckTheWorldPositionAndStarsMatchAnything) {
    struct Case {
        const char* line;
        int status;
        const char* message;  // part of the failure message
    };
    const std::vector<Case> cases = {
        {"expect pos Ball 3 4 12", 0, ""},
        {"expect pos Ball * 4 *", 0, ""},
        {"expect pos Ball * * *", 0, ""},
        {"expect pos Ball 3 4 13", 1, "expected world pos of 'Ball' (3, 4, 13), got (3, 4, 12)"},
        {"expect pos Ball 9 * 12", 1, "expected world pos of 'Ball' (9, *, 12), got (3, 4, 12)"},
        {"expect pos Zone 100 *", 0, ""},
        {"expect pos Zone * 51", 1, "expected pos of 'Zone' (*, 51), got (100, 50)"},
        {"expect scale Scaled * 2", 0, ""},
        {"expect scale Scaled 1 *", 1, "expected scale of 'Scaled' (1, *), got (2, 2)"},
        {"expect angle Turned *", 0, ""},
        {"expect timescale *", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const app::ScriptResult r = game.run(c.line);
        EXPECT_EQ(r.status, c.status) << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

}  // namespace

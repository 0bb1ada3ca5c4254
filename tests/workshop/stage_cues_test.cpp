// What a child sees of the Preparation and Cutting stages besides their rules, on the real scenes
// driven through the real rules: her wish and her fists per girl, her reactions to the cloth, the
// measuring marks, the glow on the zone the hint arrow points to, the scraps falling with their
// pins, the spent tools, and a shelf whose touch areas keep apart.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"
#include "workshop/stages/Stages.hpp"
#include "workshop/tools/HintGlow.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

using engine::Vec2;

class StageCues : public ::testing::Test {
protected:
    void open(const char* scene, int girl, int level) {
        StaticVariables::CharacterSelected = girl;
        StaticVariables::LevelSelect = level;
        ASSERT_TRUE(game.load(scene));
        game.frames(1);
    }
    engine::GameObject& at(const std::string& path) { return game.at(path); }
    engine::Image& image_of(const std::string& path) { return *at(path).get_component<engine::Image>(); }
    bool shown(const std::string& path) { return image_of(path).enabled() && at(path).active_in_hierarchy(); }
    Vec2 pos(const std::string& path) { return at(path).rect().anchored_position(); }
    Vec2 world(const std::string& path) { return at(path).rect().world_position().xy(); }
    void play(const std::string& lines) {
        const auto r = game.run(lines);
        ASSERT_EQ(r.status, 0) << r.message;
    }
    // A finger that goes down on `from` and moves to canvas point `to`, and stays down.
    void hold(const std::string& from, Vec2 to) {
        play("press " + from);
        const Vec2 start = world(from);
        for (int i = 1; i <= 6; ++i) {
            const Vec2 p = start + (to - start) * (static_cast<float>(i) / 6.0f);
            game.world().input().push_pointer({engine::PointerInput::Kind::Move, game.world().world_to_screen(p)});
            game.frames(1);
        }
    }
    // The zone's trigger area centre, in world units.
    Vec2 area_centre(const std::string& zone) {
        const auto* area = at(zone).get_component<engine::BoxTrigger2D>();
        return at(zone).rect().local_point_to_world(area ? area->offset : Vec2{});
    }

    GameWorld game;
};

void expect_near(Vec2 a, Vec2 b, const char* what, float within = 0.01f) {
    EXPECT_NEAR(a.x, b.x, within) << what;
    EXPECT_NEAR(a.y, b.y, within) << what;
}

// --- one picture per girl ------------------------------------------------------------------------

TEST_F(StageCues, EachGirlWishesForHerOwnClothAndHoldsTheToolsInHerOwnFists) {
    for (int girl = 1; girl <= 3; ++girl) {
        SCOPED_TRACE(girl);
        open("PreparationScene", girl, 1);
        const std::string n = std::to_string(girl);
        EXPECT_EQ(image_of("DressPopUp").sprite, "Stage-1/dress-popup-" + n);
        EXPECT_EQ(image_of("ScissorSparkle").sprite, "Stage-1/Character/G-" + n + "-scissors-held");
        EXPECT_EQ(image_of("ChalkInHand").sprite, "Stage-1/Character/G-" + n + "-chalk-held");
        // Her wish still goes after 1.5 s, as the set-up says.
        play("wait 1.5\nexpect shown DressPopUp false");
    }
}

// --- her reactions to the cloth ------------------------------------------------------------------

class Reactions : public StageCues {
protected:
    // Girl 2, with the cloth rolls on the shelf where the measuring leaves them.
    void SetUp() override {
        open("PreparationScene", 2, 1);
        for (int i = 1; i <= 4; ++i) {
            const std::string roll = "ClothTable" + std::to_string(i);
            at(roll).rect().set_anchored_position(findToolTable(roll)->home.value());
        }
        // The measuring is over: the tape's table has gone from the shelf.
        image_of("InchTapeTable").set_enabled(false);
        at("InchTapeTable").set_tag("NotMove");
        rest = pos("Character2");
    }
    Vec2 rest;
};

TEST_F(Reactions, TheClothSheLikesMakesHerSmileAndHopAndLandWhereSheStood) {
    play("drag ClothTable2 Basket 2");  // girl 2 likes the second roll; short, so the hop has just begun
    ASSERT_TRUE(shown("LikePopup"));
    EXPECT_TRUE(shown("Character2/Happy"));
    float highest = pos("Character2").y;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        highest = std::max(highest, pos("Character2").y);
    }
    EXPECT_GT(highest, rest.y + 25.0f);  // a real hop, not a twitch
    play("wait 1");                      // the popup goes 1 s after the drop, her smile with it
    EXPECT_FALSE(shown("LikePopup"));
    EXPECT_FALSE(shown("Character2/Happy"));
    expect_near(pos("Character2"), rest, "back on her spot");
}

TEST_F(Reactions, AClothSheDoesNotLikeMakesHerSagGentlyWithHerSadFace) {
    play("drag ClothTable1 Basket");
    ASSERT_TRUE(shown("DontLikePopup"));
    EXPECT_TRUE(shown("Character2/#2"));  // the stage's own sad face
    EXPECT_FALSE(shown("Character2/Happy"));
    float lowest = pos("Character2").y;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        lowest = std::min(lowest, pos("Character2").y);
    }
    EXPECT_LT(lowest, rest.y - 8.0f);
    EXPECT_GT(lowest, rest.y - 20.0f);  // gently
    play("wait 1");
    expect_near(pos("Character2"), rest, "back on her spot");
    // A like straight after a dislike: she hops from where she is and still lands on her spot.
    play("drag ClothTable2 Basket\nwait 1.2");
    expect_near(pos("Character2"), rest, "back on her spot after both");
}

// --- the measuring marks -------------------------------------------------------------------------

TEST_F(StageCues, EachMeasurementShowsItsOwnBandThenLeavesATickUntilTheMeasuringIsOver) {
    open("PreparationScene", 1, 1);
    const char* parts[] = {"Shoulder", "Chest", "Waist", "Arm"};
    const char* zones[] = {"ShouderCollider", "ChestCollider", "WaistCollider", "ArmCollider"};
    for (const char* p : parts) EXPECT_FALSE(shown(std::string(p) + "Band") || shown(std::string(p) + "Tick")) << p;
    play("wait 1.5");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(zones[k]);
        const std::string band = std::string(parts[k]) + "Band";
        const std::string tick = std::string(parts[k]) + "Tick";
        play(std::string("drag InchTapeTable ") + zones[k]);
        game.frames(1);
        EXPECT_TRUE(shown(band));
        EXPECT_FALSE(shown(tick));
        for (int other = k + 1; other < 4; ++other) EXPECT_FALSE(shown(std::string(parts[other]) + "Band"));
        play("wait 0.5");
        EXPECT_FLOAT_EQ(at(band).rect().local_scale().x, 1.0f);  // unrolled all the way
        play("wait 1.1");                                        // the tape is put away
        EXPECT_TRUE(shown(tick));
        play("wait 0.3");
        EXPECT_FALSE(shown(band));
    }
    // All four ticks while she is measured, none once the rolls come in.
    for (const char* p : {"Shoulder", "Chest", "Waist"}) EXPECT_TRUE(shown(std::string(p) + "Tick")) << p;
    play("wait 1.5");
    for (const char* p : parts) EXPECT_FALSE(shown(std::string(p) + "Tick")) << p;
}

// --- the glow on the zone the hint points to -----------------------------------------------------

struct GlowCase {
    const char* scene;
    int level;
    const char* table;  // dragged, made free first
    const char* zone;   // the zone that must glow
    Vec2 to{0, 0};      // where the finger holds it, clear of every zone on the way
};

const GlowCase k_glow_cases[] = {
    {"PreparationScene", 1, "InchTapeTable", "ShouderCollider"},
    {"PreparationScene", 1, "ScissorTablePrep", "HandCollider"},  // not the basket beside her hand
    {"PreparationScene", 1, "ChalkTablePrep", "HandCollider2"},
    {"PreparationScene", 1, "apronTable", "ApronCollider", {250, 100}},
    {"CuttingScene", 2, "ChalkTable", "LeftPiece"},
    {"CuttingScene", 2, "PinBoxTable", "Pin1Collide1"},
    {"CuttingScene", 2, "ScissorTable", "LeftScissorCollide"},
};

TEST_F(StageCues, WhileAToolIsCarriedItsArmedZoneGlowsAndTheGlowGoesWithTheFinger) {
    for (const GlowCase& c : k_glow_cases) {
        SCOPED_TRACE(c.table);
        open(c.scene, 1, c.level);
        engine::GameObject& table = at(c.table);
        table.set_tag("Untagged");
        if (const auto home = findToolTable(c.table)->home) table.rect().set_anchored_position(*home);
        const HintGlow* glow = at("HintGlow").get_component<HintGlow>();
        EXPECT_FALSE(shown("HintGlow"));
        hold(c.table, c.to);
        ASSERT_TRUE(shown("Arrow"));
        ASSERT_TRUE(shown("HintGlow"));
        EXPECT_EQ(glow->lit(), &at(c.zone));
        expect_near(world("HintGlow"), area_centre(c.zone), "on the zone");
        EXPECT_GT(at("HintGlow").rect().size.x, 100.0f);  // bigger than the zone, easy to see
        play("release");
        EXPECT_FALSE(shown("HintGlow"));
    }
}

TEST_F(StageCues, TheGlowLightsTheBasketWhileTheRollsWaitAndNeverARetiredZone) {
    open("PreparationScene", 3, 1);
    // The hint as the measuring leaves it for the cloth: parked by the basket, its tween off.
    play("wait 1.5\ndrag InchTapeTable ShouderCollider\nwait 1.6");
    hold("InchTapeTable", {0, 0});  // the shoulder is measured: the chest glows, not the shoulder
    EXPECT_EQ(at("HintGlow").get_component<HintGlow>()->lit(), &at("ChestCollider"));
    play("release");
    at("Arrow").get_component<engine::TweenPosition>()->set_enabled(false);
    at("Arrow").rect().set_anchored_position({280, -44});
    image_of("Arrow").set_enabled(true);
    game.frames(1);
    EXPECT_EQ(at("HintGlow").get_component<HintGlow>()->lit(), &at("Basket"));
}

// --- the scraps fall with their pins -------------------------------------------------------------

TEST_F(StageCues, ACutScrapFallsAwayWithItsTwoPinsAndTheOtherPinsStay) {
    open("CuttingScene", 3, 2);
    for (int n = 1; n <= 4; ++n) image_of("Pin" + std::to_string(n)).set_enabled(true);
    const Vec2 pin1 = world("Pin1");
    // The scissors at the start of the left cut, as rule 28 leaves them, then the real cut.
    auto* tools = game.world().find_object_of_type<TouchTools>();
    at("ScissorPart2").set_tag("Untagged");
    at("ScissorPart1").rect().set_local_rotation({0, 0, 261});
    at("ScissorPart2").rect().set_local_rotation({0, 0, 294});
    for (int i = 0; i < 200 && !StaticVariables::LeftPieceCut; ++i) tools->ScissorDrag(&at("ScissorPart2"));
    ASSERT_TRUE(StaticVariables::LeftPieceCut);
    ASSERT_FALSE(shown("LeftPiece"));
    game.frames(1);
    EXPECT_TRUE(shown("LeftScrap"));
    EXPECT_EQ(image_of("LeftScrap").sprite, "Stage-2/3-2-1");
    EXPECT_FALSE(shown("Pin1"));
    EXPECT_FALSE(shown("Pin2"));
    EXPECT_TRUE(shown("Pin3"));
    EXPECT_TRUE(shown("LeftScrap/#0"));
    // One frame of the fall has gone by: the copy is still about where the pin was.
    expect_near(world("LeftScrap/#0"), pin1, "the pin's copy starts where the pin was", 3.0f);
    play("wait 0.55");  // lifted a little first, then falling, pin and all
    EXPECT_LT(world("LeftScrap/#0").y, pin1.y - 60.0f);
    EXPECT_LT(image_of("LeftScrap").render_alpha(), 0.5f);
    play("wait 0.3");
    EXPECT_FALSE(shown("LeftScrap"));
    EXPECT_FALSE(shown("LeftScrap/#0"));
    EXPECT_FALSE(shown("RightScrap"));
    EXPECT_TRUE(shown("Pin3") && shown("Pin4"));
}

// --- spent tools ---------------------------------------------------------------------------------

TEST_F(StageCues, TheSprayTurnsPaleOnceItsThreeSpotsAreDoneAndTheIronIsGivenFree) {
    open("CuttingScene", 1, 2);
    const engine::Color full = image_of("SprayTable").color;
    play("drag SprayTable Press1\nwait 1.2\ndrag SprayTable Press2\nwait 1.2");
    EXPECT_EQ(image_of("SprayTable").color, full);  // a spot left: still a tool to use
    play("drag SprayTable Press3\nwait 1.2\nexpect tag IronTable Untagged\nwait 0.5");
    EXPECT_NE(image_of("SprayTable").color, full);
    EXPECT_NEAR(image_of("SprayTable").render_alpha(), 0.45f, 0.01f);
    EXPECT_EQ(image_of("IronTable").color, full);
    EXPECT_FLOAT_EQ(image_of("IronTable").render_alpha(), 1.0f);
    // Its rules are untouched: it stays home and locked.
    play("expect pos SprayTable -263.3 -257.56\nexpect tag SprayTable NotMove");
}

// --- the shelf -----------------------------------------------------------------------------------

struct Box {
    float left, right, bottom, top;
};

Box box_of(const engine::GameObject& o) {
    const Vec2 c = o.rect().world_position().xy();
    const Vec2 s = o.rect().size;
    return {c.x - s.x / 2, c.x + s.x / 2, c.y - s.y / 2, c.y + s.y / 2};
}

TEST_F(StageCues, ShelfToolsAtTheirHomesKeepApartAndOffTheEdgeAndPinsAreBig) {
    constexpr float k_gap = 10.0f;   // between two touch areas
    constexpr float k_edge = 15.0f;  // to the canvas edge
    const struct {
        const char* scene;
        int level;
        std::span<const ToolTable> tools;
        std::vector<const char*> shelf;  // tables that share the shelf at one time
    } stages[] = {
        {"PreparationScene", 1, preparationTools(), {"ScissorTablePrep", "ChalkTablePrep", "apronTable"}},
        {"PreparationScene", 1, preparationTools(), {"ClothTable1", "ClothTable2", "ClothTable3", "ClothTable4"}},
        {"CuttingScene", 2, cuttingTools(), {"SprayTable", "IronTable", "ChalkTable", "PinBoxTable", "ScissorTable"}},
    };
    for (const auto& stage : stages) {
        open(stage.scene, 1, stage.level);
        std::vector<Box> boxes;
        for (const char* name : stage.shelf) {
            engine::GameObject& table = at(name);
            if (const auto home = findToolTable(name)->home) table.rect().set_anchored_position(*home);
            const Box b = box_of(table);
            EXPECT_GE(b.left, -360.0f + k_edge) << name;
            EXPECT_LE(b.right, 360.0f - k_edge) << name;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                EXPECT_TRUE(boxes[i].right + k_gap <= b.left || b.right + k_gap <= boxes[i].left ||
                            boxes[i].top + k_gap <= b.bottom || b.top + k_gap <= boxes[i].bottom)
                    << name << " against " << stage.shelf[i];
            boxes.push_back(b);
        }
    }
    // Pins of at least 48 units, on the cloth and carried, and the carried pin's area to match.
    for (int n = 0; n <= 8; ++n) {
        const std::string pin = n == 0 ? "Pin" : "Pin" + std::to_string(n);
        EXPECT_GE(at(pin).rect().size.x, 48.0f) << pin;
        EXPECT_GE(at(pin).rect().size.y, 48.0f) << pin;
    }
    const auto* area = at("Pin").get_component<engine::BoxTrigger2D>();
    EXPECT_GE(std::min(area->size.x, area->size.y), 48.0f);
}

}  // namespace

// Chalk tracing and scissor cutting on the real Cutting scene, one drag event at a time, and the
// spray and iron rules.
#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

// Moves one tool at a time with the exact pointer path each test wants, then reads the outcome
// from line fills, transforms, tags and the static flags. The chalk and scissor tests call the
// drag handlers on TouchTools directly, with no frame between calls, so counts of calls are exact.
// The iron test instead runs whole scripted drags and lets frames pass. A tool has to be unlocked
// through its tag before a drag can move it.
class Cutting : public ::testing::Test {
protected:
    // The static selections come before the load so that the scene starts with them. EXPECT stands
    // here because gtest's ASSERT macros cannot be used in a constructor.
    Cutting() {
        StaticVariables::CharacterSelected = 3;
        StaticVariables::LevelSelect = 2;
        EXPECT_TRUE(game.load("CuttingScene"));
        game.frames(1);
        tools = game.world().find_object_of_type<TouchTools>();
    }
    engine::GameObject& at(const char* name) { return *game.world().find_any(name); }
    float fill(const char* line) { return at(line).get_component<engine::Image>()->fill_amount(); }
    // One drag event with the pointer at canvas x (only its direction matters on the straight line).
    void chalk_event(float x) {
        game.world().input().set_pointer(game.world().world_to_screen({x, 0}), true);
        tools->ChalkDrag(&at("Chalk"));
    }
    void scissor_event(float x) {
        game.world().input().set_pointer(game.world().world_to_screen({x, 0}), true);
        tools->ScissorDrag(&at("ScissorPart2"));
    }
    // Unlocking comes with the start position: a chalk tagged NotMove would ignore the events that
    // follow.
    void ready_chalk(engine::Vec2 start) {
        at("Chalk").set_tag("Untagged");
        at("Chalk").rect().set_anchored_position(start);
    }

    GameWorld game;
    TouchTools* tools = nullptr;
};

TEST_F(Cutting, AChalkArcCompletesOnItsHundredAndFirstEvent) {
    ready_chalk({-267, 152});
    for (int i = 0; i < 100; ++i) chalk_event(static_cast<float>(i));
    EXPECT_LT(fill("LeftLineCut1"), 1.0f);
    // The right arc must still be empty: events feed one line at a time, and the left one is not
    // full yet.
    EXPECT_FLOAT_EQ(fill("RightLineCut1"), 0.0f);
    chalk_event(100);
    EXPECT_FLOAT_EQ(fill("LeftLineCut1"), 1.0f);
    // 101 turns of 1.7 degrees clockwise about the left centre.
    EXPECT_NEAR(engine::wrap_degrees(at("Chalk").rect().world_rotation_z()), 360.0f - 171.7f, 0.05f);
    // The lock and the upright rotation are checked a frame after the arc fills, while the turn
    // above is read before that frame.
    game.frames(1);
    EXPECT_EQ(at("Chalk").tag(), "NotMove");
    EXPECT_EQ(at("Chalk").rect().local_rotation().z, 0.0f);
}

TEST_F(Cutting, TheLowerLineNeedsRightwardMovesAndEndsAtNineTenths) {
    // Filling the three arcs by hand makes the lower line the one that ChalkDrag works on.
    for (const char* arc : {"LeftLineCut1", "RightLineCut1", "UppertLineCut1"})
        at(arc).get_component<engine::Image>()->set_fill_amount(1.0f);
    ready_chalk({-269, -346});
    const engine::Vec2 start = at("Chalk").rect().anchored_position();
    chalk_event(-360);  // the left edge of the screen: not to the right of where it was (x 0)
    chalk_event(-360);  // still
    EXPECT_EQ(at("Chalk").rect().anchored_position(), start);
    EXPECT_FLOAT_EQ(fill("LowerLineCut1"), 0.0f);
    chalk_event(-350);  // rightward: the first step
    EXPECT_FLOAT_EQ(fill("LowerLineCut1"), 0.01f);
    // Because -355 is remembered, the next event at -354 counts as rightward, although it lies
    // left of the earlier -350.
    chalk_event(-355);  // leftward: nothing, but the pointer is remembered
    EXPECT_FLOAT_EQ(fill("LowerLineCut1"), 0.01f);
    for (int i = 0; i < 89; ++i) chalk_event(-354.0f + static_cast<float>(i));  // 90 rightward events in all
    // Ninety float steps of 0.01 add up to just under 0.9f, so the threshold takes one more event.
    EXPECT_LT(fill("LowerLineCut1"), 0.9f);
    EXPECT_FALSE(StaticVariables::ChalkDotsDone);
    chalk_event(100);  // the 91st
    EXPECT_GE(fill("LowerLineCut1"), 0.9f);
    EXPECT_TRUE(StaticVariables::ChalkDotsDone);
    // Each step moves the chalk 6 units: -269 + 546 = 277.
    EXPECT_NEAR(at("Chalk").rect().anchored_position().x, -269.0f + 91 * 6.0f, 0.01f);
    chalk_event(200);  // done: no further step
    EXPECT_NEAR(at("Chalk").rect().anchored_position().x, -269.0f + 91 * 6.0f, 0.01f);
}

TEST_F(Cutting, ALockedChalkIgnoresDragsAndKeepsItsLastPointer) {
    at("Chalk").set_tag("NotMove");
    const engine::Vec3 before = at("Chalk").rect().world_position();
    // The same kind of rightward events turn an unlocked chalk along the left arc, so the tag
    // alone holds it here.
    for (int i = 0; i < 10; ++i) chalk_event(static_cast<float>(i * 10));
    EXPECT_EQ(at("Chalk").rect().world_position(), before);
    EXPECT_FLOAT_EQ(fill("LeftLineCut1"), 0.0f);
}

TEST_F(Cutting, ScissorsStartingAtOrBelowOneHundredThirtySkipTheLeftCut) {
    engine::GameObject& blade = at("ScissorPart2");
    blade.set_tag("Untagged");
    // Exactly 130 tests the boundary itself, which belongs to the skipping side.
    blade.rect().set_local_rotation({0, 0, 130});
    scissor_event(0);
    EXPECT_FALSE(StaticVariables::LeftPieceCut);
    // It worked on the right cut instead: turned counter-clockwise.
    EXPECT_NEAR(engine::wrap_degrees(blade.rect().world_rotation_z()), 131.7f, 0.01f);
}

TEST_F(Cutting, TheLowerCutStopsAtLocalXThreeHundredTwentyOne) {
    // With the other three cuts marked done, the scissors go straight to the lower one.
    StaticVariables::LeftPieceCut = StaticVariables::RightPieceCut = StaticVariables::UpperPieceCut = true;
    engine::GameObject& blade = at("ScissorPart2");
    blade.set_tag("Untagged");
    blade.rect().set_anchored_position({-255, -313});
    blade.rect().set_local_rotation({0, 0, 294});
    int events = 0;
    // The cap of 200 ends the loop if the flag never comes. From -255 in steps of 5, 115 events
    // reach 320, still short of 321, and the 116th reaches 325.
    for (; events < 200 && !StaticVariables::LowerPieceCut; ++events) scissor_event(static_cast<float>(events));
    EXPECT_EQ(events, 116);  // (321 + 255) / 5, rounded up
    EXPECT_GE(blade.rect().local_position().x, 321.0f);
    const float stopped = blade.rect().local_position().x;
    for (int i = 0; i < 10; ++i) scissor_event(500.0f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(blade.rect().local_position().x, stopped);
    EXPECT_NEAR(at("ScissorPart1").rect().local_position().x, stopped + 2.8f, 0.01f);
    EXPECT_EQ(game.prefs().get_int("isComplet_23"), 1);
    EXPECT_TRUE(StaticVariables::isDoneLevel2);
}

TEST_F(Cutting, TheIronBobsOnOneTweenAtEverySpot) {
    auto& iron = at("IronTable");
    struct Spot {
        const char* target;
        float x, x_to, y;
    };
    const Spot spots[] = {
        {"waterSpray1", -80, -120, 267}, {"waterSpray3", 25, -15, 623}, {"waterSpray2", 195, 145, 439}};
    for (const Spot& s : spots) {
        // Each round unlocks the iron itself, so no spot depends on the tag the previous one left.
        iron.set_tag("Untagged");
        ASSERT_EQ(game.run(std::string("drag IronTable ") + s.target).status, 0) << s.target;
        auto* bob = iron.get_component<engine::TweenPosition>();
        ASSERT_NE(bob, nullptr);
        EXPECT_TRUE(bob->enabled());
        EXPECT_EQ(bob->from, (engine::Vec3{s.x, s.y, 0}));
        EXPECT_EQ(bob->to, (engine::Vec3{s.x_to, s.y, 0}));
        const float x = iron.rect().anchored_position().x;
        // The bob may already have moved during the drag, so any x between its ends passes. Its
        // target x is the smaller one, hence min and max.
        EXPECT_TRUE(x >= std::min(s.x, s.x_to) - 0.01f && x <= std::max(s.x, s.x_to) + 0.01f) << x;
        game.frames(100);
        EXPECT_FALSE(bob->enabled());
        EXPECT_EQ(iron.rect().anchored_position(), (engine::Vec2{-92.6f, -283.9f}));
    }
    int tweens = 0;
    // Counting the components shows that the three spots share one tween instead of adding one
    // each.
    for (const auto& c : iron.components()) tweens += dynamic_cast<engine::TweenPosition*>(c.get()) != nullptr;
    EXPECT_EQ(tweens, 1);
    EXPECT_TRUE(StaticVariables::PressAnim1 && StaticVariables::PressAnim2 && StaticVariables::PressAnim3);
    EXPECT_EQ(iron.tag(), "NotMove");  // the iron stays locked after the third
    EXPECT_EQ(at("ChalkTable").tag(), "Untagged");
}

}  // namespace

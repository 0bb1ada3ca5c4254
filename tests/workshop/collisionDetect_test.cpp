// The drop dispatcher on the real Preparation scene: routing, the scripted-tween check, retired
// targets, locked tables and drags without a begin.
#include <sstream>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

class Preparation : public ::testing::Test {
protected:
    void open(int girl) {
        StaticVariables::CharacterSelected = girl;
        ASSERT_TRUE(game.load("PreparationScene"));
        game.frames(2);
    }
    // Measures all four zones and waits for the cloth rolls to arrive.
    void measure_all() {
        for (const char* zone : {"ShouderCollider", "ChestCollider", "WaistCollider", "ArmCollider"})
            ASSERT_EQ(game.run(std::string("drag InchTapeTable ") + zone + "\nwait 1.6").status, 0) << zone;
        game.frames(90);
    }
    engine::GameObject& at(const char* path) {
        engine::GameObject* o = game.world().find_any(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
    bool shown(const char* path) {
        auto* image = at(path).get_component<engine::Image>();
        return image && image->enabled() && at(path).active_in_hierarchy();
    }

    GameWorld game;
};

TEST_F(Preparation, TheTapeOnTheBasketMatchesTheBasketRuleAndChangesNothing) {
    open(1);
    const auto r = game.run(
        "drag InchTapeTable Basket\n"
        "expect tag InchTapeTable Untagged\n"  // no rule locked it: the release sent it home
        "expect shown InchTapeMove false\n"
        "expect shown InchTapeTable true\n"
        "expect var SizeMeasure false\n");
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_FALSE(shown("LikePopup"));
    EXPECT_FALSE(shown("DontLikePopup"));
}

TEST_F(Preparation, OnlyTheArmedZoneTakesTheTape) {
    open(1);
    // The chest is not armed yet: nothing happens there.
    EXPECT_EQ(game.run("drag InchTapeTable ChestCollider\nexpect tag InchTapeTable Untagged").status, 0);
    EXPECT_EQ(game.run("drag InchTapeTable ShouderCollider\nexpect tag InchTapeTable NotMove").status, 0);
    EXPECT_EQ(at("ShouderCollider").get_component<engine::BoxTrigger2D>(), nullptr);    // retired
    EXPECT_TRUE(at("ChestCollider").get_component<engine::BoxTrigger2D>()->enabled());  // armed
}

TEST_F(Preparation, ARetiredZoneIgnoresEveryLaterContact) {
    open(1);
    ASSERT_EQ(game.run("drag InchTapeTable ShouderCollider\nwait 1.6").status, 0);
    // Back to the shoulder in one move (the way there crosses the armed chest): no second
    // measurement, and the release sends the tape table home.
    const auto r = game.run(
        "drag InchTapeTable ShouderCollider 1\n"
        "expect tag InchTapeTable Untagged\n"
        "expect shown InchTapeMove false\n");
    EXPECT_EQ(r.status, 0) << r.message;
}

TEST_F(Preparation, NoDropWhileAScriptedTweenRunsOnTheMovedObject) {
    open(1);
    measure_all();
    engine::GameObject& cloth = at("ClothTable3");
    game.world().tweens().scale_to(cloth, {1.2f, 1.2f, 1.0f}, 2.0f);
    const auto r = game.run("drag ClothTable3 Basket");
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_FALSE(StaticVariables::ClothSelected);
    EXPECT_EQ(cloth.tag(), "Untagged");
    // Once the animation is over, a new contact applies the rule.
    game.frames(120);
    ASSERT_EQ(game.world().tweens().scripted_tween_count(cloth), 0);
    EXPECT_EQ(game.run("drag ClothTable3 Basket").status, 0);
    EXPECT_TRUE(StaticVariables::ClothSelected);
}

TEST_F(Preparation, ALockedTableIsNotDraggedAndItsReleaseChangesNothing) {
    open(1);
    engine::GameObject& chalk = at("ChalkTablePrep");
    ASSERT_EQ(chalk.tag(), "NotMove");
    chalk.rect().set_anchored_position({0, -348});  // in view, as if it had slid in
    const engine::Vec2 before = at("Chalk").rect().anchored_position();
    ASSERT_EQ(game.run("drag ChalkTablePrep 0,100").status, 0);
    EXPECT_EQ(at("Chalk").rect().anchored_position(), before);
    EXPECT_FALSE(shown("Chalk"));
    EXPECT_TRUE(shown("ChalkTablePrep"));
    EXPECT_FALSE(shown("Arrow"));
}

TEST_F(Preparation, ADragBeforeAnyBeginDragMovesNothing) {
    open(1);
    engine::GameObject* table = &at("InchTapeTable");
    const engine::Vec2 tape = at("InchTapeMove").rect().anchored_position();
    game.world().input().set_pointer(game.world().world_to_screen({100, 100}), true);
    TouchTools* tools = game.world().find_object_of_type<TouchTools>();
    ASSERT_NE(tools, nullptr);
    tools->Drag(table);
    EXPECT_EQ(at("InchTapeMove").rect().anchored_position(), tape);
    EXPECT_EQ(table->rect().anchored_position(), (engine::Vec2{0, -350}));
}

class LikedCloth : public Preparation, public ::testing::WithParamInterface<std::tuple<int, const char*, float>> {};

TEST_P(LikedCloth, GoesIntoTheBasketAndThePointerArrowBobsAtTheScissors) {
    const auto [girl, liked, pointer_x] = GetParam();
    open(girl);
    measure_all();
    ASSERT_EQ(game.run(std::string("drag ") + liked + " Basket").status, 0);
    EXPECT_TRUE(StaticVariables::ClothSelected);
    auto* bob = at("PointArrow").get_component<engine::TweenPosition>();
    EXPECT_FLOAT_EQ(bob->from.x, pointer_x);
    EXPECT_FLOAT_EQ(bob->to.x, pointer_x);
    EXPECT_FLOAT_EQ(bob->from.y, -250.0f);
    EXPECT_FLOAT_EQ(bob->to.y, -290.0f);
    EXPECT_TRUE(bob->enabled());
    EXPECT_EQ(at("Basket/#0").get_component<engine::Image>()->sprite, "Stage-1/basket-kapra-" + std::to_string(girl));
}

INSTANTIATE_TEST_SUITE_P(Girls, LikedCloth,
                         ::testing::Values(std::tuple{1, "ClothTable3", -180.0f}, std::tuple{2, "ClothTable2", -150.0f},
                                           std::tuple{3, "ClothTable4", -180.0f}));

TEST_F(Preparation, ALikedClothSoonAfterADislikedOneLosesItsPopupWithTheFirstSecond) {
    open(1);
    measure_all();
    // One-move drags: each drop happens as the finger lifts.
    const auto r = game.run("drag ClothTable1 Basket 1\nwait 0.3\ndrag ClothTable3 Basket 1");
    ASSERT_EQ(r.status, 0) << r.message;
    EXPECT_TRUE(shown("LikePopup"));
    game.frames(40);  // the disliked table's second is over
    EXPECT_FALSE(shown("LikePopup"));
    EXPECT_FALSE(shown("DontLikePopup"));
}

TEST_F(Preparation, AMissingObjectEndsTheRuleAtThatStepAndKeepsTheEarlierOnes) {
    open(1);
    game.world().destroy(&at("Arrow"));
    game.frames(1);
    ASSERT_EQ(game.run("drag InchTapeTable ShouderCollider").status, 0);
    EXPECT_EQ(at("InchTapeTable").tag(), "NotMove");  // before the arrow step
    EXPECT_EQ(at("InchTapeMove").rect().anchored_position(), (engine::Vec2{-172, 82}));
    EXPECT_TRUE(game.log().contains("no active object 'Arrow'"));
    game.frames(120);
    EXPECT_EQ(at("InchTapeTable").tag(), "NotMove");  // the routine never started
}

}  // namespace

namespace {

// Two runs of the same playthrough end in the very same state, to the last number: the headless
// clock, the seeded random and the fixed frame order make a run repeatable.
std::string play_and_dump(int girl) {
    GameWorld game;
    StaticVariables::CharacterSelected = girl;
    EXPECT_TRUE(game.load("PreparationScene"));
    std::ostringstream state;
    game.driver().set_output(state);
    const auto r = game.run(
        "frames 2\n"
        "drag InchTapeTable ShouderCollider\nwait 1.6\n"
        "drag InchTapeTable ChestCollider\nwait 1.6\n"
        "drag InchTapeTable WaistCollider\nwait 1.6\n"
        "drag InchTapeTable ArmCollider\nwait 3\n"
        "drag ClothTable1 Basket\nwait 0.4\n"
        "dump\n");
    EXPECT_EQ(r.status, 0) << r.message;
    return state.str();
}

TEST(Determinism, TheSamePlaythroughTwiceEndsInTheSameState) {
    const std::string first = play_and_dump(2);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, play_and_dump(2));
    EXPECT_NE(first, play_and_dump(3));  // the dump does tell girls apart
}

}  // namespace

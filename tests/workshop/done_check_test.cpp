// The stage's check comes when there is something to finish: away at the start of every stage, it
// pops in (from scale 0, with its sound) with the first paid task done in this visit, never for a
// flag left from an earlier visit; in Dress-up it pulses with the hand once all four kinds are worn.
#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/DoneCheck.hpp"

namespace {

struct Stage {
    const char* scene;
    int level;
    const char* first_task;  // a paid task's flag
};

int pops(GameWorld& game, const DoneCheck& done) {
    const auto voice = reinterpret_cast<std::uintptr_t>(done.game_object().get_component<engine::AudioSource>());
    int n = 0;
    for (const auto& r : game.backend().recording().requests()) n += r.source == voice && r.clip == "button-on.ogg";
    return n;
}

TEST(DoneCheck, AwayAtTheStartThenPopsInWithTheFirstPaidTask) {
    for (const Stage& s : {Stage{"PreparationScene", 1, "SizeMeasure"}, Stage{"CuttingScene", 2, "SprayDone"},
                           Stage{"SewingScene", 3, "ReelMove"}, Stage{"DressupScene", 4, "SandlesPick"}}) {
        SCOPED_TRACE(s.scene);
        GameWorld game;
        StaticVariables::CharacterSelected = 1;
        StaticVariables::LevelSelect = s.level;
        ASSERT_TRUE(game.load(s.scene));
        game.frames(1);
        auto* done = game.world().find_object_of_type<DoneCheck>();
        ASSERT_NE(done, nullptr);
        engine::GameObject& check = game.at("DoneButton");
        EXPECT_FALSE(check.active_self());
        game.frames(120);
        EXPECT_FALSE(check.active_self());
        EXPECT_EQ(pops(game, *done), 0);

        ASSERT_EQ(game.run(std::string("set var ") + s.first_task + " true").message, "");
        game.frames(1);
        EXPECT_TRUE(check.active_self());
        EXPECT_LT(check.rect().local_scale().x, 0.5f);  // growing from nothing
        EXPECT_EQ(pops(game, *done), 1);
        game.frames(30);
        EXPECT_FLOAT_EQ(check.rect().local_scale().x, 1.0f);
        // Pressed, it is the check it always was.
        ASSERT_EQ(game.run("tap DoneButton\nexpect sound 4\nexpect active CoinsPanel true").message, "");
        EXPECT_EQ(pops(game, *done), 1);
    }
}

// The scissors step of Preparation is not cleared between visits: set from the start, it is no
// task of this visit, and the check waits for one.
TEST(DoneCheck, AFlagLeftFromAnEarlierVisitDoesNotBringIt) {
    GameWorld game;
    StaticVariables::CharacterSelected = 1;
    StaticVariables::LevelSelect = 1;
    StaticVariables::ScissorMoveToHand = true;
    ASSERT_TRUE(game.load("PreparationScene"));
    game.frames(60);
    EXPECT_FALSE(game.at("DoneButton").active_self());
    StaticVariables::SizeMeasure = true;
    game.frames(1);
    EXPECT_TRUE(game.at("DoneButton").active_self());
}

TEST(DoneCheck, InDressupItPulsesWithTheHandOnceAllFourKindsAreWorn) {
    GameWorld game;
    StaticVariables::CharacterSelected = 3;
    StaticVariables::LevelSelect = 4;
    ASSERT_TRUE(game.load("DressupScene"));
    game.frames(1);
    auto* done = game.world().find_object_of_type<DoneCheck>();
    ASSERT_NE(done, nullptr);
    engine::GameObject& check = game.at("DoneButton");
    auto* pulse = check.get_component<engine::TweenScale>();
    ASSERT_NE(pulse, nullptr);
    StaticVariables::SandlesPick = StaticVariables::ButtonsPick = StaticVariables::ClipsPick = true;
    game.frames(120);
    EXPECT_TRUE(check.active_self());
    EXPECT_FALSE(done->pulsing());
    EXPECT_FALSE(game.at("DoneHand").active_self());
    EXPECT_FLOAT_EQ(check.rect().local_scale().x, 1.0f);

    StaticVariables::HandBagPick = true;
    game.frames(1);
    EXPECT_TRUE(done->pulsing());
    game.frames(60);  // her dance first
    EXPECT_FALSE(game.at("DoneHand").active_self());
    game.frames(20);
    EXPECT_TRUE(game.at("DoneHand").active_self());
    EXPECT_TRUE(pulse->enabled());
    float biggest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        biggest = std::max(biggest, check.rect().local_scale().x);
    }
    EXPECT_GT(biggest, 1.1f);
}

}  // namespace

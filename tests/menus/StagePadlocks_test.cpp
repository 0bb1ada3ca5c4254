// The stage map's padlocks: each comes with its stage's button as the intro pops it in (never a
// locked stage without its padlock), and a tap on a locked stage's picture knocks and shakes its
// padlock without buying anything; an open stage's tap is its own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "menus/StagePadlocks.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"

namespace {

// Runs the real LevelSelection scene frame by frame and checks the padlocks through what a player
// would see and hear: scale, rotation, image and the sound requests the backend recorded. Each
// test calls open() first, because knocks() reads the StagePadlocks pointer found there. Saved
// unlocks a test needs are set before open(), so that the scene loads with them.
class Padlocks : public ::testing::Test {
protected:
    void open() {
        StaticVariables::CharacterSelected = 1;
        ASSERT_TRUE(game.load("LevelSelection"));
        game.frames(1);
        padlocks = game.world().find_object_of_type<StagePadlocks>();
        ASSERT_NE(padlocks, nullptr);
    }
    int knocks() {
        // Recorded requests name their source by the component's address as an integer, so only
        // knocks from the padlocks' own AudioSource count.
        const auto voice =
            reinterpret_cast<std::uintptr_t>(padlocks->game_object().get_component<engine::AudioSource>());
        int n = 0;
        for (const auto& r : game.backend().recording().requests()) n += r.source == voice && r.clip == "locked.ogg";
        return n;
    }
    // Plays the given number of frames itself, so whatever a test checks afterwards is seen once
    // they have passed.
    float widest_turn(const std::string& lock, int frames) {
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            game.frames(1);
            float a = game.at(lock).rect().local_rotation().z;
            // A small turn the other way reads as just under 360: 350 becomes -10, which counts as
            // 10 degrees.
            if (a > 180.0f) a -= 360.0f;
            most = std::max(most, std::abs(a));
        }
        return most;
    }
    GameWorld game;
    StagePadlocks* padlocks = nullptr;
};

TEST_F(Padlocks, ComeWithTheirStagesFromTheFirstFrameTheStagesShow) {
    open();
    const std::pair<const char*, const char*> pairs[] = {
        {"Level2Button", "LockButton1"}, {"Level3Button", "LockButton2"}, {"Level4Button", "LockButton3"}};
    bool seen[3] = {false, false, false};
    for (int frame = 0; frame < 120; ++frame) {
        game.frames(1);
        for (int i = 0; i < 3; ++i) {
            const engine::GameObject& stage = game.at(pairs[i].first);
            const engine::GameObject& lock = game.at(pairs[i].second);
            // A stage at scale zero has not popped in yet, so its padlock is not judged; seen[]
            // keeps the test from passing when a stage never appears.
            if (stage.rect().local_scale().x <= 0.0f) continue;
            seen[i] = true;
            const auto* picture = lock.get_component<engine::Image>();
            EXPECT_TRUE(picture->enabled() && picture->drawn_alpha() == 1.0f) << pairs[i].second << " frame " << frame;
            EXPECT_GT(lock.rect().local_scale().x, 0.0f) << pairs[i].second << " frame " << frame;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_FLOAT_EQ(game.at("LockButton3").rect().local_scale().x, 1.0f);
}

TEST_F(Padlocks, ALockedStagesPictureKnocksAndShakesItsPadlockOnly) {
    open();
    game.frames(90);  // the intro is over
    ASSERT_EQ(game.run("tap Level4Button").message, "");
    EXPECT_EQ(knocks(), 1);
    // These 30 frames also let the shake run out before the upright check below.
    EXPECT_GT(widest_turn("LockButton3", 30), 8.0f);
    EXPECT_EQ(game.at("LockButton2").rect().local_rotation().z, 0.0f);
    EXPECT_EQ(game.at("LockButton3").rect().local_rotation().z, 0.0f);  // upright again
    EXPECT_EQ(game.prefs().get_int("Level4UnlockForCharacter1"), 0);
    EXPECT_FALSE(game.at("Loading").active_self());
}

TEST_F(Padlocks, AnOpenStageDoesNotKnock) {
    // The key ends in 1 to match the character that open() selects.
    game.prefs().set_int("Level2UnlockForCharacter1", 1);
    open();
    game.frames(90);
    ASSERT_EQ(game.run("tap Level2Button\nexpect active Loading true").message, "");
    EXPECT_EQ(knocks(), 0);
    EXPECT_EQ(widest_turn("LockButton1", 20), 0.0f);
}

}  // namespace

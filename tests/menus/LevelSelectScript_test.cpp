// Level selection on its real scene: the price table per girl, the highest-open display, the
// track animation and its double schedule, the hint pulse of the locks, the stage buttons, Next
// (which opens only a stage the chosen girl may play) and the offer, which charges nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "menus/Exit.hpp"
#include "menus/LevelSelectScript.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"

namespace {

using SV = StaticVariables;

class StageScreen : public ::testing::Test {
protected:
    void open(int coins, int girl = 1) {
        SV::CharacterSelected = girl;
        game.prefs().set_int("TotalCoins", coins);
        ASSERT_TRUE(game.load("LevelSelection"));
        game.frames(1);
        screen = game.world().find_object_of_type<LevelSelectScript>();
        ASSERT_NE(screen, nullptr);
    }
    // Past the intro: every stage button has popped in and the locks are drawn.
    void open_after_intro(int coins, int girl = 1) {
        open(coins, girl);
        game.frames(120);
    }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = game.world().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    engine::Image& image(const std::string& name) { return *object(name).get_component<engine::Image>(); }
    float fill(int segment) { return image("Line" + std::to_string(segment)).fill_amount(); }
    bool interactable(int stage) {
        return object("Level" + std::to_string(stage) + "Button").get_component<engine::Button>()->interactable;
    }
    bool white(int stage) {
        const engine::Color c = image("Level" + std::to_string(stage) + "Button").color;
        return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    }
    bool pulsing(const std::string& name) { return object(name).get_component<engine::TweenScale>()->enabled(); }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    std::string text(const char* name) { return object(name).get_component<engine::Text>()->text; }
    int pref(const std::string& key) { return game.prefs().get_int(key); }
    void tap(const std::string& name) { ASSERT_EQ(game.run("tap " + name).message, ""); }

    GameWorld game;
    LevelSelectScript* screen = nullptr;
};

// A fresh girl with 100 coins buys stage 2 from its lock: the balance shows "00" in both labels,
// 0.9 s later the track step runs every 0.1 s adding 0.06, and the run after the one that fills
// the segment turns the button white, interactable and pulsing for 0.5 s.
TEST_F(StageScreen, TheLockBuysTheStageAndTheTrackFillsInStepsThenTheButtonPulses) {
    open_after_intro(100);
    EXPECT_EQ(game.run("expect log LevelSelectTotal100\nexpect log isDoneLevel1False").message, "");
    tap("LockButton1");
    EXPECT_EQ(pref("Level2UnlockForCharacter1"), 1);
    EXPECT_EQ(pref("TotalCoins"), 0);
    EXPECT_EQ(text("CoinsText"), "00");
    EXPECT_EQ(game.world().find_any("OfferCoinsText")->get_component<engine::Text>()->text, "00");
    EXPECT_EQ(screen->totalCoins, 0);
    EXPECT_TRUE(SV::Lock1LevelPressed);
    EXPECT_FALSE(SV::Lock2LevelPressed || SV::Lock3LevelPressed);
    EXPECT_FALSE(image("LockButton1").enabled());
    EXPECT_FALSE(active("MiniGamePopUp"));
    EXPECT_EQ(game.run("expect sound 0\nexpect log Level 1 :0\nexpect log Level 2 :1\nexpect log Level 4 :0").message,
              "");

    game.frames(57);  // 0.95 s: nothing yet
    EXPECT_FLOAT_EQ(fill(1), 0.0f);
    for (int step = 1; step <= 17; ++step) {
        game.frames(6);
        EXPECT_NEAR(fill(1), std::min(1.0f, 0.06f * static_cast<float>(step)), 1e-4f) << "step " << step;
        EXPECT_FALSE(interactable(2)) << "step " << step;
    }
    game.frames(6);  // the 18th run finds the segment full
    EXPECT_TRUE(interactable(2));
    EXPECT_TRUE(white(2));
    EXPECT_TRUE(pulsing("Level2Button"));
    auto& pulse = *object("Level2Button").get_component<engine::TweenScale>();
    EXPECT_EQ(pulse.style, engine::TweenStyle::PingPong);
    EXPECT_FLOAT_EQ(pulse.duration, 0.2f);
    EXPECT_FLOAT_EQ(pulse.from.x, 0.63f);
    EXPECT_FLOAT_EQ(pulse.to.x, 0.65f);
    EXPECT_FALSE(screen->is_invoking("TrackAnimation1"));
    game.frames(24);
    EXPECT_TRUE(pulsing("Level2Button"));
    game.frames(6);
    EXPECT_FALSE(pulsing("Level2Button"));  // stopped where it was, 0.5 s after it began
    EXPECT_FALSE(interactable(3));
}

struct OpenCase {
    int k2, k3, k4;
    int highest;  // stages up to this one are drawn open
};

class HighestOpen : public StageScreen, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(HighestOpen, DrawsEveryStageUpToTheHighestOpenOneAndHidesTheLocksOfBoughtStages) {
    const OpenCase& c = GetParam();
    game.prefs().set_int("Level2UnlockForCharacter2", c.k2);
    game.prefs().set_int("Level3UnlockForCharacter2", c.k3);
    game.prefs().set_int("Level4UnlockForCharacter2", c.k4);
    game.prefs().set_int("Level4UnlockForCharacter1", 1);  // another girl's stage changes nothing
    open(0, 2);
    EXPECT_EQ(LevelSelectScript::highest_open_stage(game.world(), 2), c.highest);
    for (int stage = 2; stage <= 4; ++stage) {
        const bool drawn_open = stage <= c.highest;
        EXPECT_FLOAT_EQ(fill(stage - 1), drawn_open ? 1.0f : 0.0f) << "stage " << stage;
        EXPECT_EQ(interactable(stage), drawn_open) << "stage " << stage;
        EXPECT_EQ(white(stage), drawn_open) << "stage " << stage;
    }
    const int keys[] = {c.k2, c.k3, c.k4};
    for (int lock = 1; lock <= 3; ++lock)
        EXPECT_EQ(image("LockButton" + std::to_string(lock)).enabled(), keys[lock - 1] != 1) << "lock " << lock;
    EXPECT_TRUE(interactable(1));
}

INSTANTIATE_TEST_SUITE_P(Keys, HighestOpen,
                         ::testing::Values(OpenCase{0, 0, 0, 1}, OpenCase{1, 0, 0, 2}, OpenCase{0, 1, 0, 3},
                                           OpenCase{1, 1, 0, 3}, OpenCase{0, 0, 1, 4}, OpenCase{1, 0, 1, 4}));

// Buying stage 4 first opens the buttons of stages 2 and 3 as well, but not their keys: pressing
// one of them later buys it when the balance allows, else shows the offer over the loading screen.
TEST_F(StageScreen, BuyingStageFourFirstOpensTwoAndThreeWhoseKeysStayZero) {
    open_after_intro(900);
    tap("LockButton3");
    EXPECT_EQ(pref("Level4UnlockForCharacter1"), 1);
    EXPECT_EQ(pref("TotalCoins"), 0);
    game.frames(60 + 17 * 6 + 3);  // the segment to stage 4 fills, the next run opens the buttons
    EXPECT_TRUE(interactable(2) && interactable(3) && interactable(4));
    EXPECT_TRUE(white(4));
    EXPECT_EQ(pref("Level2UnlockForCharacter1"), 0);
    EXPECT_EQ(pref("Level3UnlockForCharacter1"), 0);

    tap("Level3Button");  // not bought, too few coins
    EXPECT_TRUE(active("Loading"));
    game.frames(151);
    EXPECT_TRUE(active("MiniGamePopUp"));
    EXPECT_EQ(game.world().scene_name(), "LevelSelection");
    EXPECT_EQ(pref("Level3UnlockForCharacter1"), 0);
    // Closing the offer also takes the loading screen away, so the child is back on the stages.
    tap("CrossButton");
    EXPECT_FALSE(active("MiniGamePopUp"));
    EXPECT_FALSE(active("Loading"));

    game.prefs().set_int("TotalCoins", 450);
    tap("Level3Button");
    game.frames(149);
    EXPECT_EQ(pref("Level3UnlockForCharacter1"), 0);
    game.frames(1);  // 2.5 s: bought, and the stage opens at the end of this frame
    EXPECT_EQ(pref("Level3UnlockForCharacter1"), 1);
    EXPECT_EQ(pref("TotalCoins"), 50);
    EXPECT_EQ(SV::LevelSelect, 3);
    EXPECT_TRUE(SV::Lock2LevelPressed);
    EXPECT_FALSE(SV::Lock3LevelPressed);
    EXPECT_EQ(game.world().scene_name(), "SewingScene");
}

// With too few coins a lock shows the offer and still replays the track animation of the highest
// open stage; a segment that is already full completes on the first run and pulses its button.
TEST_F(StageScreen, ALockShortOfCoinsShowsTheOfferAndReplaysTheTrack) {
    game.prefs().set_int("Level2UnlockForCharacter1", 1);
    open_after_intro(399);
    tap("LockButton2");
    EXPECT_TRUE(active("MiniGamePopUp"));
    EXPECT_EQ(pref("TotalCoins"), 399);
    EXPECT_EQ(pref("Level3UnlockForCharacter1"), 0);
    EXPECT_FALSE(SV::Lock2LevelPressed);
    game.frames(57);
    EXPECT_FALSE(pulsing("Level2Button"));
    game.frames(6);
    EXPECT_TRUE(pulsing("Level2Button"));
    EXPECT_FALSE(screen->is_invoking("TrackAnimation1"));
}

// A lock pressed again while its segment fills schedules the same step a second time: both add
// to the fill, and the first run that finds it full cancels both.
TEST_F(StageScreen, TwoSchedulesOfOneTrackStepFillTogetherAndEndTogether) {
    open_after_intro(100);
    tap("LockButton1");                                 // bought: the first schedule runs from 1.0 s after this frame
    game.frames(75);                                    // 1.25 s
    screen->UnlockLevelButton(&object("LockButton2"));  // too few coins: offer, and the track again
    EXPECT_TRUE(active("MiniGamePopUp"));
    game.frames(70);  // 2.42 s: 15 runs of the first schedule and 2 of the second
    EXPECT_FLOAT_EQ(fill(1), 1.0f);
    EXPECT_FALSE(interactable(2));
    EXPECT_TRUE(screen->is_invoking("TrackAnimation1"));
    game.frames(3);  // the second schedule's next run finds it full, well before 2.7 s
    EXPECT_TRUE(interactable(2));
    EXPECT_FALSE(screen->is_invoking("TrackAnimation1"));
    game.frames(30);
    EXPECT_FLOAT_EQ(fill(1), 1.0f);
}

struct HintCase {
    std::vector<const char*> finished;  // keys set to 1, for girl 1
    const char* pulsing;                // the lock that pulses after the intro, or ""
};

class Hint : public StageScreen, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hint, TheLockAfterTheMostAdvancedFinishedStagePulses) {
    for (const char* key : GetParam().finished) game.prefs().set_int(key, 1);
    open(0);
    game.frames(60);
    EXPECT_FALSE(pulsing("LockButton1") || pulsing("LockButton2") || pulsing("LockButton3"));  // intro still running
    game.frames(60);
    for (const char* lock : {"LockButton1", "LockButton2", "LockButton3"}) {
        EXPECT_EQ(pulsing(lock), std::string(lock) == GetParam().pulsing) << lock;
        EXPECT_EQ(image(lock).color.a, 1.0f) << lock;
    }
    for (int stage = 1; stage <= 4; ++stage)
        EXPECT_NEAR(object("Level" + std::to_string(stage) + "Button").rect().local_scale().x, 0.63f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Finished, Hint,
                         ::testing::Values(HintCase{{}, ""}, HintCase{{"isComplet_1"}, "LockButton1"},
                                           HintCase{{"isComplet_1", "isComplet_21"}, "LockButton2"},
                                           HintCase{{"isComplet_21"}, "LockButton2"},
                                           HintCase{{"isComplet_1", "isComplet_21", "isComplet_31"}, "LockButton3"}));

struct NextCase {
    int chosen_stage;
    int girl;
    const char* key;  // set to 1 before the screen opens, or ""
    const char* scene;
    int stage_after;
};

class NextButton : public StageScreen, public ::testing::WithParamInterface<NextCase> {};

// Next opens the stage chosen last only when it is open for the girl chosen now; otherwise the
// Preparation stage, so that a girl never enters a stage nobody bought for her.
TEST_P(NextButton, OpensTheChosenStageOnlyWhenItIsOpenForThisGirl) {
    const NextCase& c = GetParam();
    if (*c.key) game.prefs().set_int(c.key, 1);
    SV::LevelSelect = c.chosen_stage;
    open_after_intro(0, c.girl);
    tap("NextButton");
    EXPECT_EQ(game.run("expect sound 0").status, 1);  // Next makes no sound
    game.frames(59);
    EXPECT_EQ(game.world().scene_name(), "LevelSelection");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), c.scene);
    EXPECT_EQ(SV::LevelSelect, c.stage_after);
}

INSTANTIATE_TEST_SUITE_P(Stages, NextButton,
                         ::testing::Values(NextCase{1, 3, "", "PreparationScene", 1},
                                           NextCase{2, 1, "Level2UnlockForCharacter1", "CuttingScene", 2},
                                           NextCase{4, 2, "Level4UnlockForCharacter2", "DressupScene", 4},
                                           NextCase{2, 2, "Level2UnlockForCharacter1", "PreparationScene", 1},
                                           NextCase{3, 1, "Level4UnlockForCharacter1", "PreparationScene", 1},
                                           NextCase{0, 1, "", "PreparationScene", 1}));

TEST_F(StageScreen, AStageButtonShowsTheLoadingScreenAndOpensItsStageTwoAndAHalfSecondsLater) {
    SV::LevelSelect = 3;
    open_after_intro(0);
    tap("Level1Button");
    EXPECT_TRUE(Exit::stopAtLoading);
    EXPECT_TRUE(active("Loading"));
    EXPECT_EQ(game.run("expect sound 0").message, "");
    game.frames(149);
    EXPECT_EQ(game.world().scene_name(), "LevelSelection");
    game.frames(2);
    EXPECT_EQ(game.world().scene_name(), "PreparationScene");
    EXPECT_EQ(SV::LevelSelect, 1);
}

TEST_F(StageScreen, TheOffersOkOnlyOpensTheMiniGamesAndBackGoesToTheGirls) {
    SV::Lock1LevelPressed = true;  // left by a purchase earlier in the run, maybe for another girl
    open_after_intro(50, 2);
    tap("LockButton1");
    tap("OKButton");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), "MiniGameSelectionScene");
    EXPECT_EQ(SV::MiniGameCallFrom, 2);
    EXPECT_EQ(pref("TotalCoins"), 50);
    EXPECT_EQ(pref("Level2UnlockForCharacter2"), 0);

    open_after_intro(50, 2);
    tap("BackButton");
    EXPECT_EQ(game.run("expect sound 0").message, "");
    game.frames(60);
    EXPECT_EQ(game.world().scene_name(), "CharacterSelection");
}

}  // namespace

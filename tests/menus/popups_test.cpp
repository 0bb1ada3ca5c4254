// The pause and exit popups on a real stage scene: what freezes the game and when, when the
// popups go, what the back key may do, and what leaving through Home clears.
#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "menus/Exit.hpp"
#include "menus/Pause.hpp"
#include "support/game_world.hpp"

namespace {

using SV = StaticVariables;

class Popups : public ::testing::Test {
protected:
    Popups() {
        SV::LevelSelect = 1;
        EXPECT_TRUE(game.load("PreparationScene"));
        game.frames(1);
        pause = game.world().find_object_of_type<Pause>();
        exit = game.world().find_object_of_type<Exit>();
    }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    float time_scale() { return game.world().time_scale(); }
    void back_key() { EXPECT_EQ(game.run("key back").message, ""); }
    // Frames until the object is hidden (at most `limit`); -1 if it stays.
    int frames_until_hidden(const char* name, int limit) {
        for (int i = 1; i <= limit; ++i) {
            game.frames(1);
            if (!active(name)) return i;
        }
        return -1;
    }

    GameWorld game;
    Pause* pause = nullptr;
    Exit* exit = nullptr;
};

TEST_F(Popups, PauseFreezesAfterTheOpeningAndResumeRunsAtOnceThenHidesHalfASecondLater) {
    pause->PauseClicked();
    EXPECT_TRUE(active("PausePopup"));
    EXPECT_TRUE(Exit::stopExitPopUp);
    game.frames(11);
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    game.frames(1);  // 0.2 s
    EXPECT_FLOAT_EQ(time_scale(), 0.0f);
    EXPECT_EQ(game.run("expect event Pause Level1\nexpect log L_NO: 1").message, "");
    game.frames(30);
    EXPECT_TRUE(active("PausePopup"));  // frozen, and stays

    pause->ResumeClick();
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    EXPECT_FALSE(Exit::stopExitPopUp);
    EXPECT_EQ(frames_until_hidden("PausePopup", 60), 30);
    EXPECT_EQ(game.run("expect event Resume Level1\nexpect log Resume_L_NO: 1").message, "");
}

// Resume pressed before the popup had frozen the game: the freeze must not come afterwards, or the
// game would stay frozen under a popup that never hides.
TEST_F(Popups, ResumeDuringTheOpeningCancelsTheFreeze) {
    pause->PauseClicked();
    game.frames(6);
    pause->ResumeClick();
    game.frames(40);
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    EXPECT_FALSE(active("PausePopup"));
}

// Judged: Home from the pause popup clears the stage's step flags, as the coin screen does, so
// that the next visit neither opens the panel at once nor pays steps not done in it.
TEST_F(Popups, PauseHomeClearsTheStepFlagsUnfreezesAndLeavesForTheMainMenu) {
    SV::SizeMeasure = SV::ClothSelected = SV::ApronMove = true;
    SV::ScissorMoveToHand = true;  // kept by the reset, as in the game
    Exit::stopAtLoading = false;
    pause->PauseClicked();
    game.frames(20);
    pause->Home();
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    EXPECT_FALSE(SV::SizeMeasure || SV::ClothSelected || SV::ApronMove);
    EXPECT_TRUE(SV::ScissorMoveToHand);
    EXPECT_TRUE(Exit::stopAtLoading);
    EXPECT_FALSE(Exit::stopExitPopUp);
    EXPECT_EQ(game.run("frames 1\nexpect scene MainMenu\nexpect event BackToMainMenu Level1\nexpect log Home_L_NO: 1")
                  .message,
              "");
}

TEST_F(Popups, TheBackKeyDoesNothingInTheFirstThreeSeconds) {
    game.frames(170);
    back_key();
    EXPECT_FALSE(active("ExitPopup"));
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    game.frames(10);  // 3 s of game time after the first frame
    back_key();
    EXPECT_TRUE(active("ExitPopup"));
}

TEST_F(Popups, BackThenNoFreezesThenRunsAgainAndHidesJustAfterTheClosingTween) {
    game.frames(200);
    back_key();
    EXPECT_TRUE(active("ExitPopup"));
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);  // one frame later
    game.frames(1);
    EXPECT_FLOAT_EQ(time_scale(), 0.0f);
    EXPECT_TRUE(game.log().contains("Stop Coroutine"));
    exit->NoClick();
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(frames_until_hidden("ExitPopup", 30), 13);  // 0.21 s at 60 fps
}

TEST_F(Popups, BackWhilePausedThenNoHidesAfterHalfASecondOfRealTimeAndStaysPaused) {
    game.frames(200);
    pause->PauseClicked();
    game.frames(20);
    back_key();
    game.frames(5);
    exit->NoClick();
    EXPECT_EQ(frames_until_hidden("ExitPopup", 60), 30);
    EXPECT_FLOAT_EQ(time_scale(), 0.0f);
    EXPECT_TRUE(active("PausePopup"));
}

TEST_F(Popups, TheDeveloperKeySKeepsTheBackKeyBlockedForTheRestOfTheScene) {
    game.frames(60);
    EXPECT_EQ(game.run("key S").message, "");
    game.frames(300);
    back_key();
    EXPECT_FALSE(active("ExitPopup"));
    EXPECT_TRUE(Exit::stopAtLoading);
}

TEST_F(Popups, StopIEnumBlocksTheBackKeyAgain) {
    game.frames(200);
    ASSERT_FALSE(Exit::stopAtLoading);
    exit->StopIEnum();
    EXPECT_TRUE(Exit::stopAtLoading);
    back_key();
    EXPECT_FALSE(active("ExitPopup"));
}

TEST_F(Popups, OpenedWhileBlockedThePopupDoesNotFreezeTheGame) {
    exit->ExitClicked();  // the main menu's exit button during a scene change
    game.frames(5);
    EXPECT_TRUE(active("ExitPopup"));
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
}

TEST_F(Popups, YesQuits) {
    game.frames(200);
    back_key();
    EXPECT_EQ(game.run("frames 15\ntap YesButton").message, "");
    EXPECT_TRUE(game.world().quit_requested());
}

}  // namespace

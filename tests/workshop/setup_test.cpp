// The stage set-up controllers: the girl shown and blinking, her pictures, the per-frame switches,
// and the sprite cycle of ImageChanger.
#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"

namespace {

// The path must name an object that carries an Image. The result refers to the live component, so
// reading through it after more frames shows the state at that time, not a snapshot.
const engine::Image& image_of(GameWorld& game, const char* path) {
    engine::GameObject* o = game.world().find_any(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get_component<engine::Image>();
}

// A fresh fixture, and so a fresh GameWorld, is built for each test. It is given the small assets
// of the tests' own directory, while the Preparation tests below build a GameWorld without a path.
class SetUpScene : public ::testing::Test {
protected:
    GameWorld game{std::filesystem::path(QUILTORA_TESTS_DIR) / "workshop" / "assets"};
};

TEST_F(SetUpScene, ImageChangerCyclesAfterItsFirstDelayThenAtItsPeriod) {
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(1);  // first frame at 1/60 s: the first change is due at 0.5 s after it
    std::vector<std::string> seen;
    // Only changes are recorded, so a sprite held for many frames counts once. The changes fall on
    // passes 30, 45, 60 and 75 (0.5, 0.75, 1.0 and 1.25 s), which makes the last pass the one that
    // proves the wrap from c to a, without going back to "start".
    for (int i = 0; i < 75; ++i) {  // 1.25 s
        game.frames(1);
        const std::string& s = image_of(game, "Flag").sprite;
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "a", "b", "c", "a"}));
}

TEST_F(SetUpScene, ImageChangerFirstChangeComesAtIntervalNotBefore) {
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(30);  // 0.5 s in, 29 frames after the first one
    EXPECT_EQ(image_of(game, "Flag").sprite, "start");
    // This is the 30th frame after the first one, exactly 0.5 s, so the pair of checks pins the
    // change to a single frame.
    game.frames(1);
    EXPECT_EQ(image_of(game, "Flag").sprite, "a");
    game.frames(15);  // + 0.25 s
    EXPECT_EQ(image_of(game, "Flag").sprite, "b");
}

TEST_F(SetUpScene, TheChosenGirlBlinksEveryTwoSecondsForFourTenths) {
    // The choice has to be in place before the load and the first frame, because the set-up picks
    // the girl from it.
    StaticVariables::CharacterSelected = 2;
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(1);
    EXPECT_TRUE(game.world().find("Girl2"));
    EXPECT_FALSE(game.world().find("Girl1"));
    // The blink is called at 2 s and closes the eyes 0.9 s later, for 0.4 s.
    game.frames(60 * 2 + 53);  // 2.9 s after the first frame, less one frame
    EXPECT_FALSE(image_of(game, "Girl2/Eyes2").enabled());
    game.frames(2);
    EXPECT_TRUE(image_of(game, "Girl2/Eyes2").enabled());
    game.frames(24);
    EXPECT_FALSE(image_of(game, "Girl2/Eyes2").enabled());
}

TEST_F(SetUpScene, TrayAndCuttingClothTakeTheGirlsPictures) {
    StaticVariables::CharacterSelected = 3;
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(1);
    EXPECT_EQ(image_of(game, "ClothTrayPiece").sprite, "Stage-3/tray-3");
    EXPECT_EQ(image_of(game, "Cloth").sprite, "Stage-2/3");
    EXPECT_EQ(image_of(game, "UpperPiece").sprite, "Stage-2/3-3");
    EXPECT_EQ(image_of(game, "LeftPiece").sprite, "Stage-2/3-2-1");
    EXPECT_EQ(image_of(game, "RightPiece").sprite, "Stage-2/3-2-2");
    EXPECT_EQ(image_of(game, "LowerPiece").sprite, "Stage-2/3-1");
    EXPECT_FALSE(game.log().contains("Cuttting   Scenee Cloth::"));  // girl 3 gets no log line
}

TEST_F(SetUpScene, GirlTwoGetsHerCuttingClothAndTheLogLine) {
    StaticVariables::CharacterSelected = 2;
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(1);
    EXPECT_EQ(image_of(game, "Cloth").sprite, "Stage-2/2");
    EXPECT_EQ(image_of(game, "LowerPiece").sprite, "Stage-2/2-1");
    EXPECT_EQ(image_of(game, "ClothTrayPiece").sprite, "Stage-3/tray-2");
    // The text has to match the logged line to the letter, its spelling and run of spaces
    // included.
    EXPECT_TRUE(game.log().contains("Cuttting   Scenee Cloth::"));
}

TEST_F(SetUpScene, DressUpShowsTheGirlWithHerBagEveryFrameOnceABagIsChosen) {
    StaticVariables::CharacterSelected = 1;
    StaticVariables::LevelSelect = 4;
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(2);
    EXPECT_EQ(image_of(game, "Girl1").sprite, "g1");
    StaticVariables::HandBagPick = true;
    game.frames(1);
    EXPECT_EQ(image_of(game, "Girl1").sprite, "Stage-4/Character/G-1/1");
    // A picture set just once, when the bag was chosen, would leave this value standing. Its
    // return after one frame shows that the sprite is written again each frame.
    const_cast<engine::Image&>(image_of(game, "Girl1")).sprite = "changed";
    game.frames(1);
    EXPECT_EQ(image_of(game, "Girl1").sprite, "Stage-4/Character/G-1/1");
}

TEST_F(SetUpScene, OutsideDressUpTheBagChangesNothing) {
    StaticVariables::CharacterSelected = 1;
    // Same girl and same bag flag as in the test above, so the level, 3 instead of 4, is what
    // keeps "g1" in place.
    StaticVariables::LevelSelect = 3;
    StaticVariables::HandBagPick = true;
    ASSERT_TRUE(game.load("SetUp"));
    game.frames(3);
    EXPECT_EQ(image_of(game, "Girl1").sprite, "g1");
}

// The real Preparation scene.
TEST(PreparationSetUp, DressPopUpGoesAfterOneAndAHalfSeconds) {
    GameWorld game;
    StaticVariables::CharacterSelected = 1;
    ASSERT_TRUE(game.load("PreparationScene"));
    game.frames(1 + 89);  // 1.483 s after the first frame
    EXPECT_TRUE(image_of(game, "DressPopUp").enabled());
    // The limit of 1.5 s is 90 frames after the first, and these two reach 91, leaving one frame
    // of slack.
    game.frames(2);
    EXPECT_FALSE(image_of(game, "DressPopUp").enabled());
}

TEST(PreparationSetUp, GirlOneKeepsTheScenesClothRollsAndGirlThreeHasRollSixTwice) {
    {
        GameWorld game;
        StaticVariables::CharacterSelected = 1;
        ASSERT_TRUE(game.load("PreparationScene"));
        game.frames(1);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(image_of(game, ("ClothTable" + std::to_string(i)).c_str()).sprite,
                      "Stage-1/Table-Cloth/" + std::to_string(i));
    }
    GameWorld game;
    StaticVariables::CharacterSelected = 3;
    ASSERT_TRUE(game.load("PreparationScene"));
    game.frames(1);
    EXPECT_EQ(image_of(game, "ClothTable1").sprite, "Stage-1/Table-Cloth/6");
    EXPECT_EQ(image_of(game, "ClothTable3").sprite, "Stage-1/Table-Cloth/6");
    EXPECT_EQ(image_of(game, "ClothTable4").sprite, "Stage-1/Table-Cloth/5");
}

TEST(PreparationSetUp, ASecondStageAfterTheScissorsShowsTheScissorsPictureFromTheFirstFrame) {
    GameWorld game;
    StaticVariables::CharacterSelected = 2;
    StaticVariables::ScissorMoveToHand = true;  // set by an earlier stage of this run, never reset
    StaticVariables::resetAllVariables();
    // Guards the premise: if the reset cleared this flag, the scene would start as a first stage
    // and the checks below would test nothing about a second one.
    ASSERT_TRUE(StaticVariables::ScissorMoveToHand);
    ASSERT_TRUE(game.load("PreparationScene"));
    game.frames(1);
    EXPECT_TRUE(image_of(game, "Character2/#0").enabled());
    EXPECT_FALSE(image_of(game, "Character2").enabled());
}

}  // namespace

/*
 * Pins the exact text of the keys that progress is saved under, so a changed constant or key
 * builder fails here instead of losing sight of values already saved. The fixed constants are
 * compared with literal strings first. The later tests then hold the key-building functions to
 * literals and to those same constants, so the two ways of reaching a key cannot drift apart.
 */
#include "core/PrefsKeys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

struct FixedKey {
    std::string_view constant;
    std::string_view saved_as;  // the string already in players' save files
};

// The right-hand strings are spelled out rather than taken from the constants, so an edit to a
// constant shows up as a mismatch. A new constant is covered only once it has a row here.
const FixedKey k_fixed_keys[] = {
    {PrefsKeys::k_TotalCoins, "TotalCoins"},
    {PrefsKeys::k_Character2Unlock, "Character2Unlock"},
    {PrefsKeys::k_Character3Unlock, "Character3Unlock"},
    {PrefsKeys::k_Level2UnlockForCharacter1, "Level2UnlockForCharacter1"},
    {PrefsKeys::k_Level3UnlockForCharacter1, "Level3UnlockForCharacter1"},
    {PrefsKeys::k_Level4UnlockForCharacter1, "Level4UnlockForCharacter1"},
    {PrefsKeys::k_Level2UnlockForCharacter2, "Level2UnlockForCharacter2"},
    {PrefsKeys::k_Level3UnlockForCharacter2, "Level3UnlockForCharacter2"},
    {PrefsKeys::k_Level4UnlockForCharacter2, "Level4UnlockForCharacter2"},
    {PrefsKeys::k_Level2UnlockForCharacter3, "Level2UnlockForCharacter3"},
    {PrefsKeys::k_Level3UnlockForCharacter3, "Level3UnlockForCharacter3"},
    {PrefsKeys::k_Level4UnlockForCharacter3, "Level4UnlockForCharacter3"},
    {PrefsKeys::k_Level1UnlockForCharacter1, "Level1UnlockForCharacter1"},
    {PrefsKeys::k_LevelSelectionButtonsAnim, "LevelSelectionButtonsAnim"},
    {PrefsKeys::k_ShowAds, "ShowAds"},
    {PrefsKeys::k_BestScorePlatforms, "BestScorePlatforms"},
    {PrefsKeys::k_BestScoreBreakGame, "BestScoreBreakGame"},
    {PrefsKeys::k_Screenshot, "Screenshot"},
    {PrefsKeys::k_setConsent, "setConsent"},
    {PrefsKeys::k_showConsent, "showConsent"},
    {PrefsKeys::k_Coming_From_OtherScene, "Coming_From_OtherScene"},
    {PrefsKeys::k_ConsentValue, "ConsentValue"},
    {PrefsKeys::k_isCompletePreparationPrefix, "isComplet_"},
    {PrefsKeys::k_isCompleteCuttingPrefix, "isComplet_2"},
    {PrefsKeys::k_isCompleteSewingPrefix, "isComplet_3"},
};

TEST(PrefsKeys, FixedKeysMatchTheSavedStrings) {
    std::set<std::string_view> distinct;
    for (const FixedKey& key : k_fixed_keys) {
        EXPECT_EQ(key.constant, key.saved_as);
        distinct.insert(key.constant);
    }
    // The set compares text, not addresses, so two constants with equal text would leave it
    // smaller than the 25 rows of the table.
    EXPECT_EQ(distinct.size(), std::size(k_fixed_keys)) << "two constants share a key";
}

TEST(PrefsKeys, DefaultsAreZeroExceptScreenshot) {
    EXPECT_EQ(PrefsKeys::k_DefaultValue, 0);
    EXPECT_EQ(PrefsKeys::k_ScreenshotDefault, 1);
}

TEST(PrefsKeys, StageUnlockKeysCoverStagesTwoToFourForEachCharacter) {
    // Character by character, stages 2 to 4 within each.
    const std::string_view expected[9] = {
        "Level2UnlockForCharacter1", "Level3UnlockForCharacter1", "Level4UnlockForCharacter1",
        "Level2UnlockForCharacter2", "Level3UnlockForCharacter2", "Level4UnlockForCharacter2",
        "Level2UnlockForCharacter3", "Level3UnlockForCharacter3", "Level4UnlockForCharacter3",
    };
    // This has to stop the test on a mismatch, because the loop below indexes both arrays with the
    // same counter and would read past the end of a shorter one.
    ASSERT_EQ(PrefsKeys::k_StageUnlockKeys.size(), std::size(expected));
    std::size_t index = 0;
    for (int character = 1; character <= 3; ++character) {
        // The index moves on with the level and is not reset per character, so it equals
        // (character - 1) * 3 + (level - 2). Character 2 at level 3 gives 4, which is
        // Level3UnlockForCharacter2.
        for (int level = 2; level <= 4; ++level, ++index) {
            SCOPED_TRACE("level " + std::to_string(level) + ", character " + std::to_string(character));
            EXPECT_EQ(PrefsKeys::k_StageUnlockKeys[index], expected[index]);
            EXPECT_EQ(PrefsKeys::LevelUnlockKey(level, character), expected[index]);
        }
    }
    EXPECT_EQ(PrefsKeys::LevelUnlockKey(1, 1), PrefsKeys::k_Level1UnlockForCharacter1);
}

struct CompletionCase {
    int character;
    std::string_view preparation;
    std::string_view cutting;
    std::string_view sewing;
};

TEST(PrefsKeys, CompletionKeysAppendTheCharacterWithNoSeparator) {
    const CompletionCase cases[] = {
        {1, "isComplet_1", "isComplet_21", "isComplet_31"},
        {2, "isComplet_2", "isComplet_22", "isComplet_32"},
        {3, "isComplet_3", "isComplet_23", "isComplet_33"},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        EXPECT_EQ(PrefsKeys::isCompletePreparationKey(c.character), c.preparation);
        EXPECT_EQ(PrefsKeys::isCompleteCuttingKey(c.character), c.cutting);
        EXPECT_EQ(PrefsKeys::isCompleteSewingKey(c.character), c.sewing);
    }
}

// Prefix "isComplet_" plus 2 gives "isComplet_2", the bare cutting prefix. Full keys still differ
// for characters 1 to 3, since cutting adds its own digit: "isComplet_22" for character 2.
TEST(PrefsKeys, CharacterTwoPreparationKeyIsTheCuttingPrefix) {
    // The saved data depends on this collision; it must not be "fixed" with a separator.
    EXPECT_EQ(PrefsKeys::isCompletePreparationKey(2), PrefsKeys::k_isCompleteCuttingPrefix);
    EXPECT_EQ(PrefsKeys::isCompletePreparationKey(3), PrefsKeys::k_isCompleteSewingPrefix);
}

}  // namespace

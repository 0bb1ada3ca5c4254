#pragma once
// Every key of the saved progress, in one place. Each key holds an integer (engine::Prefs
// get_int / set_int). These strings are the player's saved data: renaming one loses progress.
// A read of an absent key returns k_DefaultValue, except Screenshot (k_ScreenshotDefault).
//
//   coins and unlocks     TotalCoins, Character2Unlock/3, the nine stage unlocks, LevelUnlockKey
//   stage completion      isCompletePreparationKey / CuttingKey / SewingKey (built at run time)
//   mini games            BestScorePlatforms, BestScoreBreakGame
//   screenshots, ads      Screenshot, ShowAds, setConsent, showConsent, Coming_From_OtherScene,
//                         ConsentValue
//   parents' corner       MusicOff, SoundOff; k_KeptByProgressReset (what a reset leaves alone)
//   wardrobe              WardrobeKey: each girl's last finished look (built at run time)
//   no decision           LevelSelectionButtonsAnim, Level1UnlockForCharacter1

#include <array>
#include <string>
#include <string_view>

namespace PrefsKeys {

inline constexpr int k_DefaultValue = 0;       // any absent key but Screenshot
inline constexpr int k_ScreenshotDefault = 1;  // number of the first screenshot file

// The coin balance, shared by all characters. Always updated as read, add or subtract, write,
// then read again for display.
inline constexpr std::string_view k_TotalCoins = "TotalCoins";
inline constexpr std::string_view k_Character2Unlock = "Character2Unlock";  // 1 = unlocked
inline constexpr std::string_view k_Character3Unlock = "Character3Unlock";  // 1 = unlocked

// Stage L (2 to 4) unlocked for character C (1 to 3): 1 = unlocked. Stage 1 is always open.
inline constexpr std::string_view k_Level2UnlockForCharacter1 = "Level2UnlockForCharacter1";
inline constexpr std::string_view k_Level3UnlockForCharacter1 = "Level3UnlockForCharacter1";
inline constexpr std::string_view k_Level4UnlockForCharacter1 = "Level4UnlockForCharacter1";
inline constexpr std::string_view k_Level2UnlockForCharacter2 = "Level2UnlockForCharacter2";
inline constexpr std::string_view k_Level3UnlockForCharacter2 = "Level3UnlockForCharacter2";
inline constexpr std::string_view k_Level4UnlockForCharacter2 = "Level4UnlockForCharacter2";
inline constexpr std::string_view k_Level2UnlockForCharacter3 = "Level2UnlockForCharacter3";
inline constexpr std::string_view k_Level3UnlockForCharacter3 = "Level3UnlockForCharacter3";
inline constexpr std::string_view k_Level4UnlockForCharacter3 = "Level4UnlockForCharacter3";

// The nine stage-unlock keys, character by character, stages 2 to 4 within each.
inline constexpr std::array<std::string_view, 9> k_StageUnlockKeys{
    k_Level2UnlockForCharacter1, k_Level3UnlockForCharacter1, k_Level4UnlockForCharacter1,
    k_Level2UnlockForCharacter2, k_Level3UnlockForCharacter2, k_Level4UnlockForCharacter2,
    k_Level2UnlockForCharacter3, k_Level3UnlockForCharacter3, k_Level4UnlockForCharacter3,
};

// Never written; level selection only reads it for a debug log line.
inline constexpr std::string_view k_Level1UnlockForCharacter1 = "Level1UnlockForCharacter1";

// "Level" + level + "UnlockFor" + "Character" + character, numbers in decimal. For level 2 to 4
// this is one of k_StageUnlockKeys; level 1 gives k_Level1UnlockForCharacter1's pattern.
inline std::string LevelUnlockKey(int level, int character) {
    return "Level" + std::to_string(level) + "UnlockFor" + "Character" + std::to_string(character);
}

// Stage completion per character: 1 = finished. The character number (CharacterSelected, 1 to 3)
// is appended with no separator, so character 2's Preparation key "isComplet_2" is the same
// string as the Cutting prefix, and its Cutting key is "isComplet_22". Dress-up has no key.
inline constexpr std::string_view k_isCompletePreparationPrefix = "isComplet_";
inline constexpr std::string_view k_isCompleteCuttingPrefix = "isComplet_2";
inline constexpr std::string_view k_isCompleteSewingPrefix = "isComplet_3";

inline std::string isCompletePreparationKey(int character) {
    return std::string(k_isCompletePreparationPrefix) + std::to_string(character);
}
inline std::string isCompleteCuttingKey(int character) {
    return std::string(k_isCompleteCuttingPrefix) + std::to_string(character);
}
inline std::string isCompleteSewingKey(int character) {
    return std::string(k_isCompleteSewingPrefix) + std::to_string(character);
}

// Set to 1 when the main menu starts and to 0 when level selection starts; nothing reads it.
inline constexpr std::string_view k_LevelSelectionButtonsAnim = "LevelSelectionButtonsAnim";

// 0 = advertising on; any other value switches it off. Nothing in the game writes it.
inline constexpr std::string_view k_ShowAds = "ShowAds";

inline constexpr std::string_view k_BestScorePlatforms = "BestScorePlatforms";  // jumping game
inline constexpr std::string_view k_BestScoreBreakGame = "BestScoreBreakGame";  // blocks hit

// Number of the next screenshot file; absent reads as k_ScreenshotDefault.
inline constexpr std::string_view k_Screenshot = "Screenshot";

// Consent: setConsent 1 = given, 0 = refused or not asked; showConsent 0 = dialog still to show,
// 1 = answered (or the privacy page was opened from it); Coming_From_OtherScene is set back to 0
// by the consent controller when it reads 1, and nothing stores 1; ConsentValue 2 = personalised
// ads allowed, anything else makes app-open requests non-personalised (never written by the game).
inline constexpr std::string_view k_setConsent = "setConsent";
inline constexpr std::string_view k_showConsent = "showConsent";
inline constexpr std::string_view k_Coming_From_OtherScene = "Coming_From_OtherScene";
inline constexpr std::string_view k_ConsentValue = "ConsentValue";

// The parents' corner's sound switches, beyond the game's own keys: 1 = off. Absent (0) means
// on, so an older save plays as before. MusicOff governs the background music, SoundOff every
// other sound; --mute silences both for one run without touching them.
inline constexpr std::string_view k_MusicOff = "MusicOff";
inline constexpr std::string_view k_SoundOff = "SoundOff";

// The wardrobe, beyond the game's own keys: what girl G (1 to 3) wore when her last Dress-up
// ended with its coin panel. "WardrobeGirl" + G + one of the parts below, for example
// "WardrobeGirl2Cloth", "WardrobeGirl2Bag". Cloth: 0 = she has never finished a dress, else the
// number of the cloth her dress is made of (the print "Stage-2/N" she cut; each girl has her own
// today). Sandals, Buttons, Clips, Bag: 0 = none worn, 1 to 5 = the item of that number
// ("Stage-4/Sandles/3"). Progress, not settings: a progress reset drops them.
inline constexpr std::array<std::string_view, 5> k_WardrobeParts{"Cloth", "Sandals", "Buttons", "Clips", "Bag"};

inline std::string WardrobeKey(int girl, std::string_view part) {
    return "WardrobeGirl" + std::to_string(girl) + std::string(part);
}

// Settings rather than progress: the parents' reset of all progress keeps these and drops every
// other key (coins, unlocks, finished stages, best scores, anything a later screen saves). A new
// key that is a setting belongs here. Screenshot stays so that new pictures never overwrite old
// ones; the consent answers stay because they are the parent's, not the child's.
inline constexpr std::array<std::string_view, 8> k_KeptByProgressReset{
    k_ShowAds,      k_MusicOff, k_SoundOff, k_Screenshot, k_setConsent, k_showConsent, k_Coming_From_OtherScene,
    k_ConsentValue,
};

}  // namespace PrefsKeys

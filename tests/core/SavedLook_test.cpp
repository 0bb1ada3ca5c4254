/*
 * Checks how a girl's wardrobe choice is stored in the prefs, read back, and turned into sprite
 * paths. A look holds a cloth number and one number per item kind, with 0 meaning none. The tests
 * write through keep or straight into the prefs keys, then compare what read returns, so the key
 * names are pinned along with the values. The last two tests tie item numbers to sprite paths in
 * both directions and require a picture on disk behind each path.
 */
#include "core/SavedLook.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/PrefsKeys.hpp"
#include "platform/storage/prefs.hpp"

namespace {

using SavedLook::Item;

TEST(SavedLook, KeysAreTheWardrobesOwnAndAResetDropsThem) {
    EXPECT_EQ(PrefsKeys::WardrobeKey(2, "Cloth"), "WardrobeGirl2Cloth");
    EXPECT_EQ(PrefsKeys::WardrobeKey(3, "Bag"), "WardrobeGirl3Bag");
    for (int girl = 1; girl <= SavedLook::k_girls; ++girl)
        for (std::string_view part : PrefsKeys::k_WardrobeParts) {
            const std::string key = PrefsKeys::WardrobeKey(girl, part);
            // A key found in the kept list would survive a progress reset, so a new wardrobe part
            // must stay out of that list.
            EXPECT_EQ(std::count(PrefsKeys::k_KeptByProgressReset.begin(), PrefsKeys::k_KeptByProgressReset.end(), key),
                      0)
                << key << " is progress, not a setting";
            EXPECT_FALSE(key.starts_with("isComplet_") || key.starts_with("Level") || key.starts_with("Character"))
                << key;
        }
}

TEST(SavedLook, WhatIsKeptIsReadBackPerGirl) {
    engine::Prefs prefs("/nonexistent");
    SavedLook::Look two;
    two.cloth = 2;
    two.set_item(Item::Sandals, 4);
    two.set_item(Item::Bag, 5);
    SavedLook::keep(prefs, 2, two);
    EXPECT_EQ(SavedLook::read(prefs, 2), two);
    EXPECT_EQ(prefs.get_int("WardrobeGirl2Sandals"), 4);
    // The fallback of -1 tells a stored 0 apart from a missing key: keep has to write the kinds
    // that are not worn too.
    EXPECT_EQ(prefs.get_int("WardrobeGirl2Buttons", -1), 0) << "a kind not worn is saved as none";
    EXPECT_EQ(SavedLook::read(prefs, 1), SavedLook::Look{}) << "girl 1 was never dressed";
    EXPECT_TRUE(SavedLook::wears_dress(2, SavedLook::read(prefs, 2)));
    EXPECT_FALSE(SavedLook::wears_dress(1, SavedLook::read(prefs, 1)));

    // A later look replaces the whole of the earlier one.
    SavedLook::Look again;
    again.cloth = 2;
    again.set_item(Item::Clips, 1);
    // The second look has no sandals or bag. If keep wrote only worn kinds, the earlier 4 and 5
    // would remain and the comparison below would fail.
    SavedLook::keep(prefs, 2, again);
    EXPECT_EQ(SavedLook::read(prefs, 2), again);
}

TEST(SavedLook, ValuesOutOfRangeAndUnknownGirlsReadAsNone) {
    engine::Prefs prefs("/nonexistent");
    struct Case {
        std::string key;
        int value;
    };
    // Item numbers end at 5, so 6 is the first one too high. Bag 0 is already none, which makes
    // the whole look equal an empty one.
    const Case cases[] = {{"WardrobeGirl1Cloth", 7},
                          {"WardrobeGirl1Sandals", 6},
                          {"WardrobeGirl1Buttons", -1},
                          {"WardrobeGirl1Clips", 100},
                          {"WardrobeGirl1Bag", 0}};
    for (const Case& c : cases) prefs.set_int(c.key, c.value);
    EXPECT_EQ(SavedLook::read(prefs, 1), SavedLook::Look{});

    // Girl 1 with girl 3's cloth (a save edited by hand): there is no picture of that dress.
    prefs.set_int("WardrobeGirl1Cloth", 3);
    // read checks only the range, so 3 comes back unchanged; matching the cloth to the girl is
    // left to wears_dress.
    EXPECT_EQ(SavedLook::read(prefs, 1).cloth, 3);
    EXPECT_FALSE(SavedLook::wears_dress(1, SavedLook::read(prefs, 1)));

    SavedLook::Look look;
    look.cloth = 1;
    SavedLook::keep(prefs, 0, look);
    SavedLook::keep(prefs, 4, look);
    // The store is asked directly, because read gives an empty look for girl 4 and would hide a
    // stray write.
    EXPECT_FALSE(prefs.has_key("WardrobeGirl0Cloth"));
    EXPECT_FALSE(prefs.has_key("WardrobeGirl4Cloth"));
    EXPECT_EQ(SavedLook::read(prefs, 4), SavedLook::Look{});
}

TEST(SavedLook, ItemNumbersComeFromDressupsSpritePaths) {
    struct Case {
        Item kind;
        std::string_view sprite;
        int number;
    };
    // The folder must match the kind letter for letter, so "BUttons" counts and "Buttons" gives 0.
    // The number is the whole last part: 12 gives 0, not 1 or 2.
    const Case cases[] = {
        {Item::Sandals, "Stage-4/Sandles/3", 3},
        {Item::Buttons, "Stage-4/BUttons/5", 5},
        {Item::Clips, "Stage-4/Clips/1", 1},
        {Item::Bag, "Stage-4/Bags/2", 2},
        {Item::Sandals, "Stage-4/Bags/3", 0},
        {Item::Buttons, "Stage-4/Buttons/2", 0},
        {Item::Clips, "Stage-4/Clips/6", 0},
        {Item::Clips, "Stage-4/Clips/0", 0},
        {Item::Bag, "Stage-4/Bags/12", 0},
        {Item::Bag, "Stage-4/Bags/", 0},
        {Item::Bag, "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SavedLook::item_number(c.kind, c.sprite), c.number) << c.sprite;
    // Round trip: the path built for each kind and number must parse back to that number.
    for (Item kind : SavedLook::k_items)
        for (int k = 1; k <= SavedLook::k_items_per_kind; ++k)
            EXPECT_EQ(SavedLook::item_number(kind, SavedLook::item_sprite(kind, k)), k);
}

TEST(SavedLook, EveryPictureOfALookIsInTheAssets) {
    const std::filesystem::path sprites = std::filesystem::path(QUILTORA_TESTS_DIR) / ".." / "assets" / "sprites";
    // Sprite paths carry no extension, so ".svg" is added here before the lookup.
    const auto exists = [&](const std::string& path) { return std::filesystem::exists(sprites / (path + ".svg")); };
    for (int girl = 1; girl <= SavedLook::k_girls; ++girl) {
        for (const std::string& path :
             {SavedLook::plain_sprite(girl), SavedLook::plain_eyes_sprite(girl), SavedLook::plain_happy_sprite(girl),
              SavedLook::dress_sprite(girl, false), SavedLook::dress_sprite(girl, true),
              SavedLook::dress_eyes_sprite(girl), SavedLook::dress_happy_sprite(girl)})
            EXPECT_TRUE(exists(path)) << path;
    }
    // Item pictures do not depend on the girl, so they are checked once, outside the loop above.
    for (Item kind : SavedLook::k_items)
        for (int k = 1; k <= SavedLook::k_items_per_kind; ++k)
            EXPECT_TRUE(exists(SavedLook::item_sprite(kind, k))) << SavedLook::item_sprite(kind, k);
}

}  // namespace

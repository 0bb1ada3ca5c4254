// Character selection on its real scene: the price table, buying from the girl and from her lock,
// the blink, the ways out, and the mini-game offer that charges nothing.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "menus/CharacterSelect.hpp"
#include "menus/Exit.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "support/game_world.hpp"

namespace {

using SV = StaticVariables;

class CharacterScreen : public ::testing::Test {
protected:
    void open(int coins) {
        game.prefs().set_int("TotalCoins", coins);
        ASSERT_TRUE(game.load("CharacterSelection"));
        game.frames(1);
        screen = game.world().find_object_of_type<CharacterSelect>();
        ASSERT_NE(screen, nullptr);
    }
    int pref(const char* key) { return game.prefs().get_int(key); }
    std::string coins_text() { return game.world().find("CoinsText")->get_component<engine::Text>()->text; }
    bool shown(const char* name) {
        auto* o = game.world().find(name);
        return o && o->get_component<engine::Image>()->enabled();
    }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    // Sound numbers asked for since the last call, as "0,2".
    std::string sounds() {
        std::string out;
        if (auto* list = game.world().recorder().channel("sound")) {
            for (const auto& s : *list) out += (out.empty() ? "" : ",") + s;
            game.world().recorder().clear("sound");
        }
        return out;
    }

    GameWorld game;
    CharacterSelect* screen = nullptr;
};

struct TapCase {
    const char* button;
    int coins;
    bool buys;  // else the offer opens
    int girl;
    const char* key;
    int left;
};

class TapOnAGirl : public CharacterScreen, public ::testing::WithParamInterface<TapCase> {};

// A tap on a locked girl buys her when the balance is enough, chooses her and leaves for level
// selection; short of coins, only the offer opens and nothing else changes.
TEST_P(TapOnAGirl, BuysAndLeavesOrOpensTheOffer) {
    const TapCase& c = GetParam();
    open(c.coins);
    ASSERT_EQ(game.run(std::string("tap ") + c.button).message, "");
    game.frames(1);
    if (c.buys) {
        EXPECT_EQ(pref(c.key), 1);
        EXPECT_EQ(pref("TotalCoins"), c.left);
        EXPECT_EQ(SV::CharacterSelected, c.girl);
        EXPECT_EQ(coins_text(), c.left == 0 ? "00" : std::to_string(c.left));
        EXPECT_EQ(sounds(), "0,2");
        EXPECT_EQ(SV::Lock1CharacterPressed, c.girl == 2);
        EXPECT_EQ(SV::Lock2CharacterPressed, c.girl == 3);
        EXPECT_TRUE(active("Loading"));
        EXPECT_FALSE(active("MiniGamePopUp"));
        game.frames(143);  // 2.4 s after the tap
        EXPECT_EQ(game.world().scene_name(), "LevelSelection");
        EXPECT_EQ(SV::CharacterSelected, c.girl);
    } else {
        EXPECT_EQ(pref(c.key), 0);
        EXPECT_EQ(pref("TotalCoins"), c.coins);
        EXPECT_EQ(SV::CharacterSelected, 1);
        EXPECT_EQ(sounds(), "0");
        EXPECT_TRUE(active("MiniGamePopUp"));
        EXPECT_FALSE(active("Loading"));
        EXPECT_FALSE(SV::Lock1CharacterPressed || SV::Lock2CharacterPressed);
        // The back key stays blocked until the next scene, even after the usual 3 s.
        game.frames(300);
        EXPECT_TRUE(Exit::stopAtLoading);
        EXPECT_EQ(game.world().scene_name(), "CharacterSelection");
    }
}

// The taps land on the girls' faces, above their locks, so they reach CharacterSelectButton.
INSTANTIATE_TEST_SUITE_P(PriceTable, TapOnAGirl,
                         ::testing::Values(TapCase{"0,140", 800, true, 2, "Character2Unlock", 0},
                                           TapCase{"0,140", 799, false, 2, "Character2Unlock", 0},
                                           TapCase{"235,140", 1250, true, 3, "Character3Unlock", 50},
                                           TapCase{"235,140", 1199, false, 3, "Character3Unlock", 0}));

TEST_F(CharacterScreen, GirlOneIsFreeAndLeavesAtOnce) {
    open(0);
    SV::CharacterSelected = 3;
    ASSERT_EQ(game.run("tap -235,140").message, "");
    EXPECT_EQ(SV::CharacterSelected, 1);
    EXPECT_TRUE(Exit::stopAtLoading);
    game.frames(144);
    EXPECT_EQ(game.world().scene_name(), "LevelSelection");
    EXPECT_EQ(pref("TotalCoins"), 0);
}

// From her lock, a girl is bought and nothing else happens: the screen and the chosen girl stay,
// the lock goes, the coin sound is not played (a celebration shows instead). The next tap on her
// chooses her without charging again.
TEST_F(CharacterScreen, BuyingFromTheLockKeepsTheScreenAndTheChosenGirl) {
    open(1300);
    ASSERT_EQ(game.run("tap LockButton2\nexpect log UnlockClick").message, "");
    game.frames(1);
    EXPECT_EQ(pref("Character3Unlock"), 1);
    EXPECT_EQ(pref("TotalCoins"), 100);
    EXPECT_EQ(coins_text(), "100");
    EXPECT_FALSE(shown("LockButton2"));
    EXPECT_TRUE(shown("LockButton1"));
    EXPECT_EQ(SV::CharacterSelected, 1);
    EXPECT_TRUE(SV::Lock2CharacterPressed);
    EXPECT_EQ(sounds(), "0");
    EXPECT_TRUE(active("CelebrationBurst"));
    EXPECT_FALSE(active("Loading"));
    game.frames(120);
    EXPECT_EQ(game.world().scene_name(), "CharacterSelection");
    EXPECT_FALSE(active("CelebrationBurst"));  // the party is over

    ASSERT_EQ(game.run("tap Character3").message, "");  // the lock is gone: the whole girl answers
    EXPECT_EQ(SV::CharacterSelected, 3);
    EXPECT_EQ(pref("TotalCoins"), 100);
    game.frames(1);
    EXPECT_EQ(sounds(), "0");
}

TEST_F(CharacterScreen, ALockWithTooFewCoinsOpensTheOfferAndTheCrossClosesIt) {
    open(799);
    ASSERT_EQ(game.run("tap LockButton1").message, "");
    EXPECT_TRUE(active("MiniGamePopUp"));
    EXPECT_EQ(pref("Character2Unlock"), 0);
    EXPECT_TRUE(shown("LockButton1"));
    ASSERT_EQ(game.run("tap CrossButton").message, "");
    EXPECT_FALSE(active("MiniGamePopUp"));
    EXPECT_EQ(pref("TotalCoins"), 799);
}

TEST_F(CharacterScreen, BoughtGirlsShowNoLockOnTheNextVisit) {
    game.prefs().set_int("Character3Unlock", 1);
    open(5);
    EXPECT_TRUE(shown("LockButton1"));
    EXPECT_FALSE(shown("LockButton2"));
    EXPECT_EQ(coins_text(), "05");
}

// OK in the offer opens the mini games and charges nothing, even when a lock flag of an earlier
// purchase in the run is still set (which once charged for that girl again, below zero).
TEST_F(CharacterScreen, TheOffersOkOnlyOpensTheMiniGames) {
    SV::Lock1CharacterPressed = true;
    game.prefs().set_int("Character2Unlock", 1);
    open(100);
    ASSERT_EQ(game.run("tap LockButton2\ntap OKButton").message, "");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), "MiniGameSelectionScene");
    EXPECT_EQ(SV::MiniGameCallFrom, 1);
    EXPECT_EQ(pref("TotalCoins"), 100);
    EXPECT_EQ(pref("Character2Unlock"), 1);
    EXPECT_EQ(pref("Character3Unlock"), 0);
    EXPECT_EQ(sounds(), "0,0");
}

TEST_F(CharacterScreen, NextKeepsTheGirlChosenEarlierAndBackLeavesForTheStartUpWithoutTheMusic) {
    open(0);
    SV::CharacterSelected = 2;
    ASSERT_EQ(game.run("tap NextButton").message, "");
    EXPECT_EQ(sounds(), "0");
    game.frames(59);
    EXPECT_EQ(game.world().scene_name(), "CharacterSelection");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), "LevelSelection");
    EXPECT_EQ(SV::CharacterSelected, 2);

    // Back, with the music of the start-up scene playing.
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);
    ASSERT_TRUE(game.load("CharacterSelection"));
    game.frames(1);
    ASSERT_NE(game.world().find("BackgroundSound"), nullptr);
    ASSERT_EQ(game.run("tap BackButton").message, "");
    EXPECT_TRUE(Exit::stopAtLoading);
    game.frames(1);
    EXPECT_EQ(game.world().find("BackgroundSound"), nullptr);
    game.frames(59);
    EXPECT_EQ(game.world().scene_name(), "SplashScene");
}

// One girl blinks at a time, every 2 s: 0.6 s in, her eyes close for 0.9 s. Never the same girl
// twice in a row, and never girl 1 first, whatever the random numbers.
TEST(CharacterBlink, NeverTheSameGirlTwiceAndNeverGirlOneFirst) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        GameWorld game(QUILTORA_ASSETS_DIR, {}, seed);
        ASSERT_TRUE(game.load("CharacterSelection"));
        const char* eyes[] = {"Character1/Character1Eyes", "Character2/Character2Eyes", "Character3/Character3Eyes"};
        auto closed = [&]() {
            int who = -1;
            for (int i = 0; i < 3; ++i)
                if (game.world().find(eyes[i])->get_component<engine::Image>()->enabled()) {
                    EXPECT_EQ(who, -1) << "two girls blink at once";
                    who = i;
                }
            return who;
        };
        game.frames(1);
        int last = -1;
        std::set<int> seen;
        for (int blink = 0; blink < 15; ++blink) {
            game.frames(blink == 0 ? 120 + 36 + 6 : 120);  // 2 s, then 0.6 s, then into the 0.9 s
            const int who = closed();
            ASSERT_NE(who, -1) << "seed " << seed << " blink " << blink;
            if (blink == 0) {
                EXPECT_NE(who, 0) << "seed " << seed;
            }
            EXPECT_NE(who, last) << "seed " << seed << " blink " << blink;
            seen.insert(who);
            last = who;
        }
        game.frames(60);
        EXPECT_EQ(closed(), -1);  // open again 1.5 s after the blink began
        EXPECT_EQ(seen.size(), 3u) << "seed " << seed;
    }
}

}  // namespace

// The coin reward panel on the real stage scenes: when each tick is paid, what is booked and
// saved, what is reported, and that a panel pays its stage once per visit.
//
// The panel (assets/prefabs/CoinsPanel.json) is the same in every stage scene; the stages whose
// scenes have no panel of their own yet are counted on the Preparation scene's with their
// LevelSelect, since the routine reads only LevelSelect and the step flags.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/StaticVariables.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

using SV = StaticVariables;

// One paid tick as the panel shows it: which tick, how long after the panel opened, and the count.
struct Paid {
    std::string tick;
    int frame;  // frames after the opening frame, at 60 fps
    std::string coins_get;
};

struct Stage {
    const char* name;
    int level;
    std::vector<bool*> flags;  // set before the panel opens
    bool from_done_button;     // else the automatic opening
    std::vector<Paid> paid;
    int booked;
};

void PrintTo(const Stage& s, std::ostream* os) { *os << s.name; }

class CoinsPanel : public ::testing::TestWithParam<Stage> {
protected:
    engine::GameObject& at(const std::string& name) { return *game.world().find_any(name); }
    bool tick_shown(const std::string& name) {
        const auto* image = at(name).get_component<engine::Image>();
        return at(name).active_in_hierarchy() && image->enabled();
    }
    std::string text(const char* name) { return at(name).get_component<engine::Text>()->text; }
    int analytics_count(const std::string& entry) {
        int n = 0;
        if (const auto* list = game.world().recorder().channel("analytics"))
            for (const auto& e : *list) n += e == entry;
        return n;
    }
    GameWorld game;
};

// 1.0 s after opening is frame 60; each later paid row 0.2 s (12 frames) after the previous one.
TEST_P(CoinsPanel, PaysEachTickAtItsMomentAndBooksOnceAfterTheLast) {
    const Stage& s = GetParam();
    SV::LevelSelect = s.level;
    SV::CharacterSelected = 1;
    ASSERT_TRUE(game.load("PreparationScene"));
    game.prefs().set_int("TotalCoins", 40);
    game.frames(1);  // TouchTools has started (a stage-3 start clears SewingDone)
    for (bool* flag : s.flags) *flag = true;
    auto* tools = game.world().find_object_of_type<TouchTools>();
    if (s.from_done_button)
        tools->DoneButtonDressup();
    else
        game.frames(1);
    ASSERT_TRUE(at("CoinsPanel").active_self());
    EXPECT_EQ(text("TotalTopCoin"), "40");

    std::vector<Paid> seen;
    std::vector<int> totals;
    const std::vector<std::string> ticks{"Tick1", "Tick2", "Tick3", "Tick4", "Tick5"};
    std::vector<bool> shown(ticks.size(), false);
    for (int frame = 1; frame <= 150; ++frame) {
        game.frames(1);
        for (std::size_t t = 0; t < ticks.size(); ++t)
            if (!shown[t] && tick_shown(ticks[t])) {
                shown[t] = true;
                seen.push_back({ticks[t], frame, text("CoinsGet")});
            }
        const int total = game.prefs().get_int("TotalCoins");
        if (totals.empty() || totals.back() != total) totals.push_back(total);
    }
    ASSERT_EQ(seen.size(), s.paid.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].tick, s.paid[i].tick);
        EXPECT_EQ(seen[i].frame, s.paid[i].frame) << seen[i].tick;
        EXPECT_EQ(seen[i].coins_get, s.paid[i].coins_get) << seen[i].tick;
    }
    EXPECT_EQ(totals, (std::vector<int>{40, 40 + s.booked}));  // written once
    EXPECT_EQ(text("TotalTopCoin"), std::to_string(40 + s.booked));
    EXPECT_TRUE(at("CoinsNextButton").get_component<engine::Button>()->interactable);
    EXPECT_EQ(analytics_count("Complete=Level" + std::to_string(s.level)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CoinsPanel,
    ::testing::Values(
        Stage{
            "PreparationAll",
            1,
            {&SV::SizeMeasure, &SV::ClothSelected, &SV::ScissorMoveToHand, &SV::ApronMove, &SV::Level1Complete},
            false,
            {{"Tick1", 60, "10"}, {"Tick2", 72, "20"}, {"Tick3", 84, "30"}, {"Tick4", 96, "50"}, {"Tick5", 108, "100"}},
            100},
        // The skipped rows cost nothing, but the last one still waits its 0.2 s.
        Stage{
            "CuttingOnlyTheLastCut", 2, {&SV::ScissorCutDone, &SV::LowerPieceCut}, false, {{"Tick5", 72, "100"}}, 100},
        Stage{"SewingWithoutTheClothTray",
              3,
              {&SV::SewingDone, &SV::ReelMove},
              false,
              {{"Tick1", 60, "60"}, {"Tick3", 72, "210"}},
              210},
        Stage{"DressupAll",
              4,
              {&SV::SandlesPick, &SV::ButtonsPick, &SV::HandBagPick, &SV::ClipsPick},
              true,
              {{"Tick1", 60, "100"}, {"Tick2", 72, "200"}, {"Tick3", 84, "300"}, {"Tick4", 96, "400"}},
              400}),
    [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

class StageEnd : public ::testing::Test {
protected:
    // The start-up scene first, so that the ad hook object lives, as in the game.
    void open(const char* scene, int level, int character) {
        ASSERT_TRUE(game.load("SplashScene"));
        game.frames(1);
        SV::LevelSelect = level;
        SV::CharacterSelected = character;
        ASSERT_TRUE(game.load(scene));
        game.frames(1);
        tools = game.world().find_object_of_type<TouchTools>();
        ASSERT_NE(tools, nullptr);
    }
    std::vector<std::string> channel(const char* name) {
        const auto* list = game.world().recorder().channel(name);
        return list ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>{};
    }
    std::string text(const char* name) { return game.world().find_any(name)->get_component<engine::Text>()->text; }
    GameWorld game;
    TouchTools* tools = nullptr;
};

TEST_F(StageEnd, FinishingPreparationSavesTheGirlsCompletionKey) {
    for (int girl : {1, 2}) {
        SV::resetForNewRun();
        open("PreparationScene", 1, girl);
        SV::SizeMeasure = SV::ClothSelected = SV::ScissorMoveToHand = SV::ApronMove = SV::Level1Complete = true;
        game.frames(120);
        EXPECT_EQ(game.prefs().get_int("isComplet_" + std::to_string(girl)), 1) << girl;
        EXPECT_TRUE(SV::isDoneLevel1);
        EXPECT_TRUE(game.log().contains("ISDONE :True"));
        EXPECT_EQ(game.run("expect event Complete Level1").status, 0);
    }
    EXPECT_EQ(game.prefs().get_int("isComplet_3"), 0);
    // What the analytics service was sent is in the data folder, one line per event.
    std::ifstream file(game.data_dir() / "analytics.jsonl");
    int complete_lines = 0;
    for (std::string line; std::getline(file, line);)
        complete_lines += line.find(R"("event":"QuiltoraLevelProgression","param":"Complete","value":"Level1")") == 1;
    EXPECT_EQ(complete_lines, 2);  // one per girl
}

TEST_F(StageEnd, DressupWithNothingPickedPaysNothingStillAsksForTheAdAndClearsTheFlagsFirst) {
    open("PreparationScene", 4, 1);
    SV::ApronMove = SV::SprayDone = true;  // step flags the reset clears
    tools->DoneButtonDressup();
    bool flags_when_complete = true;
    for (int i = 0; i < 120 && channel("analytics").empty(); ++i) {
        game.frames(1);
        if (!channel("analytics").empty()) flags_when_complete = SV::ApronMove || SV::SprayDone;
    }
    EXPECT_EQ(channel("analytics"), std::vector<std::string>{"Complete=Level4"});
    EXPECT_FALSE(flags_when_complete);
    EXPECT_EQ(game.prefs().get_int("TotalCoins"), 0);
    EXPECT_EQ(text("CoinsGet"), "00");
    EXPECT_EQ(channel("ads"), std::vector<std::string>{"ON_SUCCESS Thread_ShowInterstitial"});
}

// Judged: a second run of the counting in one visit must not pay the stage again.
TEST_F(StageEnd, ThePanelPaysItsStageOncePerVisit) {
    open("CuttingScene", 2, 1);
    SV::SprayDone = SV::IronDone = SV::ChalkDotsDone = SV::PinsAttachToClothes = SV::ScissorCutDone = true;
    SV::LowerPieceCut = true;  // the automatic opening
    game.frames(30);
    tools->DoneButtonCutting();  // pressed while the panel counts
    game.frames(200);
    tools->DoneButtonCutting();  // and after it has booked
    game.frames(200);
    EXPECT_EQ(game.prefs().get_int("TotalCoins"), 200);
    EXPECT_EQ(text("CoinsGet"), "200");
    EXPECT_EQ(channel("analytics"), std::vector<std::string>{"Complete=Level2"});
    EXPECT_EQ(channel("ads"), std::vector<std::string>{"ON_SUCCESS Thread_ShowInterstitial"});
}

TEST_F(StageEnd, NextClearsTheFlagsBlocksTheBackKeyAndGoesToCharacterSelection) {
    open("PreparationScene", 1, 1);
    SV::SizeMeasure = SV::Level1Complete = true;
    game.frames(200);
    EXPECT_EQ(game.run("tap CoinsNextButton\nexpect sound 4\nexpect var SizeMeasure false\n"
                       "expect var Level1Complete false\nexpect var LevelSelect 1\n"
                       "expect event NextLevel Level1\nexpect log Next_L_NO: 1\nexpect scene CharacterSelection")
                  .message,
              "");
    EXPECT_TRUE(Exit::stopAtLoading);
}

TEST_F(StageEnd, HomeClearsTheFlagsAndGoesToTheStartUpScene) {
    open("CuttingScene", 2, 1);
    SV::LowerPieceCut = true;
    game.frames(200);
    EXPECT_EQ(game.run("tap CoinsHomeButton\nexpect sound 0\nexpect var LowerPieceCut false\n"
                       "expect event BackToMainMenu Level2\nexpect log MM_L_NO: 2\nexpect scene SplashScene")
                  .message,
              "");
}

TEST_F(StageEnd, NextCannotBePressedBeforeTheCoinsAreBooked) {
    open("PreparationScene", 1, 1);
    SV::ApronMove = SV::Level1Complete = true;
    game.frames(30);
    EXPECT_EQ(game.run("tap CoinsNextButton\nexpect scene PreparationScene\nexpect interactable CoinsNextButton false")
                  .message,
              "");
}

}  // namespace

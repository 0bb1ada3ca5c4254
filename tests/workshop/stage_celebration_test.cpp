// The party at the end of each stage, on the real scenes: it starts with the stage's last step,
// never moves the coin panel's moments, leaves the girl exactly as she was, hides while the game
// is frozen, and is not set off by a flag left over from an earlier visit.
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/StageCelebration.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Preparation for girl 1 up to the moment the apron goes on (tests/scripts/preparation_girl1.qs).
const char* const k_preparation_to_apron =
    "wait 1.6\n"
    "drag InchTapeTable ShouderCollider\nwait 1.6\n"
    "drag InchTapeTable ChestCollider\nwait 1.6\n"
    "drag InchTapeTable WaistCollider\nwait 1.6\n"
    "drag InchTapeTable ArmCollider\nwait 3.1\n"
    "drag ClothTable3 Basket\nwait 2.1\n"
    "drag ScissorTablePrep HandCollider\nframes 1\n"
    "drag ChalkTablePrep HandCollider2\n";

// Dress-up for girl 1 up to the last of the four kinds.
const char* const k_dressup_but_the_bag =
    "drag SandlesTable2 SandleColl 3\n"
    "tap ClipThumbnail\ndrag ClipsTable3 ClipsColl\n"
    "tap ButtonsThumbnail\ndrag ButtonsTable1 ButtonsColl\n"
    "tap HandBagThumbnail\n";

struct Pose {
    Vec2 at;
    Vec3 turn;
    Vec3 scale;
    friend bool operator==(const Pose&, const Pose&) = default;
};

class StageCelebrationTest : public ::testing::Test {
protected:
    void open(const char* scene, int girl, int level, const std::vector<std::string>& vars = {}) {
        m_game = std::make_unique<GameWorld>();
        StaticVariables::CharacterSelected = girl;
        StaticVariables::LevelSelect = level;
        for (const std::string& v : vars) {
            std::string problem;
            ASSERT_TRUE(StaticVariables::set_by_name(v, "true", &problem)) << problem;
        }
        ASSERT_TRUE(game().load(scene));
        game().frames(1);
        party = game().world().find_object_of_type<StageCelebration>();
        ASSERT_NE(party, nullptr);
    }
    GameWorld& game() { return *m_game; }
    engine::GameObject& at(const std::string& path) { return game().at(path); }
    Pose pose(const std::string& path) {
        const auto& r = at(path).rect();
        return {r.anchored_position(), r.local_rotation(), r.local_scale()};
    }
    void play(const std::string& lines) {
        const auto r = game().run(lines);
        ASSERT_EQ(r.status, 0) << r.message;
    }
    int party_sounds() {
        const auto voice = reinterpret_cast<std::uintptr_t>(party->game_object().get_component<engine::AudioSource>());
        int n = 0;
        for (const auto& r : game().backend().recording().requests())
            n += r.source == voice && r.clip == "celebrate.ogg";
        return n;
    }
    bool pieces_showing() { return at("StagePartyPieces").active_in_hierarchy(); }
    bool panel_open() { return at("CoinsPanel").active_self(); }
    bool tick_shown(const std::string& tick) {
        const engine::GameObject* o = game().world().find(tick);
        const auto* image = o ? o->get_component<engine::Image>() : nullptr;
        return o && o->active_in_hierarchy() && image && image->enabled();
    }

    std::unique_ptr<GameWorld> m_game;
    StageCelebration* party = nullptr;
};

TEST_F(StageCelebrationTest, TheApronOnSetsOffTheDanceWhileThePanelKeepsItsOwnMoment) {
    open("PreparationScene", 1, 1);
    play(k_preparation_to_apron);
    EXPECT_FALSE(party->celebrated());

    play("drag apronTable ApronCollider 1");
    EXPECT_TRUE(party->celebrated());
    EXPECT_EQ(party_sounds(), 1);
    // She hops and turns round: the layers that hold her leave their places, all together. (The
    // dance began in the frame the rule put the apron on, from where the rule put it.)
    const std::vector<std::string> troupe = {"Characters", "Apron", "ToolsLayer"};
    float highest = 0.0f;
    bool mirrored = false;
    for (int i = 0; i < 80; ++i) {
        game().frames(1);
        highest = std::max(highest, pose("Characters").at.y);
        mirrored = mirrored || pose("Characters").scale.x < 0.0f;
        EXPECT_EQ(pose("Apron").scale.x < 0.0f, pose("Characters").scale.x < 0.0f);
        EXPECT_EQ(pose("ToolsLayer").turn, pose("Characters").turn);
    }
    EXPECT_GT(highest, 30.0f);
    EXPECT_TRUE(mirrored);
    // ... and is back exactly as she was, the apron where its rule put it.
    EXPECT_EQ(pose("Characters"), (Pose{{0, 0}, {0, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(pose("ToolsLayer"), (Pose{{0, 0}, {0, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(pose("Apron"), (Pose{{-15, -162}, {0, 0, 0}, {0.79f, 0.79f, 0}}));
    // The panel comes on its own schedule: the stage is complete 1.5 s after the drop (the drag's
    // resting frame and the lift came after it, 2 frames), and the panel opens in the next frame.
    int frames = 80 + 2;
    while (!StaticVariables::Level1Complete && frames < 200) {
        EXPECT_FALSE(panel_open());
        game().frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_FALSE(panel_open());
    game().frames(1);
    EXPECT_TRUE(panel_open());
    play("wait 2\nexpect active StagePartyPieces false");
    EXPECT_EQ(party_sounds(), 1);
}

// In Cutting and Sewing the girl is not on the screen: she pops up by the panel, in the frame the
// panel opens, with her own picture.
TEST_F(StageCelebrationTest, TheLastCutOrSeamBringsTheCheeringGirlInTheFrameThePanelOpens) {
    struct Case {
        const char* scene;
        int level;
        const char* flag;
    };
    for (const Case& c : {Case{"CuttingScene", 2, "LowerPieceCut"}, Case{"SewingScene", 3, "SewingDone"}}) {
        for (int girl = 1; girl <= 3; ++girl) {
            SCOPED_TRACE(std::string(c.scene) + " girl " + std::to_string(girl));
            open(c.scene, girl, c.level);
            play("frames 30");
            EXPECT_FALSE(panel_open());
            play(std::string("set var ") + c.flag + " true\nframes 1");
            EXPECT_TRUE(panel_open());
            EXPECT_TRUE(party->celebrated());
            EXPECT_EQ(party_sounds(), 1);
            play("frames 20\nexpect active CheerGirl true\nexpect sprite CheerGirl Stage-4/Character/G-" +
                 std::to_string(girl));
            play("wait 3\nexpect active CheerGirl false\nexpect active StagePartyPieces false");
        }
    }
}

// Time to admire: where the panel opens with the party (the last cut, the seam), it is open and
// counting from that frame, but drawn at scale 0 for the party's first moment; it pops in and is
// whole by its first tick, 1 s after it opened. Where the party began long before (the apron's
// 1.5 s), or never did, the panel shows at once.
TEST_F(StageCelebrationTest, APanelThatOpensWithThePartyWaitsAMomentBeforeItShows) {
    struct Case {
        const char* scene;
        int level;
        const char* flag;
    };
    for (const Case& c : {Case{"CuttingScene", 2, "LowerPieceCut"}, Case{"SewingScene", 3, "SewingDone"}}) {
        SCOPED_TRACE(c.scene);
        open(c.scene, 1, c.level);
        play(std::string("frames 30\nset var SprayDone true\nset var ") + c.flag + " true\nframes 1");
        ASSERT_TRUE(panel_open());
        const float held = at("CoinsPanel").rect().local_scale().x;
        play("wait 0.6");
        EXPECT_EQ(held, 0.0f);
        EXPECT_EQ(at("CoinsPanel").rect().local_scale().x, 0.0f);
        EXPECT_FALSE(tick_shown("Tick1"));
        play("wait 0.38");  // 59 frames after opening: just before the first tick
        EXPECT_FLOAT_EQ(at("CoinsPanel").rect().local_scale().x, 1.0f);
        EXPECT_FALSE(tick_shown("Tick1"));
        play("wait 0.05");
        EXPECT_TRUE(tick_shown("Tick1"));
    }
    // The apron's party began 1.5 s before the panel: nothing to wait for.
    open("PreparationScene", 1, 1);
    play(k_preparation_to_apron);
    play("drag apronTable ApronCollider 1\nwait 1.6");
    ASSERT_TRUE(panel_open());
    EXPECT_EQ(at("CoinsPanel").rect().local_scale().x, 1.0f);
    // No party at all (a flag left from an earlier visit): the panel as it always was.
    open("CuttingScene", 1, 2, {"LowerPieceCut"});
    ASSERT_TRUE(panel_open());
    EXPECT_EQ(at("CoinsPanel").rect().local_scale().x, 1.0f);
}

// No part of her crosses the screen's edge while she cheers: she pops up where she stands. The
// drawn girl fills x 84..376 and y 25..828 of her 460 x 860 picture (measured from the three
// Stage-4/Character/G-N pictures, which share that box).
TEST_F(StageCelebrationTest, TheCheeringGirlStaysWhollyInsideTheScreen) {
    open("SewingScene", 3, 3);
    play("frames 30\nset var SewingDone true\nframes 1");
    constexpr float k_margin = 8.0f;
    bool seen = false;
    for (int frame = 0; frame < 200; ++frame) {
        game().frames(1);
        const engine::GameObject& girl = at("CheerGirl");
        if (!girl.active_in_hierarchy()) continue;
        seen = true;
        const engine::Vec2 c = girl.rect().world_position().xy();
        const float sx = std::abs(girl.rect().local_scale().x);
        const float sy = std::abs(girl.rect().local_scale().y);
        const float left = c.x + (84.0f - 230.0f) * sx, right = c.x + (376.0f - 230.0f) * sx;
        const float top = c.y + (430.0f - 25.0f) * sy, bottom = c.y - (828.0f - 430.0f) * sy;
        EXPECT_GT(left, -360 + k_margin) << frame;
        EXPECT_LT(right, 360 - k_margin) << frame;
        EXPECT_GT(bottom, -640 + k_margin) << frame;
        EXPECT_LT(top, 640 - k_margin) << frame;
    }
    EXPECT_TRUE(seen);
}

TEST_F(StageCelebrationTest, AFlagLeftFromAnEarlierVisitSetsNothingOff) {
    open("CuttingScene", 1, 2, {"LowerPieceCut"});
    play("frames 60");
    EXPECT_TRUE(panel_open());  // the panel's own rule, as ever
    EXPECT_FALSE(party->celebrated());
    EXPECT_EQ(party_sounds(), 0);
}

TEST_F(StageCelebrationTest, AllFourKindsWornMakeHerDanceWithWhatSheWearsAndThePanelWaitsForDone) {
    open("DressupScene", 1, 4);
    play(k_dressup_but_the_bag);
    EXPECT_FALSE(party->celebrated());
    const Pose girl = pose("Characters");
    const Pose worn = pose("Worn");
    play("drag BagsTable5 HandColl");
    EXPECT_TRUE(party->celebrated());
    bool moved = false;
    for (int i = 0; i < 70; ++i) {
        game().frames(1);
        moved = moved || !(pose("Characters") == girl);
        // What she wears moves with her, frame by frame.
        EXPECT_EQ(pose("Worn").at, pose("Characters").at);
        EXPECT_EQ(pose("Worn").scale, pose("Characters").scale);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(pose("Characters"), girl);
    EXPECT_EQ(pose("Worn"), worn);
    play("expect pos Bags -75 -70\nwait 3");
    EXPECT_FALSE(panel_open());
    play("tap DoneButton\nexpect active CoinsPanel true\nexpect sound 4");
    EXPECT_EQ(party_sounds(), 1);
}

TEST_F(StageCelebrationTest, WhileTheGameIsFrozenThePartyHidesAndWaits) {
    open("SewingScene", 1, 3);
    play("set var SewingDone true\nframes 10");
    ASSERT_TRUE(pieces_showing());
    const Vec2 confetti = pose("StageConfetti1").at;
    game().world().set_time_scale(0.0f);
    play("frames 30");
    EXPECT_FALSE(pieces_showing());
    EXPECT_EQ(pose("StageConfetti1").at, confetti);
    game().world().set_time_scale(1.0f);
    play("frames 2");
    EXPECT_TRUE(pieces_showing());
    EXPECT_NE(pose("StageConfetti1").at, confetti);
    play("wait 3");
    EXPECT_FALSE(pieces_showing());
}

}  // namespace

// The answers to the child's moves, on the real stage scenes driven through the real rules: each
// right drop's own sound, the uh-oh and the flight home of a wrong drop, the shake of a tool
// touched before its turn, snips along a cut. All of it on the feedback object's own audio source:
// the numbered sounds of "SoundClip" stay exactly the ones the stages request.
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
#include "workshop/Vocabulary.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

using engine::Vec2;

// The four measurements of Preparation, after her wish has gone (girl 1's script).
const char* const k_measure_all =
    "wait 1.6\n"
    "drag InchTapeTable ShouderCollider\nwait 1.6\n"
    "drag InchTapeTable ChestCollider\nwait 1.6\n"
    "drag InchTapeTable WaistCollider\nwait 1.6\n"
    "drag InchTapeTable ArmCollider\nwait 3.1\n";

class ToolFeedbackTest : public ::testing::Test {
protected:
    // A fresh game (and game-state record) for each scene a test opens.
    void open(const char* scene, int girl, int level) {
        m_game = std::make_unique<GameWorld>();
        m_seen = 0;
        StaticVariables::CharacterSelected = girl;
        StaticVariables::LevelSelect = level;
        ASSERT_TRUE(game().load(scene));
        game().frames(1);
        voice = reinterpret_cast<std::uintptr_t>(at("ToolFeedback").get_component<engine::AudioSource>());
        ASSERT_NE(voice, 0u);
    }
    engine::GameObject& at(const std::string& path) { return game().at(path); }
    float turn(const std::string& path) { return at(path).rect().local_rotation().z; }
    void play(const std::string& lines) {
        const auto r = game().run(lines);
        ASSERT_EQ(r.status, 0) << r.message;
    }
    // What the feedback object played since the last call, and the numbered sounds asked for.
    std::vector<std::string> heard() {
        std::vector<std::string> clips;
        const auto& requests = game().backend().recording().requests();
        for (std::size_t i = m_seen; i < requests.size(); ++i)
            if (requests[i].source == voice && requests[i].one_shot) clips.push_back(requests[i].clip);
        m_seen = requests.size();
        return clips;
    }
    std::size_t numbered_sounds() {
        const auto* sounds = game().world().recorder().channel("sound");
        return sounds ? sounds->size() : 0;
    }
    // The table's turn in each of the next `frames` frames.
    std::vector<float> turns(const std::string& path, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            game().frames(1);
            out.push_back(turn(path));
        }
        return out;
    }

    GameWorld& game() { return *m_game; }

    std::unique_ptr<GameWorld> m_game;
    std::uintptr_t voice = 0;

private:
    std::size_t m_seen = 0;
};

float widest(const std::vector<float>& turns) {
    float m = 0.0f;
    for (float t : turns) m = std::max(m, std::abs(t));
    return m;
}

// --- right drops ---------------------------------------------------------------------------------

struct RightDrop {
    const char* scene;
    int girl;
    int level;
    const char* before;  // what leads up to the drop
    const char* drop;
    const char* clip;  // empty: nothing of its own (the stage's numbered sound is the answer)
};

TEST_F(ToolFeedbackTest, EveryRightDropHasItsOwnSoundOnceAndNoNumberedSoundMore) {
    const RightDrop drops[] = {
        {"PreparationScene", 1, 1, "wait 1.6", "drag InchTapeTable ShouderCollider", "tape.ogg"},
        {"PreparationScene", 1, 1, k_measure_all, "drag ClothTable3 Basket", "cloth.ogg"},
        {"PreparationScene", 1, 1, k_measure_all, "drag ClothTable1 Basket", "wrong.ogg"},  // she does not like it
        {"CuttingScene", 1, 2, "", "drag SprayTable Press2", ""},                           // the spray's own sound 1
        {"SewingScene", 1, 3, "", "drag SewingTrayMachine SewingCollider", "place.ogg"},
        {"DressupScene", 1, 4, "", "drag SandlesTable2 SandleColl 3", "place.ogg"},
        {"DressupScene", 1, 4, "tap ButtonsThumbnail", "drag ButtonsTable1 ButtonsColl", "button-on.ogg"},
        {"DressupScene", 1, 4, "tap ClipThumbnail", "drag ClipsTable3 ClipsColl", "pin.ogg"},
        {"DressupScene", 1, 4, "tap HandBagThumbnail", "drag BagsTable5 HandColl", "cloth.ogg"},
    };
    for (const RightDrop& d : drops) {
        SCOPED_TRACE(std::string(d.scene) + ": " + d.drop);
        open(d.scene, d.girl, d.level);
        if (*d.before) play(d.before);
        heard();
        const std::size_t numbered = numbered_sounds();
        play(d.drop);
        game().frames(30);
        const std::vector<std::string> clips = heard();
        if (*d.clip) {
            EXPECT_EQ(clips, std::vector<std::string>{d.clip});
        } else {
            EXPECT_TRUE(clips.empty());
        }
        // The spray asks for its sound 1, as its rule says; no other drop asks for one.
        EXPECT_EQ(numbered_sounds() - numbered, std::string(d.drop).find("Spray") != std::string::npos ? 1u : 0u);
    }
}

// --- wrong drops ---------------------------------------------------------------------------------

TEST_F(ToolFeedbackTest, AWrongDropSaysUhOhFliesHomeAndWigglesBackToItsOwnTurn) {
    open("PreparationScene", 1, 1);
    play("wait 1.6");
    heard();
    const std::size_t numbered = numbered_sounds();
    play("drag InchTapeTable 250,380 8");
    // The release did what it always does: the table is home, the tape hidden.
    play("expect pos InchTapeTable 0 -350\nexpect shown InchTapeTable true\nexpect shown InchTapeMove false");
    EXPECT_EQ(heard(), std::vector<std::string>{"wrong.ogg"});
    EXPECT_EQ(numbered_sounds(), numbered);

    // A copy of the tape flies from where the finger let go to the tape's table.
    engine::GameObject& ghost = at("ReturnGhost");
    EXPECT_TRUE(ghost.active_self());
    EXPECT_EQ(ghost.get_component<engine::Image>()->sprite, at("InchTapeMove").get_component<engine::Image>()->sprite);
    const Vec2 start = ghost.rect().world_position().xy();
    const Vec2 home = at("InchTapeTable").rect().world_position().xy();
    game().frames(6);
    const Vec2 half = ghost.rect().world_position().xy();
    EXPECT_LT((half - home).length(), (start - home).length());
    game().frames(8);
    EXPECT_FALSE(ghost.active_self());

    // Home, it wiggles, and ends on the turn it had.
    const std::vector<float> wiggle = turns("InchTapeTable", 30);
    EXPECT_GT(widest(wiggle), 5.0f);
    game().frames(30);
    EXPECT_EQ(turn("InchTapeTable"), 0.0f);
}

TEST_F(ToolFeedbackTest, AnItemDroppedWhereItDoesNotGoWaitsUnseenAtHomeUntilItsCopyLands) {
    open("DressupScene", 2, 4);
    play("tap ClipThumbnail\nframes 2");
    heard();
    play("drag ClipsTable2 SandleColl 8\nexpect pos ClipsTable2 -120 -400\nexpect var ClipsPick false");
    EXPECT_EQ(heard(), std::vector<std::string>{"wrong.ogg"});
    // The item's picture (the table's first child) is what flies; the real one waits unseen.
    engine::Image& picture = *at("ClipsTable2").children().front()->get_component<engine::Image>();
    EXPECT_EQ(at("ReturnGhost").get_component<engine::Image>()->sprite, picture.sprite);
    EXPECT_EQ(picture.render_alpha(), 0.0f);
    EXPECT_TRUE(picture.enabled());
    game().frames(15);
    EXPECT_EQ(picture.render_alpha(), 1.0f);
    EXPECT_FALSE(at("ReturnGhost").active_self());
    game().frames(45);
    EXPECT_EQ(turn("ClipsTable2"), 0.0f);
}

TEST_F(ToolFeedbackTest, TakenAgainOnItsWayHomeTheToolShowsAtOnce) {
    open("CuttingScene", 1, 2);
    play("drag SprayTable 250,-480 6");
    engine::Image& spray = *at("SprayTable").get_component<engine::Image>();
    EXPECT_EQ(spray.render_alpha(), 0.0f);
    play("press SprayTable");
    game().world().input().push_pointer({engine::PointerInput::Kind::Move, game().world().world_to_screen({0, -300})});
    game().frames(2);
    EXPECT_EQ(spray.render_alpha(), 1.0f);
    EXPECT_FALSE(at("ReturnGhost").active_self());
    play("release");
}

// --- a tool before its turn ----------------------------------------------------------------------

TEST_F(ToolFeedbackTest, AToolTouchedBeforeItsTurnShakesAndKnocksAndNothingElseChanges) {
    open("CuttingScene", 1, 2);
    heard();
    const std::size_t numbered = numbered_sounds();
    play("tap IronTable\nexpect tag IronTable NotMove\nexpect pos IronTable -92.6 -283.9");
    EXPECT_EQ(heard(), std::vector<std::string>{"locked.ogg"});
    EXPECT_EQ(numbered_sounds(), numbered);
    const std::vector<float> shake = turns("IronTable", 20);
    EXPECT_GT(widest(shake), 2.0f);
    EXPECT_LT(widest(shake), 8.0f);  // smaller than a wrong drop's "no"
    game().frames(10);
    EXPECT_EQ(turn("IronTable"), 0.0f);

    // A tool whose turn it is answers a tap with nothing; so does a locked one nobody can see.
    play("tap SprayTable");
    game().frames(20);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(turn("SprayTable"), 0.0f);
    hide(at("IronTable"));
    play("tap IronTable");
    EXPECT_TRUE(heard().empty());
}

// --- along a line --------------------------------------------------------------------------------

TEST_F(ToolFeedbackTest, TheScissorsSnipEveryFourteenStepsThatTurnThem) {
    open("CuttingScene", 1, 2);
    // The blade on the left cut, as the scissor rule leaves it (the frame benchmark does the same).
    engine::GameObject& blade = at("ScissorPart2");
    unlock(blade);
    show(blade);
    show(at("ScissorPart1"));
    game().world().input().push_pointer(
        {engine::PointerInput::Kind::Down, game().world().world_to_screen(blade.rect().world_position().xy())});
    game().frames(1);
    heard();
    int turned = 0;
    for (int i = 1; i <= 60; ++i) {
        const float before = blade.rect().local_rotation().z;
        game().world().input().push_pointer(
            {engine::PointerInput::Kind::Move, game().world().world_to_screen({i * 6.0f, 100})});
        game().frames(1);
        turned += blade.rect().local_rotation().z != before;
    }
    ASSERT_GE(turned, 42);
    EXPECT_EQ(heard(), std::vector<std::string>(static_cast<std::size_t>(turned / 14), "scissor-cut.ogg"));
    game().world().input().push_pointer({engine::PointerInput::Kind::Up, game().world().world_to_screen({360, 100})});
    game().frames(1);
}

}  // namespace

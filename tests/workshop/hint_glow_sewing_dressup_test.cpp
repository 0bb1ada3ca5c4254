// The Sewing and Dress-up zones read like those of the first two stages: the zone the hint points
// to glows. In Sewing the hand hint (in a layer mirrored upside down) shows the way from each tray
// to the machine, then the reel's to the cloth under the needle; in Dress-up, while an item is
// carried, the zone its kind goes to glows under the hint arrow, and the glow goes with the arrow.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"
#include "workshop/tools/HintGlow.hpp"

namespace {

TEST(DressupHintGlow, TheZoneOfTheKindCarriedGlowsUntilTheFingerLifts) {
    struct Kind {
        const char* open;  // its bar
        const char* table;
        const char* zone;
    };
    const Kind kinds[] = {
        {"", "SandlesTable3", "SandleColl"},
        {"tap ButtonsThumbnail", "ButtonsTable3", "ButtonsColl"},
        {"tap ClipThumbnail", "ClipsTable3", "ClipsColl"},
        {"tap HandBagThumbnail", "BagsTable3", "HandColl"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.table);
        GameWorld game;
        StaticVariables::CharacterSelected = 2;
        StaticVariables::LevelSelect = 4;
        ASSERT_TRUE(game.load("DressupScene"));
        game.frames(1);
        if (*k.open) ASSERT_EQ(game.run(k.open).status, 0);
        const HintGlow* glow = game.world().find_object_of_type<HintGlow>();
        ASSERT_NE(glow, nullptr);
        const auto* halo = glow->game_object().get_component<engine::Image>();
        EXPECT_FALSE(halo->enabled());
        // The finger takes the item and holds it a little above its slot, clear of every zone.
        ASSERT_EQ(game.run("press " + std::string(k.table)).status, 0);
        const engine::Vec2 at = game.world().find(k.table)->rect().world_position().xy();
        for (int i = 1; i <= 3; ++i) {
            game.world().input().push_pointer(
                {engine::PointerInput::Kind::Move,
                 game.world().world_to_screen({at.x, at.y + 12.0f * static_cast<float>(i)})});
            game.frames(1);
        }
        ASSERT_NE(glow->lit(), nullptr);
        EXPECT_EQ(glow->lit()->name(), k.zone);
        EXPECT_TRUE(halo->enabled());
        ASSERT_EQ(game.run("release\nframes 1").status, 0);
        EXPECT_FALSE(halo->enabled());
    }
}

// The Sewing stage for the first girl, two frames in, and its halo.
class SewingHintGlow : public ::testing::Test {
protected:
    void SetUp() override {
        StaticVariables::CharacterSelected = 1;
        StaticVariables::LevelSelect = 3;
        ASSERT_TRUE(game.load("SewingScene"));
        game.frames(2);
        glow = game.world().find_object_of_type<HintGlow>();
        ASSERT_NE(glow, nullptr);
    }

    GameWorld game;
    const HintGlow* glow = nullptr;
};

TEST_F(SewingHintGlow, EachTraysZoneGlowsWhereTheHandShowsTheWay) {
    const auto lit = [&] { return glow->lit() ? glow->lit()->name() : std::string("nothing"); };
    EXPECT_EQ(lit(), "SewingCollider");  // the machine tray's way
    ASSERT_EQ(game.run("drag SewingTrayMachine SewingCollider\nwait 0.5").status, 0);
    EXPECT_EQ(lit(), "SewingCollider");  // the cloth tray's way
    ASSERT_EQ(game.run("drag ClothTrayPiece SewingCollider\nwait 0.5").status, 0);
    EXPECT_EQ(lit(), "SewingMachineCloth");  // the reel's way
    ASSERT_EQ(game.run("drag ReelTray SewingMachineCloth\nframes 2").status, 0);
    EXPECT_EQ(lit(), "nothing");
    EXPECT_FALSE(glow->game_object().get_component<engine::Image>()->enabled());
}

// The halo is the largest thing that moves while the stage waits: it breathes in steps, 10 a
// second, not at every frame, and still grows and shrinks by its whole breath.
TEST_F(SewingHintGlow, TheHaloBreathesInStepsNotAtEveryFrame) {
    const auto size = [&] { return glow->game_object().rect().local_scale().x; };
    int changes = 0;
    float smallest = size();
    float largest = size();
    for (int frame = 0; frame < 2 * GameWorld::k_fps; ++frame) {  // two seconds
        const float before = size();
        game.frames(1);
        if (size() != before) ++changes;
        smallest = std::min(smallest, size());
        largest = std::max(largest, size());
    }
    EXPECT_LE(changes, 21);  // 10 steps a second, and one where the count starts
    EXPECT_GE(changes, 17);
    EXPECT_GT(largest - smallest, 0.1f);  // 1 +- 0.06, seen at its steps
}

}  // namespace

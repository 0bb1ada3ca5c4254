// The Dress-up stage on the real scene: all twenty item rules, the scene's starting layout against
// the tool tables, and the girl's picture with the bag.
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"
#include "workshop/stages/Stages.hpp"

namespace {

struct Kind {
    const char* table;      // the tables' names without their number
    const char* zone;       // the drop target on the girl
    const char* thumbnail;  // opens the kind's bar
    const char* worn;       // the object on the girl
    const char* sprites;    // the worn pictures without their number
    bool* flag;
};

const Kind k_kinds[] = {
    {"SandlesTable", "SandleColl", "SandleThumbnail", "Sandle", "Stage-4/Sandles/", &StaticVariables::SandlesPick},
    {"ButtonsTable", "ButtonsColl", "ButtonsThumbnail", "Button", "Stage-4/BUttons/", &StaticVariables::ButtonsPick},
    {"ClipsTable", "ClipsColl", "ClipThumbnail", "Clips", "Stage-4/Clips/", &StaticVariables::ClipsPick},
    {"BagsTable", "HandColl", "HandBagThumbnail", "Bags", "Stage-4/Bags/", &StaticVariables::HandBagPick},
};

class Dressup : public ::testing::Test {
protected:
    void open(int girl) {
        StaticVariables::CharacterSelected = girl;
        StaticVariables::LevelSelect = 4;
        ASSERT_TRUE(game.load("DressupScene"));
        game.frames(1);
    }
    engine::GameObject& at(const std::string& path) { return game.at(path); }
    engine::Image& image_of(const std::string& path) { return *at(path).get_component<engine::Image>(); }
    void play(const std::string& lines) {
        const auto r = game.run(lines);
        ASSERT_EQ(r.status, 0) << r.message;
    }

    GameWorld game;
};

// Every table, dropped on its zone: its picture on the girl, its kind's flag, the table locked on
// its slot (its home in the tool table) and free again 0.4 s after the drop.
TEST_F(Dressup, EachOfTheTwentyTablesPutsItsOwnItemOnHerAndGoesBackToItsSlot) {
    open(2);
    play("tap SandleThumbnail");  // the sandals' bar is open at the start: now all four are closed
    for (const Kind& kind : k_kinds) {
        play(std::string("tap ") + kind.thumbnail);
        for (int k = 1; k <= 5; ++k) {
            const std::string table = kind.table + std::to_string(k);
            SCOPED_TRACE(table);
            const ToolTable* row = findToolTable(table);
            ASSERT_TRUE(row && row->home);
            play("drag " + table + " " + kind.zone + " 3");  // the zone is reached on the first move
            EXPECT_TRUE(*kind.flag);
            EXPECT_EQ(image_of(kind.worn).sprite, kind.sprites + std::to_string(k));
            EXPECT_TRUE(image_of(kind.worn).enabled());
            EXPECT_EQ(at(table).rect().anchored_position(), *row->home);
            EXPECT_EQ(at(table).tag(), "NotMove");
            game.frames(18);  // 0.35 s after the drop
            EXPECT_EQ(at(table).tag(), "NotMove");
            game.frames(6);  // 0.45 s
            EXPECT_EQ(at(table).tag(), "Untagged");
            if (std::string_view(kind.worn) == "Bags") {
                EXPECT_EQ(at("Bags").rect().anchored_position(),
                          (k == 5 ? engine::Vec2{-75, -70} : engine::Vec2{-78, -87}));
            }
        }
    }
}

// The scene as the stage expects it: nothing worn, every table unlocked on the slot the code sends
// it back to, and no table at home touching a zone (a parked table would put its item on again,
// or another kind's table would lie on a zone it does not belong to).
TEST_F(Dressup, EveryTableStartsUnlockedOnItsHomeAndClearOfEveryZone) {
    open(1);
    for (const char* worn : {"Sandle", "Button", "Clips", "Bags"}) EXPECT_FALSE(image_of(worn).enabled()) << worn;
    const auto box = [&](engine::GameObject& o) {
        const auto* area = o.get_component<engine::BoxTrigger2D>();
        const engine::Vec3 p = o.rect().world_position();
        return std::pair{engine::Vec2{p.x + area->offset.x, p.y + area->offset.y}, area->size};
    };
    const auto overlap = [](std::pair<engine::Vec2, engine::Vec2> a, std::pair<engine::Vec2, engine::Vec2> b) {
        return std::abs(a.first.x - b.first.x) * 2 < a.second.x + b.second.x &&
               std::abs(a.first.y - b.first.y) * 2 < a.second.y + b.second.y;
    };
    for (const Kind& kind : k_kinds) {
        for (int k = 1; k <= 5; ++k) {
            const std::string table = kind.table + std::to_string(k);
            SCOPED_TRACE(table);
            engine::GameObject& t = at(table);
            EXPECT_EQ(t.tag(), "Untagged");
            EXPECT_EQ(t.rect().anchored_position(), *findToolTable(table)->home);
            ASSERT_NE(t.get_component<engine::BoxTrigger2D>(), nullptr);
            for (const Kind& other : k_kinds) EXPECT_FALSE(overlap(box(t), box(at(other.zone)))) << other.zone;
        }
    }
}

// Once a bag is chosen the girl holds it, and the switch, checked every frame, leaves the picture
// it has set alone: the same string, never written again.
TEST_F(Dressup, TheGirlHoldsHerBagFromTheFrameAfterItIsChosen) {
    open(3);
    play("tap HandBagThumbnail\ndrag BagsTable2 HandColl");
    engine::Image& girl = image_of("Character3");
    ASSERT_EQ(girl.sprite, "Stage-4/Character/G-3/1");
    const char* const text = girl.sprite.data();
    for (int frame = 0; frame < 30; ++frame) {
        game.frames(1);
        ASSERT_EQ(girl.sprite.data(), text) << "written again on frame " << frame;
    }
    EXPECT_EQ(girl.sprite, "Stage-4/Character/G-3/1");
    // Something else changing her picture meanwhile is undone on the next frame.
    girl.sprite = "Stage-4/Character/G-3";
    game.frames(1);
    EXPECT_EQ(girl.sprite, "Stage-4/Character/G-3/1");
}

}  // namespace

// The Sewing trays and the Dress-up bars as a child's fingers meet them: no two touch areas of a
// shelf overlap, so a finger never takes the neighbour of what it meant, and none reaches the
// screen's edge. The places are the rules' homes; only the touch areas are sized to keep apart.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "support/game_world.hpp"

namespace {

struct Box {
    float left, right, bottom, top;
};

Box touch_area(const engine::GameObject& o) {
    const engine::Vec2 at = o.rect().world_position().xy();
    const engine::Vec2 half = o.rect().size * o.rect().world_scale() * 0.5f;
    return {at.x - half.x, at.x + half.x, at.y - half.y, at.y + half.y};
}

struct Shelf {
    const char* scene;
    const char* open;  // what brings the shelf on the screen
    std::vector<std::string> tables;
};

TEST(Shelves, NoTwoTouchAreasOfAShelfOverlapAndNoneTouchesTheEdge) {
    const auto row = [](const char* kind) {
        std::vector<std::string> names;
        for (int i = 1; i <= 5; ++i) names.push_back(std::string(kind) + "Table" + std::to_string(i));
        return names;
    };
    const Shelf shelves[] = {
        {"SewingScene", "", {"SewingTrayMachine", "ClothTrayPiece", "ReelTray"}},
        {"DressupScene", "", row("Sandles")},
        {"DressupScene", "tap ButtonsThumbnail", row("Buttons")},
        {"DressupScene", "tap ClipThumbnail", row("Clips")},
        {"DressupScene", "tap HandBagThumbnail", row("Bags")},
    };
    constexpr float k_margin = 8.0f;  // canvas units kept clear of the edge
    for (const Shelf& shelf : shelves) {
        SCOPED_TRACE(std::string(shelf.scene) + " " + shelf.tables.front());
        GameWorld game;
        StaticVariables::CharacterSelected = 1;
        StaticVariables::LevelSelect = shelf.scene == std::string("SewingScene") ? 3 : 4;
        ASSERT_TRUE(game.load(shelf.scene));
        game.frames(1);
        if (*shelf.open) {
            ASSERT_EQ(game.run(shelf.open).status, 0);
        }
        std::vector<Box> boxes;
        for (const std::string& name : shelf.tables) {
            const engine::GameObject* table = game.world().find(name);
            ASSERT_NE(table, nullptr) << name << " is not on the screen";
            boxes.push_back(touch_area(*table));
            const Box& b = boxes.back();
            EXPECT_GT(b.left, -360 + k_margin) << name;
            EXPECT_LT(b.right, 360 - k_margin) << name;
            EXPECT_GT(b.bottom, -640 + k_margin) << name;
            EXPECT_LT(b.top, 640 - k_margin) << name;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                                   boxes[i].top <= boxes[j].bottom || boxes[j].top <= boxes[i].bottom;
                EXPECT_TRUE(apart) << shelf.tables[i] << " and " << shelf.tables[j];
            }
    }
}

}  // namespace

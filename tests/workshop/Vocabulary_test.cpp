// The workshop's words and their one contract: a word that needs a piece an object lacks throws,
// and either handler then ends at that step with one log line, the earlier steps kept.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "support/game_world.hpp"
#include "workshop/Vocabulary.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

TEST(Vocabulary, LockAndUnlockAreTheTagsEveryHandlerReads) {
    GameWorld game;
    engine::GameObject& table = game.world().create_object("Table");
    EXPECT_FALSE(is_locked(table));
    lock(table);
    EXPECT_EQ(table.tag(), "NotMove");
    EXPECT_TRUE(is_locked(table));
    unlock(table);
    EXPECT_EQ(table.tag(), "Untagged");
    EXPECT_FALSE(is_locked(table));
}

TEST(Vocabulary, ShowHideAndTweensActOnTheObjectsOwnPieces) {
    GameWorld game;
    engine::GameObject& arrow = game.world().create_object("Arrow");
    auto& picture = arrow.add_component<engine::Image>();
    auto& tween = arrow.add_component<engine::TweenPosition>();
    hide(arrow);
    EXPECT_FALSE(picture.enabled());
    show(arrow);
    EXPECT_TRUE(picture.enabled());
    set_tween(arrow, {1, 2}, {3, 4});
    EXPECT_EQ(tween.from, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(tween.to, (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(&position_tween(arrow), &tween);
    place(arrow, {{10, 20}, 234});
    EXPECT_EQ(arrow.rect().anchored_position(), (engine::Vec2{10, 20}));
    EXPECT_FLOAT_EQ(arrow.rect().local_rotation().z, 234.0f);
    set_sprite(arrow, "Stage-2/1");
    EXPECT_EQ(picture.sprite, "Stage-2/1");
}

TEST(Vocabulary, AWordWhosePieceIsMissingThrowsNamingTheObject) {
    struct Case {
        const char* word;
        std::function<void(engine::GameObject&)> say;
        const char* message;
    };
    const Case cases[] = {
        {"show", [](engine::GameObject& o) { show(o); }, "'Bare' has no image"},
        {"hide", [](engine::GameObject& o) { hide(o); }, "'Bare' has no image"},
        {"image", [](engine::GameObject& o) { image(o); }, "'Bare' has no image"},
        {"set_sprite", [](engine::GameObject& o) { set_sprite(o, "x"); }, "'Bare' has no image"},
        {"position_tween", [](engine::GameObject& o) { position_tween(o); }, "'Bare' has no position tween"},
        {"set_tween", [](engine::GameObject& o) { set_tween(o, {}, {}); }, "'Bare' has no position tween"},
        {"child", [](engine::GameObject& o) { child(o, 0); }, "'Bare' has no child 0"},
    };
    GameWorld game;
    engine::GameObject& bare = game.world().create_object("Bare");
    for (const Case& c : cases) {
        try {
            c.say(bare);
            ADD_FAILURE() << c.word << " did not throw";
        } catch (const engine::ObjectNotFound& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.word;
        }
    }
}

// The Cutting scene with the pin box unlocked, as after the last chalk line.
class MissingImage : public ::testing::Test {
protected:
    MissingImage() {
        EXPECT_TRUE(game.load("CuttingScene"));
        game.frames(1);
        at("PinBoxTable").set_tag("Untagged");
    }
    engine::GameObject& at(const char* name) { return *game.world().find_any(name); }
    void remove_image(const char* name) {
        game.world().destroy(at(name).get_component<engine::Image>());
        game.frames(1);
    }
    GameWorld game;
};

TEST_F(MissingImage, EndsTouchToolsBeginDragAtThatStep) {
    remove_image("Pin");
    // A short drag along the shelf, away from every pin spot.
    const engine::Vec3 box = at("PinBoxTable").rect().world_position();
    ASSERT_EQ(game.run("drag PinBoxTable " + std::to_string(box.x + 40) + "," + std::to_string(box.y)).status, 0);
    EXPECT_TRUE(game.log().contains("'Pin' has no image"));
    // Showing the pin came before the arrows: the hint arrow was never shown.
    EXPECT_FALSE(at("Arrow").get_component<engine::Image>()->enabled());
}

TEST_F(MissingImage, EndsADropRuleAtThatStepWithTheEarlierStepsKept) {
    remove_image("Pin1");
    ASSERT_EQ(game.run("drag PinBoxTable Pin1Collide1").status, 0);
    EXPECT_TRUE(game.log().contains("'Pin1' has no image"));
    EXPECT_EQ(at("PinBoxTable").tag(), "NotMove");                                 // the step before
    EXPECT_NE(at("Pin1Collide1").get_component<engine::BoxTrigger2D>(), nullptr);  // not retired: after it
    game.frames(60);
    EXPECT_EQ(at("PinBoxTable").tag(), "NotMove");  // and its routine never started
}

}  // namespace

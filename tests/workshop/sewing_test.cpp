// The stitching screen of the real Sewing scene: the cloth's rise and steering, the stitch dots
// and their ray, the needle's contacts with the path's borders, and the retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MyAdsController.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/storage/prefs.hpp"
#include "support/game_world.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/drops/ClothSewing.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

constexpr float k_rise = 2.35f;

class Sewing : public ::testing::Test {
protected:
    Sewing() {
        StaticVariables::CharacterSelected = 2;
        StaticVariables::LevelSelect = 3;
        EXPECT_TRUE(game.load("SewingScene"));
        game.frames(1);
    }
    engine::GameObject& at(const std::string& name) { return *game.world().find_any(name); }
    // The stitching screen as the reel opens it; its first frame of sewing runs at once.
    void open_screen() {
        at("SewingScreen").set_active(true);
        game.frames(1);
    }
    engine::RectTransform& cloth() { return at("DressSewing").rect(); }
    std::vector<engine::GameObject*> dots() { return at("DOT_prefab").children(); }
    // The needle meets nothing: its trigger area is off (the rise and the dots alone).
    void needle_feels_nothing() { at("Sew").get_component<engine::BoxTrigger2D>()->set_enabled(false); }
    bool interactable(const char* button) { return at(button).get_component<engine::Button>()->interactable; }
    int recorded(const char* channel, const std::string& entry) {
        int n = 0;
        if (const auto* list = game.world().recorder().channel(channel))
            for (const auto& e : *list) n += e == entry;
        return n;
    }

    GameWorld game;
};

TEST_F(Sewing, EachPressMovesTheClothFiveUnitsAndTurnsItOneDegree) {
    open_screen();
    struct Presses {
        int right, left;
        float x, angle;
    };
    for (const Presses& p : {Presses{10, 0, 108, 10}, Presses{0, 10, 58, 0}, Presses{0, 3, 43, -3}}) {
        ClothMove& move = *at("DressSewing").get_component<ClothMove>();
        for (int i = 0; i < p.right; ++i) move.RightButton();
        for (int i = 0; i < p.left; ++i) move.LeftButton();
        EXPECT_FLOAT_EQ(cloth().local_position().x, p.x);
        EXPECT_FLOAT_EQ(cloth().local_rotation().z, p.angle);
        // A press keeps the height the cloth has risen to.
        EXPECT_FLOAT_EQ(cloth().local_position().y, ClothMove::tempY - 411.0f);
    }
}

TEST_F(Sewing, WithoutPressesTheClothRisesEachFrameAndIsDoneAtTheFirstFrameAtOrAbove470) {
    needle_feels_nothing();
    open_screen();
    EXPECT_FLOAT_EQ(cloth().local_position().y, -411.0f + k_rise);
    game.frames(373);  // 374 frames: y 467.9
    EXPECT_FALSE(StaticVariables::SewingDone);
    EXPECT_TRUE(at("DressSewing").get_component<engine::AudioSource>()->is_playing());
    game.frames(1);
    EXPECT_NEAR(cloth().local_position().y, -411.0f + 375 * k_rise, 0.01f);
    EXPECT_TRUE(StaticVariables::SewingDone);
    EXPECT_TRUE(StaticVariables::isDoneLevel3);
    EXPECT_FALSE(StaticVariables::SewingFail);
    EXPECT_EQ(game.prefs().get_int("isComplet_32"), 1);
    EXPECT_FALSE(at("DressSewing").get_component<engine::AudioSource>()->is_playing());
    EXPECT_FALSE(at("DressSewing").get_component<ClothMove>()->enabled());
    EXPECT_FALSE(at("SewOBject").get_component<ClothSewing>()->enabled());
    EXPECT_FALSE(at("Sew").get_component<engine::TweenPosition>()->enabled());
    EXPECT_TRUE(at("Congratulation").get_component<engine::Image>()->enabled());
    EXPECT_FALSE(interactable("LeftButton"));
    EXPECT_FALSE(interactable("RightButton"));
}

TEST_F(Sewing, AFrozenGameHoldsTheClothAndItsDotsUntilItRunsAgain) {
    open_screen();
    game.frames(40);
    const float y = cloth().local_position().y;
    const std::size_t made = dots().size();
    game.world().set_time_scale(0.0f);  // as the pause popup does
    game.frames(400);                   // longer than a whole seam
    EXPECT_FLOAT_EQ(cloth().local_position().y, y);
    EXPECT_EQ(dots().size(), made);
    EXPECT_FALSE(StaticVariables::SewingDone);
    game.world().set_time_scale(1.0f);
    game.frames(1);
    EXPECT_FLOAT_EQ(cloth().local_position().y, y + k_rise);
}

TEST_F(Sewing, DotsComeAtTheNeedleEveryFourTenthsOfASecondOnlyWhileTheRayMeetsTheCloth) {
    needle_feels_nothing();
    open_screen();
    // The first spawn is due at once, but the cloth's upper edge is still below the needle.
    EXPECT_TRUE(dots().empty());
    game.frames(24);  // 0.4 s: the edge has passed the needle
    ASSERT_EQ(dots().size(), 1u);
    const engine::Vec3 first = dots()[0]->rect().world_position();
    EXPECT_NEAR(first.x, 0.0f, 0.01f);
    EXPECT_NEAR(first.y, 0.0f, 0.01f);
    EXPECT_EQ(dots()[0]->name(), "StitchDot");
    game.frames(23);
    EXPECT_EQ(dots().size(), 1u);
    game.frames(2);
    ASSERT_EQ(dots().size(), 2u);
    // Each dot stays on the cloth where it was made: the trail rises with it.
    EXPECT_NEAR(dots()[0]->rect().world_position().y - dots()[1]->rect().world_position().y, 24 * k_rise, 3 * k_rise);

    // Without the collider under the cloth the ray meets nothing: no dot, however long.
    at("ClothBody").get_component<engine::BoxCollider>()->set_enabled(false);
    game.frames(120);
    EXPECT_EQ(dots().size(), 2u);
    at("ClothBody").get_component<engine::BoxCollider>()->set_enabled(true);
    game.frames(25);
    EXPECT_EQ(dots().size(), 3u);
}

TEST_F(Sewing, AFullSeamLeavesAFewDozenDotsAtMostAndNoneAfterIt) {
    needle_feels_nothing();
    open_screen();
    game.frames(374);
    ASSERT_TRUE(StaticVariables::SewingDone);
    const std::size_t seam = dots().size();
    // 375 frames at 60 fps are 6.25 s: a spawn every 0.4 s, the first before the cloth arrived.
    EXPECT_GE(seam, 14u);
    EXPECT_LE(seam, 16u);
    game.frames(300);
    EXPECT_EQ(dots().size(), seam);
}

TEST_F(Sewing, TheNeedleOnABorderStopsTheAttemptAndReportsOneFailureEvenOnTwoBorders) {
    // The ad wrapper of the start-up scene, as in a real run, with ads on.
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);
    game.prefs().set_int("ShowAds", 0);
    ASSERT_TRUE(game.load("SewingScene"));
    game.frames(1);
    open_screen();
    // Two stretches of the left border onto the needle at once.
    const engine::Vec2 needle_on_cloth = cloth().world_point_to_local({0, 5});
    for (const char* line : {"LineL5", "LineL6"}) at(line).rect().set_anchored_position(needle_on_cloth);
    game.frames(2);
    EXPECT_TRUE(StaticVariables::SewingFail);
    EXPECT_EQ(recorded("analytics", "Failed=Level3"), 1);
    EXPECT_EQ(recorded("ads", "ON_FAIL Thread_ShowInterstitial"), 1);
    EXPECT_TRUE(at("RetryButton").get_component<engine::Image>()->enabled());
    EXPECT_FALSE(interactable("LeftButton"));
    EXPECT_FALSE(at("DressSewing").get_component<engine::AudioSource>()->is_playing());
    // Everything stands still.
    const float y = cloth().local_position().y;
    const std::size_t made = dots().size();
    game.frames(60);
    EXPECT_FLOAT_EQ(cloth().local_position().y, y);
    EXPECT_EQ(dots().size(), made);
    EXPECT_FALSE(StaticVariables::SewingDone);
}

TEST_F(Sewing, ANeedleContactWithAnythingButABorderIsOnlyLogged) {
    open_screen();
    engine::GameObject& pin = game.world().create_object("Pin", &at("SewingScreen"));
    pin.add_component<engine::BoxTrigger2D>().size = {40, 40};
    game.frames(2);
    EXPECT_TRUE(game.log().contains("Collision ::"));
    EXPECT_FALSE(StaticVariables::SewingFail);
    EXPECT_TRUE(at("DressSewing").get_component<ClothMove>()->enabled());
    EXPECT_FALSE(at("RetryButton").get_component<engine::Image>()->enabled());
}

TEST_F(Sewing, RetryStartsAgainFromTheClothsStartWithoutDotsAndKeepsTheFailure) {
    open_screen();
    game.frames(250);  // no press: the road has bent away
    ASSERT_TRUE(StaticVariables::SewingFail);
    ASSERT_FALSE(dots().empty());
    ClothSewing& spawner = *at("SewOBject").get_component<ClothSewing>();
    spawner.rayCastValue = 7.0f;
    const std::vector<engine::GameObject*> before = dots();

    TouchTools& tools = *game.world().find_object_of_type<TouchTools>();
    tools.RetryButton(&at("RetryButton"));
    EXPECT_FALSE(at("RetryButton").get_component<engine::Image>()->enabled());
    EXPECT_EQ(cloth().local_position(), (engine::Vec3{58, -411, 0}));
    EXPECT_EQ(cloth().local_rotation(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(ClothMove::tempX, 0.0f);
    EXPECT_EQ(ClothMove::tempY, 0.0f);
    EXPECT_EQ(ClothMove::RotateValue, 0.0f);
    EXPECT_TRUE(at("DressSewing").get_component<ClothMove>()->enabled());
    EXPECT_TRUE(spawner.enabled());
    EXPECT_TRUE(at("Sew").get_component<engine::TweenPosition>()->enabled());
    EXPECT_TRUE(at("DressSewing").get_component<engine::AudioSource>()->is_playing());
    EXPECT_TRUE(interactable("LeftButton"));
    EXPECT_TRUE(interactable("RightButton"));
    EXPECT_EQ(spawner.rayCastValue, 0.0f);
    EXPECT_EQ(spawner.changeValue, 0.0f);
    EXPECT_EQ(spawner.nextSpawn, 0.0f);
    EXPECT_TRUE(StaticVariables::SewingFail);
    // The dots go at the end of the frame; the list keeps what was removed.
    ASSERT_EQ(tools.dot_obj.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(tools.dot_obj[i].get(), before[i]);
    game.frames(1);
    EXPECT_TRUE(dots().empty());
    for (const auto& dot : tools.dot_obj) EXPECT_FALSE(dot);
    EXPECT_EQ(at("DressSewing").children().size(), 3u);  // 3 children: none of them goes
    EXPECT_NEAR(cloth().local_position().y, -411.0f + k_rise, 0.01f);
}

TEST_F(Sewing, RetryRemovesTheClothsChildrenFromTheThirdToTheOneBeforeTheLast) {
    open_screen();
    engine::GameObject& dress = at("DressSewing");
    // Three more between the cloth body and the dots: children 2, 3, 4 of six.
    std::vector<engine::GameObject*> extra;
    for (int i = 0; i < 3; ++i) {
        extra.push_back(&game.world().create_object("Patch" + std::to_string(i), &dress));
        extra.back()->set_sibling_index(2 + i);
    }
    game.world().find_object_of_type<TouchTools>()->RetryButton(&at("RetryButton"));
    EXPECT_TRUE(game.log().contains("No of Childs6"));
    game.frames(1);
    ASSERT_EQ(dress.children().size(), 3u);
    EXPECT_EQ(dress.child(0)->name(), "Path");
    EXPECT_EQ(dress.child(1)->name(), "ClothBody");
    EXPECT_EQ(dress.child(2)->name(), "DOT_prefab");
}

TEST_F(Sewing, ASecondVisitOfTheStitchingScreenStartsWithZeroOffsets) {
    open_screen();
    ClothMove& first = *at("DressSewing").get_component<ClothMove>();
    for (int i = 0; i < 4; ++i) first.RightButton();
    game.frames(30);
    ASSERT_EQ(ClothMove::RotateValue, 4.0f);
    StaticVariables::CharacterSelected = 3;
    ASSERT_TRUE(game.load("SewingScene"));
    game.frames(1);
    open_screen();
    EXPECT_EQ(ClothMove::tempX, 0.0f);
    EXPECT_EQ(ClothMove::RotateValue, 0.0f);
    EXPECT_FLOAT_EQ(ClothMove::tempY, k_rise);
    EXPECT_FLOAT_EQ(cloth().local_position().x, 58.0f);
    EXPECT_FLOAT_EQ(cloth().local_position().y, -411.0f + k_rise);
    EXPECT_EQ(cloth().local_rotation().z, 0.0f);
}

}  // namespace

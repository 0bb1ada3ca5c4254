// Every screen as a child's fingers and eyes meet it, with the main menu's test banner up: no
// button, touch area or coin count lies under the banner's strip, and none touches or crosses the
// screen's edge. The banner comes from a real run (start-up, consent answered, the main menu's
// request filled), and stays while the screens are loaded one after another, as in play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_world.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/objects/game_object.hpp"

namespace {

struct Box {
    float left, right, bottom, top;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box box_of(const engine::GameObject& o) {
    const engine::Vec2 at = o.rect().world_position().xy();
    const engine::Vec2 half = o.rect().size * o.rect().world_scale() * 0.5f;
    const engine::Vec2 pivot_shift = (engine::Vec2{0.5f, 0.5f} - o.rect().pivot) * half * 2.0f;
    return {at.x + pivot_shift.x - half.x, at.x + pivot_shift.x + half.x, at.y + pivot_shift.y - half.y,
            at.y + pivot_shift.y + half.y};
}

// What a child taps: a button, or a picture that takes touches, of less than the whole canvas
// (dims and backgrounds take every touch on purpose). Pictures of a 3D world are left out: they
// are drawn through a camera, and only the screen-space layers hold controls there.
void tap_targets(const engine::GameObject& o, bool in_world, std::vector<const engine::GameObject*>& out) {
    if (!o.active_self()) return;
    const bool world = in_world && !o.screen_space;
    if (!world && o.rect().size.x < 700.0f && o.rect().world_scale().x > 0.01f) {
        const auto* image = o.get_component<engine::Image>();
        const bool touchable = image && image->enabled() && image->raycast_target;
        if (o.get_component<engine::Button>() || touchable) out.push_back(&o);
    }
    for (const engine::GameObject* c : o.children()) tap_targets(*c, world, out);
}

struct Screen {
    const char* scene;
    int level;                          // LevelSelect for a stage, else 0
    std::vector<std::string> counters;  // coin and score counts, which must stay in sight
    const char* then = "";              // a script run before looking (opens a panel)
    bool camera = false;                // a 3D world under its screen-space layers
    // The girls to choose from are touched anywhere in their whole figures' rects, which are
    // wider than the girls drawn in them and meet at the sides; the drawn girls stand inside.
    bool wide_figures = false;
};

constexpr Box k_canvas{-360.0f, 360.0f, -640.0f, 640.0f};

TEST(ScreenLayout, NothingAChildNeedsLiesUnderTheBannerOrAtTheEdge) {
    ads_test::AdsWorld ads;
    ads.start_services();
    ASSERT_TRUE(ads.game().load("MainMenu"));
    ads.seconds(1.0);
    const engine::GameObject* banner = ads.world().find("TestAdBanner");
    ASSERT_TRUE(banner && banner->active_in_hierarchy()) << "the main menu's banner is not up";
    const Box strip = box_of(*banner);

    const Screen screens[] = {
        {"MainMenu", 0, {}},
        {"CharacterSelection", 0, {"Canvas/CoinsPanel"}, "", false, true},
        {"LevelSelection", 0, {"Canvas/CoinsPanel"}, "wait 1.5"},
        {"PreparationScene", 1, {}},
        {"PreparationScene",
         1,
         {"TotalTopPill"},
         "set var SizeMeasure true\nwait 1.5\ntap DoneButton\nwait 2\nad-close"},
        {"CuttingScene", 2, {}},
        {"SewingScene", 3, {"TotalTopPill"}, "set var ReelMove true\nwait 1.5\ntap DoneButton\nwait 2\nad-close"},
        {"DressupScene", 4, {"TotalTopPill"}, "set var SandlesPick true\nwait 1.5\ntap DoneButton\nwait 2\nad-close"},
        {"MiniGameSelectionScene", 0, {}},
        {"Jumpgame", 0, {"ScorePill"}, "", true},
        {"Breakout", 0, {"ScorePill"}, "", true},
    };
    constexpr float k_margin = 8.0f;  // canvas units kept clear of every edge
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::string(screen.scene) + " " + screen.then);
        StaticVariables::CharacterSelected = 1;
        StaticVariables::LevelSelect = screen.level ? screen.level : 1;
        ASSERT_TRUE(ads.game().load(screen.scene));
        ads.seconds(0.7);  // the main menu asks for a new banner, which takes its latency
        if (*screen.then) {
            ASSERT_EQ(ads.game().run(screen.then).message, "");
        }
        ASSERT_TRUE(banner->active_in_hierarchy()) << "the banner went away";
        ASSERT_EQ(ads.full_screen_label(), "");

        std::vector<const engine::GameObject*> looked_at;
        for (const engine::GameObject* root : ads.world().roots())
            if (root != banner && root->name() != "TestAdOverlay") tap_targets(*root, screen.camera, looked_at);
        for (const std::string& name : screen.counters) looked_at.push_back(&ads.game().at(name));
        ASSERT_FALSE(looked_at.empty());
        for (const engine::GameObject* o : looked_at) {
            const Box b = box_of(*o);
            if (!b.overlaps(k_canvas)) continue;  // waits off the screen (the cloth rolls before they slide in)
            if (screen.wide_figures && o->name().starts_with("Character")) continue;
            EXPECT_FALSE(b.overlaps(strip)) << o->name() << " lies under the banner";
            EXPECT_GT(b.left, -360 + k_margin) << o->name();
            EXPECT_LT(b.right, 360 - k_margin) << o->name();
            EXPECT_GT(b.bottom, -640 + k_margin) << o->name();
            EXPECT_LT(b.top, 640 - k_margin) << o->name();
        }
    }
}

}  // namespace

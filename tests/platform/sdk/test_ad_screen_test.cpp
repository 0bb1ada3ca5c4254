// The test ads on the screen: over everything, also in a scene with a camera of its own (the
// jumping game) and over the immediate-mode GUI, and closed by a tap as a child would close them.
#include <gtest/gtest.h>

#include "platform/components/behaviour.hpp"
#include "platform/gui/gui.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "support/game_world.hpp"

namespace {

// A screen that draws one GUI label every frame, as the brick game's end does.
class Labelled : public engine::Behaviour {
public:
    void on_gui(engine::Gui& gui) override { gui.label({0, 300}, {400, 100}, "Well done!"); }
};

TEST(TestAdScreen, AFullScreenAdIsOverTheSceneCameraAndTheGuiAndATapClosesIt) {
    GameWorld game(GameWorld::AdStart{engine::AdSimulation{}, true});
    ASSERT_TRUE(game.load("Jumpgame"));
    game.world().create_object("Labelled").add_component<Labelled>();
    game.frames(2);
    ASSERT_NE(game.backend().gui().find("Well done!"), nullptr);

    engine::NetworkASdk& sdk = game.world().services().get<engine::AdNetworks>().network_a();
    auto ad = sdk.create_interstitial("unit");
    int closed = 0;
    ad->on_closed.connect([&] { ++closed; });
    ad->load(engine::AdRequest{});
    game.frames(31);
    ASSERT_TRUE(ad->is_loaded());
    ad->show();
    game.frames(1);
    EXPECT_EQ(game.backend().gui().find("Well done!"), nullptr) << "nothing of the GUI over the ad";
    EXPECT_EQ(game.world().find("TestAdOverlay")->sort_order, engine::TestAdScreen::k_full_screen_sort_order);
    EXPECT_TRUE(game.world().find("TestAdOverlay")->screen_space);

    // The close button where it is drawn, on the canvas, whatever the game's camera looks at.
    ASSERT_EQ(game.run("ad-close").message, "");
    EXPECT_EQ(game.world().find("TestAdOverlay"), nullptr);
    game.frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(game.backend().gui().find("Well done!"), nullptr);
    EXPECT_EQ(game.run("ad-close").message, "test:1: ad-close: no full-screen ad is shown");
}

TEST(TestAdScreen, OneFullScreenAdAtATime) {
    GameWorld game(GameWorld::AdStart{engine::AdSimulation{}, true});
    engine::TestAdScreen& screen = game.world().services().get<engine::AdNetworks>().screen();
    int closed = 0;
    EXPECT_TRUE(screen.show_full_screen(engine::AdNetwork::B, engine::AdFormat::Rewarded, [&] { ++closed; }));
    EXPECT_FALSE(screen.show_full_screen(engine::AdNetwork::A, engine::AdFormat::Interstitial, [&] { closed += 10; }));
    screen.close_full_screen();
    screen.close_full_screen();
    EXPECT_EQ(closed, 1);
}

}  // namespace

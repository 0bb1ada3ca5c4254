// The main menu on its real scene: the blink, Play's two routines side by side (scissor sound,
// loading screen, the cutting animation), the cut line's per-frame fill, the pages it opens and
// the banner it asks for.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdNetworkID_Android.hpp"
#include "ads/PrivacyPolicy.hpp"
#include "menus/Exit.hpp"
#include "menus/MainMenuScript.hpp"
#include "menus/ParentalGate.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "support/game_world.hpp"
#include "support/gate_taps.hpp"

namespace {

class MainMenu : public ::testing::Test {
protected:
    MainMenu() {
        EXPECT_TRUE(game.load("MainMenu"));
        game.frames(1);
        menu = game.world().find_object_of_type<MainMenuScript>();
    }
    engine::GameObject& object(const char* name) { return *game.world().find_any(name); }
    engine::Image& image(const char* name) { return *object(name).get_component<engine::Image>(); }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    // Plays, then lets `frames` frames pass (the click lands in the first of them).
    void play_and_wait(int frames) {
        ASSERT_EQ(game.run("tap PlayButton").message, "");
        game.frames(frames);
    }

    GameWorld game;
    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenu, MarksTheMenuInTheSavedKeysAndBlinksEverySecond) {
    EXPECT_EQ(game.prefs().get_int("LevelSelectionButtonsAnim"), 1);
    engine::Image& eyes = image("MenuGirlEyes");
    EXPECT_FALSE(eyes.enabled());
    game.frames(59);
    EXPECT_FALSE(eyes.enabled());
    game.frames(1);
    EXPECT_TRUE(eyes.enabled());  // closed for one second
    game.frames(59);
    EXPECT_TRUE(eyes.enabled());
    game.frames(1);
    EXPECT_FALSE(eyes.enabled());  // open for the next
}

// The scissor clip loops on the sound player's own source for 2 s and stops when the loading
// screen shows; the scene changes 3.5 s after Play, and the back key is ignored all that time.
TEST_F(MainMenu, PlayLoopsTheScissorSoundThenShowsTheLoadingScreenThenLeaves) {
    game.backend().recording().clear();
    ASSERT_EQ(game.run("tap PlayButton\nexpect sound 0").message, "");
    EXPECT_TRUE(Exit::stopAtLoading);
    EXPECT_TRUE(active("ScissorCut"));
    const auto& played = game.backend().recording().requests();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().clip, "scissor-cut.ogg");
    EXPECT_TRUE(played.front().loop);
    EXPECT_FALSE(played.front().one_shot);
    const std::uint64_t voice = played.front().source;
    game.frames(119);
    EXPECT_TRUE(game.backend().audio().is_playing(voice));
    EXPECT_FALSE(active("Loading"));
    game.frames(1);  // 2 s
    EXPECT_FALSE(game.backend().audio().is_playing(voice));
    EXPECT_TRUE(active("Loading"));

    ASSERT_EQ(game.run("key back").message, "");  // one frame
    EXPECT_FALSE(active("ExitPopup"));
    game.frames(88);
    EXPECT_EQ(game.world().scene_name(), "MainMenu");
    game.frames(1);  // 3.5 s after Play, whatever the animation reached
    EXPECT_EQ(game.world().scene_name(), "CharacterSelection");
}

// The cutting animation: 0.4 s, the scissors' move to (-618, 72.9) in 0.5 s, 0.45 s after it
// began the Play button's fade, 0.22 s later the ribbon halves swing to +5 and -5 degrees with an
// elastic curve, and the cut line starts to fill by fillingSpeed every frame.
TEST_F(MainMenu, TheScissorsCrossTheButtonFadesTheRibbonOpensAndTheCutLineFillsPerFrame) {
    play_and_wait(23);
    EXPECT_FLOAT_EQ(object("Scissors").rect().anchored_position().x, 520.0f);
    game.frames(1);  // 0.4 s: on the way, one frame's worth of 0.5 s
    EXPECT_NEAR(object("Scissors").rect().anchored_position().x, 520.0f - 1138.0f / 30.0f, 0.01f);
    game.frames(30);  // 0.9 s: there
    EXPECT_NEAR(object("Scissors").rect().anchored_position().x, -618.0f, 0.01f);
    EXPECT_NEAR(object("Scissors").rect().anchored_position().y, 72.9f, 0.01f);
    EXPECT_LT(image("PlayButton").color.a, 1.0f);  // fading since 0.85 s
    EXPECT_FALSE(menu->isFill);
    game.frames(10);
    EXPECT_FALSE(menu->isFill);
    game.frames(1);  // 1.07 s
    EXPECT_TRUE(menu->isFill);
    const float f0 = image("CutLine").fill_amount();
    game.frames(1);
    EXPECT_NEAR(image("CutLine").fill_amount() - f0, menu->fillingSpeed, 1e-5f);  // per frame, not per second
    game.frames(30);                                                              // 0.5 s of swing
    EXPECT_NEAR(object("RibbonUpper").rect().local_rotation().z, 5.0f, 0.01f);
    EXPECT_NEAR(object("RibbonLower").rect().local_rotation().z, -5.0f, 0.01f);
    EXPECT_NEAR(image("PlayButton").color.a, 0.0f, 1e-4f);  // faded out by 1.15 s
    game.frames(3);
    EXPECT_FLOAT_EQ(image("CutLine").fill_amount(), 1.0f);
}

// Each page button asks the parental gate first; its handler runs once the right answer is tapped.
TEST_F(MainMenu, ThePagesOpenThroughTheUrlOpener) {
    // The sounds asked for by passing the gate for `button`: the click of each of its three keys,
    // then the handler's.
    const auto pass_gate = [this](const char* button) {
        EXPECT_EQ(game.run(std::string("tap ") + button).message, "");
        const ParentalGate* gate = game.world().find_object_of_type<ParentalGate>();
        EXPECT_TRUE(gate && gate->is_open()) << button;
        if (!gate) return std::deque<std::string>{};
        game.world().recorder().clear("sound");
        EXPECT_EQ(game.run(gate_taps::right(game.world())).message, "");
        const auto* sounds = game.world().recorder().channel("sound");
        return sounds ? *sounds : std::deque<std::string>{};
    };
    // The privacy page makes no sound.
    EXPECT_EQ(pass_gate("PrivacyButton"), (std::deque<std::string>{"0", "0", "0"}));
    EXPECT_EQ(pass_gate("MoreAppsButton"), (std::deque<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(pass_gate("RateButton"), (std::deque<std::string>{"0", "0", "0", "0"}));
    const auto& urls = game.backend().opened_urls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[1], AdNetworkID_Android::MORE_APPS_URL);
    EXPECT_EQ(urls[2], AdNetworkID_Android::RateApp_URL);
    // By default the privacy policy is the page shipped with the game, opened as a local file.
    ASSERT_EQ(urls[0].rfind("file://", 0), 0u) << urls[0];
    const std::filesystem::path page = urls[0].substr(7);
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
    EXPECT_EQ(page, std::filesystem::absolute(std::filesystem::path(QUILTORA_ASSETS_DIR) / "privacy" / "index.html")
                        .lexically_normal());
}

TEST(PrivacyPage, SaysWhatStaysOnTheDeviceWhatTheServicesGetAndThatNothingElseLeaves) {
    std::ifstream in(std::filesystem::path(QUILTORA_ASSETS_DIR) / PrivacyPolicy::URL);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* must : {"What the game saves on the device", "What the advertising networks receive",
                             "What the analytics service receives", "Nothing else leaves the device"})
        EXPECT_NE(page.find(must), std::string::npos) << must;
    // A page read offline: nothing fetched from elsewhere, no scripts.
    for (const char* never : {"<script", "http://", "https://", "src="})
        EXPECT_EQ(page.find(never), std::string::npos) << never;
}

// The banner is asked for on the menu's first frame, through the hook object that the start-up
// scene creates; "ShowAds" other than 0 asks for nothing.
TEST(MainMenuBanner, IsAskedForOnceOnTheFirstFrameUnlessAdsAreOff) {
    for (int show_ads : {0, 1}) {
        GameWorld game;
        game.prefs().set_int("ShowAds", show_ads);
        ASSERT_TRUE(game.load("SplashScene"));
        game.frames(272);
        ASSERT_EQ(game.world().scene_name(), "MainMenu");
        game.frames(120);
        const auto* ads = game.world().recorder().channel("ads");
        const int asked =
            ads ? static_cast<int>(std::count(ads->begin(), ads->end(), "MAIN_MENU_smartBanner Thread_ShowBanner")) : 0;
        EXPECT_EQ(asked, show_ads == 0 ? 1 : 0) << "ShowAds " << show_ads;
    }
}

}  // namespace

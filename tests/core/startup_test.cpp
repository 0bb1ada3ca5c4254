// The start-up scene, the sound player, the screenshot key and the press feedback of buttons,
// driven through the real scene files.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/audioPlay.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"

namespace {

// Walks the whole object tree with an explicit stack. An object already marked for destruction is
// not counted, so a duplicate that is on its way out does not look like a second live copy, but
// its children are still visited.
int count_named(engine::World& world, const std::string& name) {
    int n = 0;
    std::vector<engine::GameObject*> stack(world.roots().begin(), world.roots().end());
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        n += o->name() == name && !o->destroy_pending();
        for (auto* c : o->children()) stack.push_back(c);
    }
    return n;
}

TEST(Scenes, EveryBuildListSceneLoadsAndRuns) {
    GameWorld game;
    // An empty or unread build list would let every scene go untested.
    ASSERT_FALSE(game.world().build_list().empty()) << "no scenes in assets/scenes/build.json";
    for (const std::string& scene : game.world().build_list()) {
        ASSERT_TRUE(game.load(scene)) << *game.world().error();
        EXPECT_EQ(game.world().scene_name(), scene);
        game.frames(3);
        EXPECT_FALSE(game.world().error().has_value()) << scene;
    }
}

TEST(SplashScene, LoadsTheMainMenuFourAndAHalfGameSecondsAfterItsFirstFrame) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    // At 60 frames a second the 4.5 s wait takes 270 frames after the first one. Frame 270 is
    // therefore 269 frames into the wait, and frame 271 completes it.
    game.frames(270);  // the first frame plus 4.5 s less one frame
    EXPECT_EQ(game.world().scene_name(), "SplashScene");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), "MainMenu");
    EXPECT_EQ(game.world().scene_index(), 1);
}

TEST(SplashScene, WaitsForeverWhileGameTimeStands) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);  // the wait has begun (and the answered consent question has let time run)
    game.world().set_time_scale(0.0f);
    // These 600 frames are 10 s of real time, more than twice the wait, so a wait counted in real
    // time would have left the scene by now.
    game.frames(600);
    EXPECT_EQ(game.world().scene_name(), "SplashScene");
}

TEST(SplashScene, LogoFadesInAndOutInRealTimeThenShowsTheLoadingBar) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    game.world().set_time_scale(0.0f);  // the fade must not care
    auto* logo = game.world().find("SplashLogo")->get_component<engine::Image>();
    game.frames(1);
    EXPECT_FLOAT_EQ(logo->color.a, 0.0f);
    // Frame 120 is at 2 s, so alpha is (2 - 1) / 2 = 0.5. One frame moves it by about 0.008, and
    // the tolerance of 0.02 allows for roughly two frames either way.
    game.frames(119);  // 2 s: halfway through the 2 s fade-in that began at 1 s
    EXPECT_NEAR(logo->color.a, 0.5f, 0.02f);
    game.frames(60);  // 3 s: fully in, the fade-out starts
    EXPECT_NEAR(logo->color.a, 1.0f, 0.02f);
    EXPECT_EQ(game.world().find("LoadingBar"), nullptr);
    // This reaches frame 242, two frames beyond the 4 s mark, which leaves room for the end of the
    // fade and its callback.
    game.frames(62);  // past 4 s: out, and the completion callback switched the bar on
    EXPECT_NEAR(logo->color.a, 0.0f, 0.001f);
    EXPECT_NE(game.world().find("LoadingBar"), nullptr);
}

TEST(SplashScene, ComingBackNeverDoublesTheMusic) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(2);
    game.world().load_scene(0);
    game.frames(2);
    EXPECT_EQ(game.world().scene_name(), "SplashScene");
    EXPECT_EQ(count_named(game.world(), "BackgroundSound"), 1);
    EXPECT_EQ(count_named(game.world(), "ScreenCapture"), 1);
    int music_starts = 0;
    // The recording is not cleared between the two loads, so this counts music starts over both
    // visits to the scene.
    for (const auto& r : game.backend().recording().requests()) music_starts += r.clip == "music.ogg";
    EXPECT_EQ(music_starts, 1);
}

TEST(SoundPlayer, EveryRequestOfAFramePlaysOnceAtTheNextFrameAndOthersPlayNothing) {
    GameWorld game;
    ASSERT_TRUE(game.load("MainMenu"));
    game.frames(1);
    auto* player = game.world().find("SoundClip")->get_component<audioPlay>();
    // Drops whatever was requested while the scene loaded, so that the counts below cover only the
    // four calls that follow.
    game.backend().recording().clear();
    player->audioClipSound(0, 0.0f);
    player->audioClipSound(2, 0.0f);
    player->audioClipSound(6, 0.0f);
    player->audioClipSound(-1, 0.0f);
    EXPECT_TRUE(game.backend().recording().requests().empty());  // not in the same frame
    game.frames(1);
    const auto& played = game.backend().recording().requests();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "button.ogg");
    EXPECT_EQ(played[1].clip, "coin-minus.ogg");
    EXPECT_TRUE(played[0].one_shot && played[1].one_shot);
    // Five more frames show that a request is used up once played and does not sound again.
    game.frames(5);
    EXPECT_EQ(game.backend().recording().requests().size(), 2u);
    EXPECT_EQ(game.run("expect sound 0\nexpect sound 2").status, 0);
}

TEST(ScreenshotKey, WritesNumberedFilesAndKeepsCountingAcrossRuns) {
    GameWorld game;
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);
    ASSERT_EQ(game.run("key K\nkey K").status, 0);
    EXPECT_TRUE(std::filesystem::exists(game.data_dir() / "Screenshot1.png"));
    EXPECT_TRUE(std::filesystem::exists(game.data_dir() / "Screenshot2.png"));
    EXPECT_FALSE(std::filesystem::exists(game.data_dir() / "Screenshot3.png"));

    // A separate Prefs object reads the data folder afresh, so the check covers what reached the
    // disk and not just the value in memory. Two presses used numbers 1 and 2, which leaves 3 as
    // the next.
    engine::Prefs next_run(game.data_dir());  // what the next start of the app reads
    next_run.load();
    EXPECT_EQ(next_run.get_int("Screenshot"), 3);
}

TEST(ScreenshotKey, StartsFromTheSavedCounter) {
    GameWorld game;
    game.prefs().set_int("Screenshot", 7);
    ASSERT_TRUE(game.load("SplashScene"));
    game.frames(1);
    ASSERT_EQ(game.run("key K").status, 0);
    EXPECT_TRUE(std::filesystem::exists(game.data_dir() / "Screenshot7.png"));
    // The counter holds the next number to use: the file takes the saved 7, then 8 is stored.
    EXPECT_EQ(game.prefs().get_int("Screenshot"), 8);
}

TEST(ButtonPress, ShrinksOnPressAndComesBackOnRelease) {
    GameWorld game;
    ASSERT_TRUE(game.load("MainMenu"));
    // The press is held through the first wait, so the shrunken scale is checked before the
    // release starts the way back to full size.
    const auto r = game.run(
        "press PlayButton\n"
        "wait 0.4\n"
        "expect scale PlayButton 0.88 0.88\n"
        "release\n"
        "wait 0.4\n"
        "expect scale PlayButton 1 1\n");
    EXPECT_EQ(r.status, 0) << r.message;
}

}  // namespace

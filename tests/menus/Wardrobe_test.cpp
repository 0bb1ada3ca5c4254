// The wardrobe on its real scene: the picture a parent keeps (its size, its content, a new file
// every time and never through a link), the happy reaction of a tapped girl, and the dressed
// layers that follow the plain figure's blink and smile.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "menus/WardrobeCamera.hpp"
#include "platform/components/image.hpp"
#include "support/game_world.hpp"

namespace {

namespace fs = std::filesystem;

class WardrobeTest : public ::testing::Test {
protected:
    // Pictures smaller than the game's where their size is not what a test checks: drawing one
    // at 1080 x 1920 takes seconds in the sanitizer build.
    void small_pictures() { game.world().find_object_of_type<WardrobeCamera>()->picture_height = 320; }
    void open() {
        // Girl 2 finished a dress: sandals 4, buttons 1, clips 4, bag 3; the others never did.
        for (auto [part, value] : {std::pair{"Cloth", 2}, {"Sandals", 4}, {"Buttons", 1}, {"Clips", 4}, {"Bag", 3}})
            game.prefs().set_int(std::string("WardrobeGirl2") + part, value);
        ASSERT_TRUE(game.load("Wardrobe"));
        game.frames(1);
    }
    std::vector<fs::path> pictures(int girl) const {
        std::vector<fs::path> found;
        const std::string prefix = "Wardrobe-girl" + std::to_string(girl) + "-";
        for (const auto& entry : fs::directory_iterator(game.data_dir()))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = game.world().find(path);
        return o && o->get_component<engine::Image>()->enabled();
    }
    GameWorld game;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::map<Uint32, long> colours;  // colour -> pixels
    Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::vector<Uint32> pixels;
};

Picture read_png(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.width = rgba->w;
    p.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
            p.pixels.push_back(v);
            ++p.colours[v];
        }
    SDL_FreeSurface(rgba);
    return p;
}

std::tm local(std::time_t t) {
    std::tm when{};
    localtime_r(&t, &when);
    return when;
}

TEST(WardrobePictureName, GirlDateTimeAndAnAttemptNumberFromTheSecond) {
    std::tm when{};
    when.tm_year = 127;  // 2027
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 15;
    when.tm_min = 30;
    when.tm_sec = 12;
    struct Case {
        int girl;
        int attempt;
        const char* name;
    };
    for (const Case& c :
         {Case{2, 1, "Wardrobe-girl2-2027-01-02-153012.png"}, Case{1, 2, "Wardrobe-girl1-2027-01-02-153012-2.png"},
          Case{3, 11, "Wardrobe-girl3-2027-01-02-153012-11.png"}})
        EXPECT_EQ(WardrobeCamera::picture_name(c.girl, when, c.attempt), c.name);
}

TEST_F(WardrobeTest, TheCameraSavesAFramedCardOfHerInHerDressTallerThan1080Pixels) {
    open();
    ASSERT_EQ(game.run("tap CameraButton2\nframes 2\nexpect log wardrobe picture of girl 2 saved").message, "");
    const std::vector<fs::path> saved = pictures(2);
    ASSERT_EQ(saved.size(), 1u);
    const Picture card = read_png(saved[0]);
    ASSERT_EQ(card.height, 1920);
    ASSERT_EQ(card.width, 1080);
    // Not blank, nor one flat card: the frame, the bunting, the girl and her things.
    EXPECT_GT(card.colours.size(), 500u);
    const auto most = std::max_element(card.colours.begin(), card.colours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LT(most->second, static_cast<long>(card.pixels.size()) * 6 / 10);
    // She is there, in her dress: the middle of the card is not the card's own colour, and it
    // differs from a picture of girl 1 in her plain shirt.
    game.frames(200);
    ASSERT_EQ(game.run("tap CameraButton1\nframes 2").message, "");
    const std::vector<fs::path> plain = pictures(1);
    ASSERT_EQ(plain.size(), 1u);
    const Picture girl1 = read_png(plain[0]);
    ASSERT_EQ(girl1.height, 1920);
    long differ = 0;
    for (int y = 600; y < 1300; y += 4)
        for (int x = 380; x < 700; x += 4) differ += card.at(x, y) != girl1.at(x, y);
    EXPECT_GT(differ, 80 * 175 / 3) << "the two girls' pictures are nearly the same";
    // The card itself is taken away again once the picture has been shown.
    ASSERT_EQ(game.run("wait 2.5").message, "");
    EXPECT_FALSE(game.world().find("PhotoCard"));
}

TEST_F(WardrobeTest, APictureIsAlwaysANewFileNeverWrittenThroughALink) {
    open();
    small_pictures();
    // Links wait under every name the camera could pick first in the next seconds, pointing at a
    // file that must stay as it is; one of them is a dangling link, which must not be created.
    const fs::path precious = game.data_dir() / "precious.txt";
    std::ofstream(precious) << "keep me";
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 4; ++t) {
        fs::create_symlink(precious, game.data_dir() / WardrobeCamera::picture_name(2, local(t), 1));
        fs::create_symlink(game.data_dir() / "nowhere.png",
                           game.data_dir() / WardrobeCamera::picture_name(1, local(t), 1));
    }
    ASSERT_EQ(game.run("tap CameraButton2\nframes 2").message, "");
    ASSERT_EQ(game.run("wait 3\ntap CameraButton1\nframes 2").message, "");

    std::ifstream in(precious);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep me");
    EXPECT_FALSE(fs::exists(game.data_dir() / "nowhere.png"));
    for (int girl : {1, 2}) {
        int real = 0;
        for (const fs::path& p : pictures(girl)) {
            if (fs::is_symlink(p)) continue;
            ++real;
            EXPECT_TRUE(p.filename().string().ends_with("-2.png")) << p;
            EXPECT_EQ(read_png(p).height, 320) << p;
        }
        EXPECT_EQ(real, 1) << "girl " << girl;
    }
}

TEST_F(WardrobeTest, OnePictureAtATimeWhileTheFlashAndTheCardShow) {
    open();
    small_pictures();
    ASSERT_EQ(game.run("tap CameraButton3\nexpect active Flash true\nframes 2\nexpect active PhotoCard true\n"
                       "tap CameraButton3\ntap CameraButton2")
                  .message,
              "");
    EXPECT_EQ(pictures(3).size(), 1u);
    EXPECT_EQ(pictures(2).size(), 0u);
    ASSERT_EQ(
        game.run("wait 2.5\nexpect active Flash false\nexpect active PhotoCard false\ntap CameraButton2\nframes 2")
            .message,
        "");
    EXPECT_EQ(pictures(2).size(), 1u);
    // The shutter sounded for each picture, on the camera's own source.
    int shutters = 0;
    for (const auto& r : game.backend().recording().requests()) shutters += r.clip == "shutter.ogg" && r.one_shot;
    EXPECT_EQ(shutters, 2);
}

TEST_F(WardrobeTest, ATappedGirlSmilesHopsAndCheersThenStandsWhereSheWas) {
    open();
    const engine::Vec2 rest = game.at("Girl2").rect().anchored_position();
    ASSERT_EQ(game.run("tap Girl2\nframes 6").message, "");
    EXPECT_TRUE(shown("Girl2Happy"));
    EXPECT_TRUE(shown("Girl2Look/Dress/DressHappy")) << "her dressed smile follows her plain one";
    EXPECT_GT(game.at("Girl2").rect().anchored_position().y, rest.y + 5) << "she hops";
    EXPECT_FALSE(shown("Girl1Happy"));
    int cheers = 0;
    for (const auto& r : game.backend().recording().requests()) cheers += r.clip == "cheer.ogg" && r.one_shot;
    EXPECT_EQ(cheers, 1);
    ASSERT_EQ(game.run("wait 1.6").message, "");
    EXPECT_FALSE(shown("Girl2Happy"));
    EXPECT_FALSE(shown("Girl2Look/Dress/DressHappy"));
    EXPECT_EQ(game.at("Girl2").rect().anchored_position().x, rest.x);
    EXPECT_EQ(game.at("Girl2").rect().anchored_position().y, rest.y);
}

TEST_F(WardrobeTest, TheGirlsSwayGentlyAboutTheirFeetOutOfStep) {
    open();
    std::vector<float> turns;
    for (int step = 0; step < 8; ++step) {
        game.frames(15);
        for (const char* girl : {"Girl1", "Girl2", "Girl3"}) {
            float z = game.at(girl).rect().local_rotation().z;
            if (z > 180.0f) z -= 360.0f;
            EXPECT_LE(std::abs(z), 2.0f) << girl << " turns too far for a gentle sway";
            turns.push_back(z);
        }
    }
    const auto [least, most] = std::minmax_element(turns.begin(), turns.end());
    EXPECT_GT(*most - *least, 1.5f) << "they stand still";
    EXPECT_NE(turns[0], turns[1]) << "girls 1 and 2 sway together";
    EXPECT_EQ(game.at("Girl2").rect().pivot.y, 0.0f) << "she turns about her feet";
}

TEST_F(WardrobeTest, APictureThatCannotBeDrawnShowsNoCardAndSoundsNoShutter) {
    open();
    auto* camera = game.world().find_object_of_type<WardrobeCamera>();
    camera->picture_height = 0;  // nothing can be drawn at that size
    ASSERT_EQ(game.run("tap CameraButton1\nframes 2\nexpect active PhotoCard false\nexpect log not saved\n"
                       "wait 0.6\nexpect active Flash false")
                  .message,
              "");
    EXPECT_TRUE(pictures(1).empty());
    for (const auto& r : game.backend().recording().requests()) EXPECT_NE(r.clip, "shutter.ogg");
    // The camera works again at once.
    camera->picture_height = 320;
    ASSERT_EQ(game.run("tap CameraButton1\nframes 2\nexpect active PhotoCard true").message, "");
    EXPECT_EQ(pictures(1).size(), 1u);
}

}  // namespace

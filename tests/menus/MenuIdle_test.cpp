// The main menu while it waits, on its real scene: the flags, spools, hoop and skirt swing about
// their rest turns out of step, in steps a few times a second, the title ribbon floats; and the
// pieces cut out of the room by scripts/make-menu-art lie exactly where the room had them.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "menus/MenuIdle.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "support/game_world.hpp"

namespace {

class MenuIdleTest : public ::testing::Test {
protected:
    bool open() {
        if (!game.load("MainMenu")) return false;
        idle = game.world().find_object_of_type<MenuIdle>();
        return idle != nullptr;
    }
    float turn(const engine::Ref<engine::GameObject>& piece) { return piece->rect().local_rotation().z; }

    GameWorld game;
    MenuIdle* idle = nullptr;
};

TEST_F(MenuIdleTest, EveryPieceSwingsAboutItsRestTurnOutOfStepWithTheOthers) {
    ASSERT_TRUE(open());
    ASSERT_GE(idle->swaying.size(), 15u);  // nine flags, four spools, the hoop, the skirt
    std::vector<float> rest;
    for (const auto& piece : idle->swaying) rest.push_back(turn(piece));
    std::vector<float> low(rest), high(rest);
    std::set<std::vector<int>> patterns;  // which way each piece leans, frame by frame
    for (int f = 0; f < 60 * 6; ++f) {
        game.frames(1);
        std::vector<int> leaning;
        for (std::size_t i = 0; i < idle->swaying.size(); ++i) {
            const float t = turn(idle->swaying[i]);
            low[i] = std::min(low[i], t);
            high[i] = std::max(high[i], t);
            leaning.push_back(t > rest[i]);
        }
        patterns.insert(leaning);
    }
    for (std::size_t i = 0; i < idle->swaying.size(); ++i) {
        SCOPED_TRACE(idle->swaying[i]->name());
        const float swing = idle->swing[std::min(i, idle->swing.size() - 1)];
        EXPECT_GT(high[i] - low[i], swing);          // it really swings ...
        EXPECT_GE(low[i], rest[i] - swing - 0.01f);  // ... and no further than its swing
        EXPECT_LE(high[i], rest[i] + swing + 0.01f);
    }
    EXPECT_GT(patterns.size(), 8u);  // not all together
}

// The window draws only frames in which something changed: the pieces move 10 times a second
// (the menu's rate; each picture of the sway costs some 4 ms of a software GL driver).
TEST_F(MenuIdleTest, ThePiecesMoveInStepsNotEveryFrame) {
    ASSERT_TRUE(open());
    game.frames(1);
    int changes = 0;
    float last = turn(idle->swaying.front());
    for (int f = 0; f < 120; ++f) {
        game.frames(1);
        changes += turn(idle->swaying.front()) != last;
        last = turn(idle->swaying.front());
    }
    EXPECT_FLOAT_EQ(idle->steps_per_second, 10.0f);
    EXPECT_NEAR(changes, 20, 1);
}

TEST_F(MenuIdleTest, TheTitleFloatsAboutItsPlaceAndStandsStillWhileTheGameIsFrozen) {
    ASSERT_TRUE(open());
    engine::GameObject& title = *game.world().find_any("TitleBanner");
    const engine::Vec2 place = title.rect().anchored_position();
    float low = place.y, high = place.y;
    for (int f = 0; f < 60 * 5; ++f) {
        game.frames(1);
        EXPECT_EQ(title.rect().anchored_position().x, place.x);
        low = std::min(low, title.rect().anchored_position().y);
        high = std::max(high, title.rect().anchored_position().y);
    }
    EXPECT_NEAR(high - place.y, idle->float_height, 0.1f);
    EXPECT_NEAR(place.y - low, idle->float_height, 0.1f);
    game.world().set_time_scale(0.0f);
    const engine::Vec2 held = title.rect().anchored_position();
    const float flag = turn(idle->swaying.front());
    game.frames(30);
    EXPECT_EQ(title.rect().anchored_position(), held);
    EXPECT_EQ(turn(idle->swaying.front()), flag);
}

// Drawn at rest, the room and its pieces are the picture they were cut from. Only the edges of
// the cuts may differ by a shade (each piece is smoothed on its own), and the spools stand a
// hair in front of the shelf's edge they stood behind: some 370 pixels in all. A piece two
// pixels out of place, or turned three degrees, makes half as many again.
TEST_F(MenuIdleTest, AtRestTheRoomAndItsPiecesAreThePictureTheyWereCutFrom) {
    ASSERT_TRUE(open());  // not a frame yet: every piece has its turn from the scene
    engine::GameObject& canvas = *game.world().find_any("Canvas");
    for (engine::GameObject* o : canvas.children())
        if (o->name() != "Background" && o->name() != "MenuIdle") o->set_active(false);
    for (const char* root : {"LoadingScreen", "ExitLayer"})
        if (engine::GameObject* o = game.world().find_any(root)) o->set_active(false);
    ASSERT_EQ(game.run("screenshot cut.png").message, "");
    game.world().find_any("MenuIdle")->set_active(false);
    game.world().find_any("Background")->get_component<engine::Image>()->sprite = "UI/menu-background";
    ASSERT_EQ(game.run("screenshot whole.png").message, "");

    SDL_Surface* a = IMG_Load((game.data_dir() / "cut.png").string().c_str());
    SDL_Surface* b = IMG_Load((game.data_dir() / "whole.png").string().c_str());
    ASSERT_TRUE(a && b);
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(ca->w, cb->w);
    ASSERT_EQ(ca->h, cb->h);
    // Each piece is rasterised at its own size and scaled as it is drawn, so its edges may land
    // up to a pixel off those of the whole room: a pixel counts as different only when no pixel
    // within one of its place in the other picture is near it. A piece out of place by more shows.
    const auto pixel = [](const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    };
    const auto near = [](const Uint8* p, const Uint8* q) {
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 96;
    };
    long differing = 0;
    for (int y = 1; y + 1 < ca->h; ++y)
        for (int x = 1; x + 1 < ca->w; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) matched = near(pixel(ca, x, y), pixel(cb, x + dx, y + dy));
            differing += !matched;
        }
    const long pixels = static_cast<long>(ca->w) * ca->h;
    EXPECT_LT(differing, pixels / 2200) << differing << " of " << pixels << " pixels differ";
    for (SDL_Surface* s : {a, b, ca, cb}) SDL_FreeSurface(s);
}

}  // namespace

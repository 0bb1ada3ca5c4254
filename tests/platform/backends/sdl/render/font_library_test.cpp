// The font library's texts: a text that changes every frame keeps a few textures, not one per
// frame, and one used again shows the right letters; texts that go undrawn stay for a while;
// the texts and font sizes of a scene that is gone are let go, and only a few sizes stay open.

#include <algorithm>

#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "platform/backends/sdl/render/render_fixture.hpp"

namespace {

using namespace render_test;

class FontLibraryTest : public RenderTest {
protected:
    FontLibraryTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {}
    ~FontLibraryTest() override {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    // The rows of `text` as it draws on a cleared surface.
    std::vector<Uint32> drawn(const engine::TextTexture& text) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const SDL_Rect at{0, 0, text.width, text.height};
        SDL_RenderCopy(m_renderer, text.texture, nullptr, &at);
        SDL_RenderFlush(m_renderer);
        std::vector<Uint32> pixels;
        for (int y = 0; y < text.height; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch);
            pixels.insert(pixels.end(), row, row + text.width);
        }
        return pixels;
    }

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

TEST_F(FontLibraryTest, ATextThatChangesEveryFrameKeepsAFewTexturesAndShowsTheRightLetters) {
    engine::FontLibrary fonts(m_renderer, m_assets);
    ASSERT_TRUE(fonts.available()) << "the game's font, assets/fonts/";
    std::size_t most_kept = 0;
    long long smallest = 1LL << 40;
    constexpr int k_frames = 700;  // more than k_keep_frames: the old rule kept one per frame that long
    for (int frame = 1; frame <= k_frames; ++frame) {
        const std::string text = "Quiltora " + std::to_string(frame);
        const engine::TextTexture* t = fonts.text(text, 40, false, engine::TextAlign::Left);
        ASSERT_NE(t, nullptr) << text;
        smallest = std::min(smallest, static_cast<long long>(t->width) * t->height);
        if (frame == 650) {
            // A texture that served many texts before shows this one, as a fresh library draws it.
            engine::FontLibrary fresh(m_renderer, m_assets);
            const std::vector<Uint32> reused = drawn(*t);
            const engine::TextTexture* made = fresh.text(text, 40, false, engine::TextAlign::Left);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->width, t->width);
            EXPECT_EQ(made->height, t->height);
            EXPECT_TRUE(drawn(*made) == reused) << "the letters of " << text;
        }
        fonts.end_frame();
        most_kept = std::max(most_kept, fonts.text_count());
    }
    // The drawn text plus the undrawn ones that fit the budget (and the one that went over it).
    EXPECT_LE(most_kept, static_cast<std::size_t>(2 + engine::FontLibrary::k_idle_pixels / smallest));
    EXPECT_GE(most_kept, 2u) << "undrawn texts are kept for a while";
}

TEST_F(FontLibraryTest, AnUndrawnTextStaysForAWhileThenGoes) {
    engine::FontLibrary fonts(m_renderer, m_assets);
    ASSERT_TRUE(fonts.available()) << "the game's font, assets/fonts/";
    const engine::TextTexture* play = fonts.text("Play", 48, true, engine::TextAlign::Center);
    ASSERT_NE(play, nullptr);
    SDL_Texture* first = play->texture;
    fonts.end_frame();
    for (int frame = 0; frame < 100; ++frame) {  // a popup over it for a while
        ASSERT_NE(fonts.text("Paused", 48, false, engine::TextAlign::Center), nullptr);
        fonts.end_frame();
    }
    play = fonts.text("Play", 48, true, engine::TextAlign::Center);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->texture, first) << "kept, not rendered again";
    fonts.end_frame();
    for (int frame = 0; frame <= engine::FontLibrary::k_keep_frames; ++frame) {
        ASSERT_NE(fonts.text("Paused", 48, false, engine::TextAlign::Center), nullptr);
        fonts.end_frame();
    }
    EXPECT_EQ(fonts.text_count(), 1u) << "only the text still drawn";
}

// A scene change: the texts and font sizes only the scene before used go, what the new scene
// draws stays, and an old text asked for again comes back with the same letters.
TEST_F(FontLibraryTest, WhatAGoneSceneDrewIsLetGo) {
    engine::FontLibrary fonts(m_renderer, m_assets);
    ASSERT_TRUE(fonts.available()) << "the game's font, assets/fonts/";
    struct Shown {
        const char* text;
        int pixels;
        bool bold;
    };
    const Shown before[] = {{"Wardrobe", 30, false}, {"Save", 44, true}, {"42", 60, false}, {"Play", 52, true}};
    std::vector<std::vector<Uint32>> letters;
    for (const Shown& s : before) {
        const engine::TextTexture* t = fonts.text(s.text, s.pixels, s.bold, engine::TextAlign::Center);
        ASSERT_NE(t, nullptr) << s.text;
        letters.push_back(drawn(*t));
    }
    fonts.end_frame();
    EXPECT_EQ(fonts.open_font_count(), 4u);

    // The new scene's first frame shows "Play" (already made: no font needed) and a new text.
    const std::uint64_t mark = fonts.use_mark();
    ASSERT_NE(fonts.text("Play", 52, true, engine::TextAlign::Center), nullptr);
    ASSERT_NE(fonts.text("Shop", 36, false, engine::TextAlign::Center), nullptr);
    fonts.end_frame();
    fonts.drop_unused_since(mark);
    EXPECT_EQ(fonts.text_count(), 2u) << "Play and Shop";
    EXPECT_EQ(fonts.open_font_count(), 1u) << "only the size Shop was made with";

    for (std::size_t i = 0; i < std::size(before); ++i) {
        const engine::TextTexture* t =
            fonts.text(before[i].text, before[i].pixels, before[i].bold, engine::TextAlign::Center);
        ASSERT_NE(t, nullptr) << before[i].text;
        EXPECT_TRUE(drawn(*t) == letters[i]) << "the letters of " << before[i].text;
    }
}

// Every text size opens a font, and a window being resized asks for new sizes every frame: only
// k_max_fonts stay open, the one longest unused closing first, so a size in use stays open.
TEST_F(FontLibraryTest, OnlyAFewFontSizesStayOpen) {
    engine::FontLibrary fonts(m_renderer, m_assets);
    ASSERT_TRUE(fonts.available()) << "the game's font, assets/fonts/";
    TTF_Font* score = fonts.font(40, true);
    ASSERT_NE(score, nullptr);
    for (int pixels = 10; pixels < 10 + 3 * static_cast<int>(engine::FontLibrary::k_max_fonts); ++pixels) {
        ASSERT_NE(fonts.text("Quiltora", pixels, false, engine::TextAlign::Left), nullptr) << pixels << " px";
        EXPECT_LE(fonts.open_font_count(), engine::FontLibrary::k_max_fonts) << pixels << " px";
        EXPECT_EQ(fonts.font(40, true), score) << "the size in use every frame stays open";
        fonts.end_frame();
    }
    EXPECT_EQ(fonts.open_font_count(), engine::FontLibrary::k_max_fonts);
    int w = 0;
    EXPECT_EQ(TTF_SizeUTF8(score, "1234", &w, nullptr), 0);
    EXPECT_GT(w, 0);
}

// The font comes with the game, so text looks the same on every machine: fonts.json names files
// under the assets folder only, each there with its licence, and those are the ones drawn with.
TEST(GameFont, ShipsInTheAssetsFolderWithItsLicence) {
    const std::filesystem::path assets = QUILTORA_ASSETS_DIR;
    const auto list = nlohmann::json::parse(std::ifstream(assets / "fonts.json"));
    for (const char* style : {"regular", "bold"}) {
        ASSERT_TRUE(list.contains(style)) << style;
        for (const auto& entry : list.at(style)) {
            const std::filesystem::path file = entry.get<std::string>();
            EXPECT_TRUE(file.is_relative()) << file << ": a path of this machine, not of the game";
            EXPECT_TRUE(std::filesystem::is_regular_file(assets / file)) << file;
            EXPECT_EQ(file.parent_path(), "fonts") << file;
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(assets / "fonts" / "LICENSE-DejaVu.txt"));

    engine::FontLibrary fonts(nullptr, assets);
    ASSERT_TRUE(fonts.available());
    EXPECT_EQ(fonts.regular_file(), assets / "fonts" / "DejaVuSans.ttf");
    EXPECT_EQ(fonts.bold_file(), assets / "fonts" / "DejaVuSans-Bold.ttf");
}

// A relative entry is read from the assets folder, wherever the game was started from; without
// the fonts' folder there is no text (and no crash).
TEST_F(FontLibraryTest, RelativeEntriesAreTakenFromTheAssetsFolder) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    {
        engine::FontLibrary fonts(m_renderer, m_assets);
        EXPECT_TRUE(fonts.available());
        EXPECT_EQ(fonts.regular_file(), m_assets / "fonts" / "DejaVuSans.ttf");
        EXPECT_NE(fonts.text("Quiltora", 40, true, engine::TextAlign::Left), nullptr);
    }
    std::filesystem::remove(m_assets / "fonts");
    {
        engine::FontLibrary fonts(m_renderer, m_assets);
        EXPECT_FALSE(fonts.available());
        EXPECT_EQ(fonts.text("Quiltora", 40, true, engine::TextAlign::Left), nullptr);
    }
    std::filesystem::current_path(cwd);
}

}  // namespace

// The atlas pages small sprites share: where pictures land, the border that keeps linear filtering
// from reading a neighbour, cells given back and reused, pages that go when empty.

#include "platform/backends/sdl/render/sprite_atlas.hpp"

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::SpriteAtlas;

constexpr int k_page = SpriteAtlas::k_page_size;

// A software renderer over a page-sized surface: a page copied onto it reads back pixel for pixel.
class AtlasTest : public ::testing::Test {
protected:
    AtlasTest()
        : m_target(SDL_CreateRGBSurfaceWithFormat(0, k_page, k_page, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_target)) {}
    ~AtlasTest() override {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_target);
    }

    // A w x h picture whose pixel (x, y) is pixel_at(x, y).
    static SDL_Surface* picture(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixel(s, x, y) = pixel_at(x, y);
        return s;
    }
    static std::uint32_t pixel_at(int x, int y) {
        return 0x80000000u | static_cast<std::uint32_t>(x * 37 + 1) << 8 | static_cast<std::uint32_t>(y * 53 + 7);
    }
    static std::uint32_t& pixel(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    // The page as it is, read back through the renderer (copied without blending, nearest).
    SDL_Surface* read_back(SDL_Texture* page) {
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
        SDL_RenderCopy(m_renderer, page, nullptr, nullptr);
        SDL_RenderFlush(m_renderer);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        return m_target;
    }

    SDL_Surface* m_target;
    SDL_Renderer* m_renderer;
};

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect with_border(const SDL_Rect& r) { return {r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }

TEST_F(AtlasTest, APictureLandsWholeWithItsEdgeRepeatedAroundIt) {
    SpriteAtlas atlas(m_renderer);
    SDL_Surface* first = picture(5, 3);  // a first one, so the second lands away from the page's edge
    SDL_Surface* art = picture(4, 3);
    ASSERT_TRUE(atlas.add(first).page);
    const SpriteAtlas::Place place = atlas.add(art);
    ASSERT_TRUE(place.page);
    EXPECT_EQ(place.rect.w, 4);
    EXPECT_EQ(place.rect.h, 3);
    EXPECT_GE(place.rect.x, 1);
    EXPECT_GE(place.rect.y, 1);
    SDL_Surface* page = read_back(place.page);
    for (int y = -1; y <= 3; ++y)
        for (int x = -1; x <= 4; ++x) {
            const int inside_x = std::clamp(x, 0, 3);
            const int inside_y = std::clamp(y, 0, 2);
            EXPECT_EQ(pixel(page, place.rect.x + x, place.rect.y + y), pixel_at(inside_x, inside_y))
                << "at " << x << "," << y;
        }
    SDL_FreeSurface(first);
    SDL_FreeSurface(art);
}

TEST_F(AtlasTest, CellsNeverShareAPixelAndStayOnTheirPage) {
    struct Case {
        const char* name;
        std::vector<SDL_Point> sizes;
        std::size_t pages;
    };
    std::vector<SDL_Point> tens(12, SDL_Point{128, 128});  // 3 a shelf, 3 shelves a page
    std::vector<SDL_Point> mixed;
    for (int i = 0; i < 300; ++i) mixed.push_back({1 + i * 7 % 256, 1 + i * 13 % 256});
    const std::vector<Case> cases = {
        {"one of each side", {{1, 1}, {256, 1}, {1, 256}, {256, 256}}, 1},
        {"a bench's crowd of one size, over two pages", tens, 2},
        {"many sizes", mixed, 0},  // 0: as many as it takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteAtlas atlas(m_renderer);
        std::vector<SpriteAtlas::Place> places;
        for (SDL_Point size : c.sizes) {
            SDL_Surface* s = picture(size.x, size.y);
            places.push_back(atlas.add(s));
            SDL_FreeSurface(s);
            ASSERT_TRUE(places.back().page) << size.x << "x" << size.y;
            EXPECT_EQ(places.back().rect.w, size.x);
            EXPECT_EQ(places.back().rect.h, size.y);
        }
        if (c.pages) EXPECT_EQ(atlas.page_count(), c.pages);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const SDL_Rect a = with_border(places[i].rect);
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= k_page && a.y + a.h <= k_page) << i;
            for (std::size_t j = i + 1; j < places.size(); ++j)
                if (places[i].page == places[j].page)
                    EXPECT_FALSE(overlap(a, with_border(places[j].rect))) << i << ", " << j;
        }
        for (const SpriteAtlas::Place& p : places) atlas.remove(p.page, p.rect);
        EXPECT_EQ(atlas.page_count(), 0u) << "a page with no picture left is destroyed";
    }
}

// A scene's pictures come in many heights and in any order: they share shelves, so a scene whose
// pictures fill well under a page (up to 70 % here) gets one page, not a page of shelves holding a picture
// or two each and a second page for the rest.
TEST_F(AtlasTest, PicturesOfManyHeightsShareOnePage) {
    struct Case {
        const char* name;
        std::vector<SDL_Point> sizes;
    };
    std::vector<SDL_Point> growing;  // each a little taller than the one before
    std::vector<SDL_Point> shrinking;
    std::vector<SDL_Point> tall_then_growing{{100, 200}};
    for (int i = 0; i < 20; ++i) {
        growing.push_back({40, 30 + i * 8});
        tall_then_growing.push_back({40, 30 + i * 8});
    }
    for (int i = 0; i < 15; ++i) shrinking.push_back({90, 200 - i * 10});
    const std::vector<Case> cases = {
        {"growing heights", growing},
        {"shrinking heights", shrinking},
        {"a tall one, then growing heights", tall_then_growing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteAtlas atlas(m_renderer);
        int area = 0;
        for (SDL_Point size : c.sizes) {
            SDL_Surface* s = picture(size.x, size.y);
            EXPECT_TRUE(atlas.add(s).page) << size.x << "x" << size.y;
            SDL_FreeSurface(s);
            area += (size.x + 2) * (size.y + 2);
        }
        EXPECT_LE(area * 10, k_page * k_page * 7) << "the case fits a page with room to spare";
        EXPECT_EQ(atlas.page_count(), 1u);
    }
}

TEST_F(AtlasTest, AFreedCellTakesTheNextPictureThatFits) {
    SpriteAtlas atlas(m_renderer);
    SDL_Surface* big = picture(100, 60);
    SDL_Surface* small = picture(96, 60);  // a little narrower, as tall
    std::vector<SpriteAtlas::Place> places;
    for (int i = 0; i < 5; ++i) places.push_back(atlas.add(big));
    const SpriteAtlas::Place gone = places[2];
    atlas.remove(gone.page, gone.rect);
    const SpriteAtlas::Place next = atlas.add(small);
    EXPECT_EQ(next.page, gone.page);
    EXPECT_EQ(next.rect.x, gone.rect.x);
    EXPECT_EQ(next.rect.y, gone.rect.y);
    // Its pixels, not the old picture's, in the cell.
    SDL_Surface* page = read_back(next.page);
    EXPECT_EQ(pixel(page, next.rect.x + 95, next.rect.y + 59), pixel_at(95, 59));
    EXPECT_EQ(pixel(page, next.rect.x + 96, next.rect.y + 59), pixel_at(95, 59)) << "its border";
    EXPECT_EQ(atlas.page_count(), 1u);
    SDL_FreeSurface(big);
    SDL_FreeSurface(small);
}

TEST_F(AtlasTest, APictureTooLargeForAPageIsRefused) {
    SpriteAtlas atlas(m_renderer);
    for (SDL_Point size : {SDL_Point{257, 10}, SDL_Point{10, 257}, SDL_Point{0, 0}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_FALSE(SpriteAtlas::fits(size.x, size.y));
        EXPECT_EQ(atlas.add(s).page, nullptr) << size.x << "x" << size.y;
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(atlas.page_count(), 0u);
}

}  // namespace

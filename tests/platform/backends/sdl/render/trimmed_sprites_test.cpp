// Pictures kept and drawn at their opaque bounds: the margin found in a raster, what the window's
// cache keeps of it, and that a trimmed picture lands where the whole raster would have put it.

#include "platform/backends/sdl/render/opaque_bounds.hpp"
#include "platform/backends/sdl/render/render_fixture.hpp"

namespace {

using namespace render_test;
using engine::SpriteCache;

// An SVG whose only shape has zero fill opacity, so every pixel of its raster has alpha 0. The
// file is valid and parses, which lets the test below tell an empty picture from one that failed
// to load.
std::string transparent_svg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
           "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#00ff00\" fill-opacity=\"0\"/></svg>";
}

// SDL_Rect is a plain C struct without operator==, so the tests compare its fields here and print
// mismatches with rect_str.
bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string rect_str(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Each case paints dots on a transparent surface and compares the box that opaque_bounds returns.
// The expected box is the smallest one around all pixels with alpha above 0, grown by one pixel on
// each side and then clamped to the surface. With nothing seen it is 0,0 0x0, with no ring added.
TEST(OpaqueBounds, TheSeenPixelsWithATransparentRingWithinTheSurface) {
    struct Dot {
        int x, y;
        Uint8 alpha;
    };
    struct Case {
        const char* name;
        Uint32 format;
        std::vector<Dot> dots;  // on a 20 x 10 surface, transparent elsewhere
        SDL_Rect bounds;
    };
    // Worked example, "two apart": the dots span x 3..15 and y 2..6, the ring widens that to 2..16
    // and 1..7, hence {2, 1, 15, 7}. In the "beyond the sides found" case the first row gives only
    // x 8, and later rows push the right side to 9 and the left side to 2, so a scan that stopped
    // at the first hit would come out too narrow.
    const std::vector<Case> cases = {
        {"nothing seen", SDL_PIXELFORMAT_RGBA32, {}, {0, 0, 0, 0}},
        {"one pixel inside", SDL_PIXELFORMAT_RGBA32, {{5, 7, 255}}, {4, 6, 3, 3}},
        {"barely visible counts", SDL_PIXELFORMAT_ARGB8888, {{5, 7, 1}}, {4, 6, 3, 3}},
        {"a corner: no ring beyond the surface", SDL_PIXELFORMAT_RGBA32, {{0, 0, 255}}, {0, 0, 2, 2}},
        {"the far corner", SDL_PIXELFORMAT_ARGB8888, {{19, 9, 200}}, {18, 8, 2, 2}},
        {"two apart: the box of both", SDL_PIXELFORMAT_RGBA32, {{3, 2, 255}, {15, 6, 9}}, {2, 1, 15, 7}},
        {"a row read only beyond the sides found",
         SDL_PIXELFORMAT_RGBA32,
         {{8, 2, 255}, {9, 4, 255}, {2, 6, 255}},
         {1, 1, 10, 7}},
        {"all seen", SDL_PIXELFORMAT_RGBA32, {{0, 0, 255}, {19, 9, 255}}, {0, 0, 20, 10}},
        {"no alpha channel: all of it", SDL_PIXELFORMAT_RGB888, {}, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For RGB888 there is no alpha mask, so SDL_MapRGBA drops the alpha below and the whole
        // surface has to count as opaque.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, c.format);
        ASSERT_NE(surface, nullptr);
        // Transparent but coloured, as a rasteriser's margin may be: only alpha decides.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
        for (const Dot& d : c.dots) {
            const SDL_Rect one{d.x, d.y, 1, 1};
            // SDL_FillRect writes the mapped value without blending, so a dot of alpha 1 is stored
            // as exactly 1.
            SDL_FillRect(surface, &one, SDL_MapRGBA(surface->format, 10, 20, 30, d.alpha));
        }
        const SDL_Rect got = engine::opaque_bounds(*surface);
        EXPECT_TRUE(same_rect(got, c.bounds)) << rect_str(got) << " instead of " << rect_str(c.bounds);
        SDL_FreeSurface(surface);
    }
}

// Adds a fully transparent sprite to the test assets and a way to draw the same world with either
// margin setting, so that the two results can be compared.
class TrimmedSpriteTest : public RenderTest {
protected:
    TrimmedSpriteTest() { write_file(m_assets / "sprites" / "Test" / "clear.svg", transparent_svg()); }

    // The world drawn whole on a software renderer of w x h pixels, its sprites cached with `margins`.
    SDL_Surface* draw(SpriteCache::Margins margins, int w = 720, int h = 1280) {
        // The software renderer draws into this surface but does not own it: it outlives
        // SDL_DestroyRenderer and goes to the caller, who must free it.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        // The logical size stays 720 x 1280 whatever w and h are, so a 1440 x 2560 output shows
        // the same canvas at two pixels per unit.
        SDL_RenderSetLogicalSize(renderer, 720, 1280);
        {
            // The inner scope ends the cache, fonts and scene before the renderer is destroyed,
            // because their textures belong to it.
            SpriteCache sprites(renderer, m_assets / "sprites", SpriteCache::Loading::Synchronous, margins);
            engine::FontLibrary fonts(renderer, m_assets);
            engine::SceneRenderer scene(renderer, sprites, fonts);
            scene.draw_frame(world);
            // SDL may batch draw calls, and the surface's pixels are read directly later, so
            // whatever is queued has to be carried out first.
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }
};

// Follows one sprite through a trimming cache and a default one: what the texture holds, which
// part of the rect is reported as drawn, and how that part changes when a second size is loaded.
TEST_F(TrimmedSpriteTest, TheCacheKeepsTheOpaquePartAndSaysWhereTheSpriteDraws) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        LogCapture log;
        SpriteCache trimmed(renderer, m_assets / "sprites", SpriteCache::Loading::Synchronous,
                            SpriteCache::Margins::Trimmed);
        // Made with the default margins, as the counterpart that must not trim.
        SpriteCache kept(renderer, m_assets / "sprites");
        EXPECT_EQ(trimmed.drawn_part("Test/margined"), engine::SpritePart{}) << "the whole rect until it is known";

        const engine::SpriteTexture* cut = trimmed.get("Test/margined", 128, 128);
        ASSERT_NE(cut, nullptr);
        ASSERT_NE(cut->texture, nullptr);
        EXPECT_EQ(cut->width, 128) << "the raster the rect maps onto stays whole";
        EXPECT_EQ(cut->height, 128);
        // The bar (76.8..115.2 x 12.8..38.4 at 128 px), a transparent pixel around it.
        EXPECT_TRUE(same_rect(cut->held, {75, 11, 42, 29})) << rect_str(cut->held);
        int tex_w = 0;
        int tex_h = 0;
        SDL_QueryTexture(cut->texture, nullptr, nullptr, &tex_w, &tex_h);
        EXPECT_EQ(tex_w, cut->held.w);
        EXPECT_EQ(tex_h, cut->held.h);
        // The part is in fractions of the rect with v pointing up, while held counts rows from the
        // top. The held bottom edge, 11 + 29 = 40, therefore gives v0 = 1 - 40/128, and the top
        // edge 11 gives v1.
        const engine::SpritePart part = trimmed.drawn_part("Test/margined");
        EXPECT_NEAR(part.u0, 75.0f / 128, 1e-6f);
        EXPECT_NEAR(part.u1, 117.0f / 128, 1e-6f);
        EXPECT_NEAR(part.v0, 1.0f - 40.0f / 128, 1e-6f);
        EXPECT_NEAR(part.v1, 1.0f - 11.0f / 128, 1e-6f);

        // Another size holds a slightly other part: the union of both is where it may draw.
        const std::uint64_t version = trimmed.drawn_parts_version();
        // At 32 px one pixel is 1/32 of the rect, so rounding and the ring reach further out: the
        // bar starts at 19.2, the held part at 18, and 18/32 = 0.5625 lies left of the earlier
        // 75/128 = 0.586.
        ASSERT_NE(trimmed.get("Test/margined", 32, 32), nullptr);
        const engine::SpritePart both = trimmed.drawn_part("Test/margined");
        EXPECT_LE(both.u0, part.u0);
        EXPECT_GE(both.u1, part.u1);
        EXPECT_LE(both.v0, part.v0);
        EXPECT_GE(both.v1, part.v1);
        EXPECT_NE(trimmed.drawn_parts_version(), version) << "a part that grew is told";

        const engine::SpriteTexture* whole = kept.get("Test/margined", 128, 128);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(same_rect(whole->held, {0, 0, 128, 128})) << "offscreen pictures keep the whole raster";
        EXPECT_EQ(kept.drawn_part("Test/margined"), engine::SpritePart{});

        // Transparent all over: loaded (no texture, nowhere drawn), not a failure.
        const engine::SpriteTexture* clear = trimmed.get("Test/clear", 50, 50);
        // The entry is there but its texture is null, so a non-null result alone does not mean
        // there is something to draw.
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(clear->texture, nullptr);
        const engine::SpritePart none = trimmed.drawn_part("Test/clear");
        // An empty part has no extent in at least one direction; the default SpritePart would mean
        // the whole rect instead.
        EXPECT_FALSE(none.u1 > none.u0 && none.v1 > none.v0);
        EXPECT_EQ(log.count("clear.svg"), 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Drawn pixel for pixel (the rect at its bucket's size on a 720 x 1280 output), a trimmed picture
// gives the very pixels of the whole raster, however it is placed, mirrored, filled or tinted.
TEST_F(TrimmedSpriteTest, ATrimmedPictureDrawsThePixelsOfTheWholeOne) {
    // A negative scale mirrors the picture. The fill amounts are chosen against the bar, which
    // spans 76.8..115.2 from the left and 12.8..38.4 from the top: 0.7 from the left ends at 89.6,
    // inside it; 0.05 from the right starts at 121.6, past it; 0.2 from the top ends at 25.6,
    // halfway through.
    struct Case {
        const char* name;
        Vec2 scale;
        FillMethod fill;
        float amount;
        int origin;
        Color color;
    };
    const std::vector<Case> cases = {
        {"upright", {1, 1}, FillMethod::None, 1, 0, {1, 1, 1, 1}},
        {"mirrored left to right", {-1, 1}, FillMethod::None, 1, 0, {1, 1, 1, 1}},
        {"upside down", {1, -1}, FillMethod::None, 1, 0, {1, 1, 1, 1}},
        {"both", {-1, -1}, FillMethod::None, 1, 0, {1, 1, 1, 1}},
        {"tinted, see-through", {1, 1}, FillMethod::None, 1, 0, {1, 0.5f, 0.2f, 0.6f}},
        {"filled from the left into the bar", {1, 1}, FillMethod::Horizontal, 0.7f, 0, {1, 1, 1, 1}},
        {"filled from the right, not reaching it", {1, 1}, FillMethod::Horizontal, 0.05f, 1, {1, 1, 1, 1}},
        {"filled from the top, mirrored", {-1, 1}, FillMethod::Vertical, 0.2f, 1, {1, 1, 1, 1}},
        {"filled from the bottom", {1, 1}, FillMethod::Vertical, 0.8f, 0, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect("Backdrop", {0, 0}, {720, 1280}, {0.95f, 0.85f, 0.9f, 1});
        // At 1:1 this rect starts at column 360 - 50 - 64 = 246 and row 640 - 70 - 64 = 506. Both
        // are whole, so texels fall exactly on pixels and exact equality can be asked for.
        GameObject& o = rect("Picture", {-50, 70}, {128, 128}, c.color, nullptr, "Test/margined");
        o.rect().set_local_scale({c.scale.x, c.scale.y, 1});
        Image& image = *o.get_component<Image>();
        image.fill_method = c.fill;
        image.set_fill_amount(c.amount);
        image.fill_origin = c.origin;

        SDL_Surface* whole = draw(SpriteCache::Margins::Kept);
        SDL_Surface* trimmed = draw(SpriteCache::Margins::Trimmed);
        int differing = 0;
        int drawn = 0;  // pixels not of the backdrop
        // The top left pixel, which the picture near the middle does not reach.
        const Uint32 backdrop = *static_cast<const Uint32*>(whole->pixels);
        for (int y = 0; y < whole->h; ++y) {
            const auto* a =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
            const auto* b =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(trimmed->pixels) + y * trimmed->pitch);
            for (int x = 0; x < whole->w; ++x) {
                // Compares the full 32-bit values without tolerance; rows are found by pitch
                // because a surface may pad them.
                differing += a[x] != b[x];
                drawn += a[x] != backdrop;
            }
        }
        EXPECT_EQ(differing, 0);
        // Guards against two equally empty images passing as equal. The smallest bar among these
        // cases is the 0.7 fill, about 12.8 x 25.6 = 327 pixels, which leaves room above 250.
        if (c.amount > 0.5f) EXPECT_GT(drawn, 250) << "the bar is drawn";
        SDL_FreeSurface(whole);
        SDL_FreeSurface(trimmed);
        // The world is kept from case to case, so both objects have to go or they would be drawn
        // along with the next case's.
        for (const char* name : {"Backdrop", "Picture"})
            if (GameObject* g = world.find_any(name)) world.destroy(g);
        world.step_frame(1.0 / 60);
    }
}

// Turned, scaled or filled round, the software renderer samples a cut rect from other starting
// points, so the pixels may differ at the bar's edges: the bar must still be where it was.
TEST_F(TrimmedSpriteTest, ATurnedOrRadiallyFilledTrimmedPictureStaysInPlace) {
    struct Case {
        const char* name;
        float degrees;
        FillMethod fill;
        float amount;
        std::vector<Vec2> blue;   // canvas points (world units, y up) in the bar
        std::vector<Vec2> white;  // and where the whole picture shows nothing
    };
    // The rect is 128 x 128 about (0, 0); the bar's middle is 32 right of its centre and 38.4 up.
    const std::vector<Case> cases = {
        {"a quarter turn", 90, FillMethod::None, 1, {{-38.4f, 32}}, {{32, 38.4f}, {38.4f, -32}}},
        {"half a turn", 180, FillMethod::None, 1, {{-32, -38.4f}}, {{32, 38.4f}}},
        {"a little turned", 20, FillMethod::None, 1, {{16.9f, 47.0f}}, {{32, 30}, {-32, 38.4f}}},
        {"filled round through the bar", 0, FillMethod::Radial360, 0.75f, {{32, 38.4f}}, {{-32, 38.4f}}},
        {"filled round short of the bar", 0, FillMethod::Radial360, 0.25f, {}, {{32, 38.4f}}},
        {"filled round and turned", 90, FillMethod::Radial360, 0.9f, {{-38.4f, 32}}, {{32, 38.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect("Backdrop", {0, 0}, {720, 1280}, {1, 1, 1, 1});
        GameObject& o = rect("Picture", {0, 0}, {128, 128}, {1, 1, 1, 1}, nullptr, "Test/margined");
        o.rect().set_local_rotation({0, 0, c.degrees});
        Image& image = *o.get_component<Image>();
        image.fill_method = c.fill;
        image.set_fill_amount(c.amount);
        // The untrimmed raster goes through the same checks, so a wrong expected point fails for
        // both settings, while a trimming error fails only for the second.
        for (SpriteCache::Margins margins : {SpriteCache::Margins::Kept, SpriteCache::Margins::Trimmed}) {
            SCOPED_TRACE(margins == SpriteCache::Margins::Kept ? "whole raster" : "trimmed");
            for (int scale : {1, 2}) {
                SCOPED_TRACE("output 1:" + std::to_string(scale));
                SDL_Surface* picture = draw(margins, 720 * scale, 1280 * scale);
                // Canvas to pixel: the origin is the middle of the canvas and y is flipped. At
                // scale 2, (32, 38.4) reads column 784 and row 1203.
                auto at = [&](Vec2 p) {
                    const int x = static_cast<int>((360.0f + p.x) * static_cast<float>(scale));
                    const int y = static_cast<int>((640.0f - p.y) * static_cast<float>(scale));
                    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
                    SDL_Color got{};
                    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], picture->format, &got.r, &got.g, &got.b,
                                &got.a);
                    return got;
                };
                for (Vec2 p : c.blue) EXPECT_TRUE(near(at(p), k_blue, 8)) << str(at(p)) << " at " << p.x << "," << p.y;
                for (Vec2 p : c.white)
                    EXPECT_TRUE(near(at(p), {255, 255, 255, 255}, 8)) << str(at(p)) << " at " << p.x << "," << p.y;
                SDL_FreeSurface(picture);
            }
        }
        for (const char* name : {"Backdrop", "Picture"})
            if (GameObject* g = world.find_any(name)) world.destroy(g);
        world.step_frame(1.0 / 60);
    }
}

}  // namespace

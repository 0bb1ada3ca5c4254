// The sprite cache: sizes it rasterises at, failures, PNG fallback, and the window's background
// loading.

#include "platform/backends/sdl/render/render_fixture.hpp"
#include "platform/backends/sdl/render/sprite_atlas.hpp"

namespace {

using namespace render_test;

class SpriteCacheTest : public RenderTest {
protected:
    // The members are initialised in the order they are declared: surface, then the renderer that
    // draws into it, then the cache that uses the renderer. Reordering the declarations would hand
    // over pointers that are not yet set.
    SpriteCacheTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)),
          cache(m_renderer, m_assets / "sprites") {}
    // The cache member is destroyed only after this body has run, when the renderer is already
    // gone. Clearing it first releases its textures while their renderer still exists; the surface
    // goes last because the renderer draws into it.
    ~SpriteCacheTest() override {
        cache.clear();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    engine::SpriteCache cache;
};

TEST_F(SpriteCacheTest, RasterisesAtTheDrawnSizeRoundedUpToABucket) {
    struct Case {
        float pixels;
        int bucket;
    };
    // Buckets run from 32 to 4096, and larger requests stay at 4096. The steps widen with size:
    // 257 goes up to 288, the next multiple of 32, while 600 passes 608 and goes to 640.
    for (Case c : std::vector<Case>{{0, 32},
                                    {1, 32},
                                    {32, 32},
                                    {33, 64},
                                    {256, 256},
                                    {257, 288},
                                    {600, 640},
                                    {1000, 1024},
                                    {1100, 1152},
                                    {4000, 4096},
                                    {90000, 4096}})
        EXPECT_EQ(engine::SpriteCache::bucket(c.pixels), c.bucket) << c.pixels;

    const engine::SpriteTexture* small = cache.get("Test/red", 100, 40);
    ASSERT_NE(small, nullptr);
    EXPECT_GE(small->width, 100);
    EXPECT_GE(small->height, 40);
    // A scale tween inside one bucket keeps the texture.
    EXPECT_EQ(cache.get("Test/red", 120, 50)->texture, small->texture);
    // Still one texture: 100 x 40 and 120 x 50 round up to the same bucket, so the second request
    // rasterises nothing.
    EXPECT_EQ(cache.texture_count(), 1u);
    // Four times larger (a 4x screenshot): rasterised again, sharp at that size.
    const engine::SpriteTexture* large = cache.get("Test/red", 400, 160);
    EXPECT_GE(large->width, 400);
    EXPECT_GE(large->height, 160);
    EXPECT_EQ(cache.texture_count(), 2u);
    // A rect of other proportions than the art: both sides at least as sharp as drawn.
    const engine::SpriteTexture* stretched = cache.get("Test/wide", 300, 300);
    ASSERT_NE(stretched, nullptr);
    EXPECT_GE(stretched->width, 300);
    EXPECT_GE(stretched->height, 300);
    // Only a few sizes are kept per sprite.
    for (int px = 32; px <= 1024; px += 32) cache.get("Test/red", static_cast<float>(px), static_cast<float>(px));
    // The loop asks for 32 different sizes of one sprite. At most k_max_sizes of them may remain,
    // and the extra one is the texture of Test/wide from above.
    EXPECT_LE(cache.texture_count(), static_cast<std::size_t>(engine::SpriteCache::k_max_sizes + 1));
}

TEST_F(SpriteCacheTest, AFailureIsRememberedAndLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.get("Test/not-there", 100, 100), nullptr);
    EXPECT_EQ(log.count("Test/not-there.svg"), 1);
    // A valid sprite now exists under the missing name. The cache must still answer null, which
    // shows that the failure is remembered and the disk is not searched again.
    write_file(m_assets / "sprites" / "Test" / "not-there.svg", solid_svg(8, 8, "#ff0000"));
    EXPECT_EQ(cache.get("Test/not-there", 100, 100), nullptr) << "not looked for again every frame";
    EXPECT_EQ(log.count("Test/not-there.svg"), 1);
}

TEST_F(SpriteCacheTest, LoadsAPngWhenThereIsNoSvg) {
    // A 10 x 6 bitmap whose name has no SVG beside it, so the cache has to fall back to the PNG.
    // The size is far below the 500 x 500 asked for, so enlarging it on load would show.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(png, (m_assets / "sprites" / "Test" / "blue.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    const engine::SpriteTexture* t = cache.get("Test/blue", 500, 500);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 10);
    EXPECT_EQ(t->height, 6);
    // Any requested size leads to the same texture, unlike an SVG, which gets one per bucket.
    EXPECT_EQ(cache.get("Test/blue", 20, 20)->texture, t->texture) << "a PNG has one size";
}

// Packed (the window's cache): small pictures share atlas pages, each in a cell of its own; large
// ones keep a texture of their own; a page goes when its last picture is dropped.
TEST_F(SpriteCacheTest, SmallPicturesShareAnAtlasPageAndLeaveItWhenDropped) {
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(png, (m_assets / "sprites" / "Test" / "blue.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    engine::SpriteCache packed(m_renderer, m_assets / "sprites", engine::SpriteCache::Loading::Synchronous,
                               engine::SpriteCache::Margins::Kept, engine::SpriteCache::Packing::Atlas);
    struct Case {
        const char* sprite;
        float w, h;
        bool shared;
    };
    const std::vector<Case> cases = {
        {"Test/red", 64, 64, true},     {"Test/wide", 100, 50, true},
        {"Test/blue", 10, 6, true},     {"Test/red", 256, 256, true},  // the largest bucket that still fits a cell
        {"Test/wide", 600, 300, false},
    };
    std::vector<engine::SpriteTexture> got;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.w));
        const engine::SpriteTexture* t = packed.get(c.sprite, c.w, c.h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->shared, c.shared);
        if (c.shared) {
            EXPECT_EQ(t->texture_width, engine::SpriteAtlas::k_page_size);
            EXPECT_LE(t->x + t->width, t->texture_width);
            EXPECT_LE(t->y + t->height, t->texture_height);
        } else {
            EXPECT_EQ(t->x, 0);
            EXPECT_EQ(t->texture_width, t->width) << "all of its own texture";
        }
        got.push_back(*t);
    }
    EXPECT_EQ(packed.atlas_pages(), 1u);
    for (std::size_t i = 1; i < got.size(); ++i)
        if (got[i].shared) EXPECT_EQ(got[i].texture, got[0].texture) << "one page for all the small ones";
    EXPECT_EQ(packed.texture_count(), cases.size());

    const std::uint64_t mark = packed.use_mark();
    packed.get("Test/blue", 10, 6);
    packed.drop_unused_since(mark);
    EXPECT_EQ(packed.texture_count(), 1u);
    EXPECT_EQ(packed.atlas_pages(), 1u) << "the blue picture still lives there";
    packed.drop_unused_since(packed.use_mark());
    EXPECT_EQ(packed.texture_count(), 0u);
    EXPECT_EQ(packed.atlas_pages(), 0u);
}

// --- sprites loaded in the background (the window's cache) ------------------------------------------

// Pumps until nothing is in flight, for at most about 2 s; how many pumps brought a texture.
int settle(engine::SpriteCache& cache) {
    using namespace std::chrono_literals;
    int arrivals = 0;
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (cache.pending() > 0 && std::chrono::steady_clock::now() < until) {
        // After an arrival it pumps again at once, in case more are ready, and sleeps only when
        // nothing came. On a timeout it simply returns, so callers check the count, the pending
        // number or the texture afterwards.
        if (cache.pump())
            ++arrivals;
        else
            std::this_thread::sleep_for(2ms);
    }
    return arrivals;
}

class SpriteCacheBackgroundTest : public RenderTest {
protected:
    SpriteCacheBackgroundTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {
        SDL_RenderSetLogicalSize(m_renderer, 720, 1280);
        // The cache is built in the body, once the renderer exists. Being optional, it can also be
        // destroyed at a chosen moment: the destructor resets it before the renderer goes away.
        cache.emplace(m_renderer, m_assets / "sprites", engine::SpriteCache::Loading::Background);
    }
    ~SpriteCacheBackgroundTest() override {
        cache.reset();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    // The software renderer's output at a canvas point (world units, y up).
    SDL_Color pixel(Vec2 point) const {
        // World (0, 0) is pixel (360, 640), and y is flipped: (45, 45) reads column 405, row 595.
        // The surface has the logical size, so no scaling is needed. Drawing must have been
        // flushed before this reads the pixels.
        const int x = static_cast<int>(360.0f + point.x);
        const int y = static_cast<int>(640.0f - point.y);
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::optional<engine::SpriteCache> cache;
};

// Sizes between whole pixels, as in a scale tween, go by buckets (whole ones at rest are exact,
// see the next test).
TEST_F(SpriteCacheBackgroundTest, NothingUntilPumpedThenTheTextureAndMeanwhileTheNearestSize) {
    EXPECT_FALSE(cache->pump()) << "nothing asked for, nothing arrives";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache->get("Test/red", 100.5f, 40.5f), nullptr) << "not loaded yet";
    EXPECT_EQ(cache->pending(), 1u) << "asked of the worker once";
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* small = cache->get("Test/red", 100.5f, 40.5f);
    ASSERT_NE(small, nullptr);
    SDL_Texture* small_texture = small->texture;
    EXPECT_GE(small->width, 100);
    EXPECT_GE(small->height, 40) << "rasterised to cover the bucket, as when synchronous";
    EXPECT_EQ(cache->texture_count(), 1u);
    EXPECT_FALSE(cache->pump());
    EXPECT_EQ(cache->get("Test/red", 120.5f, 50.5f)->texture, small_texture) << "the same bucket is not asked again";
    EXPECT_EQ(cache->pending(), 0u);

    // A new size: the one there is, drawn scaled, until the new one arrives.
    EXPECT_EQ(cache->get("Test/red", 400.5f, 160.5f)->texture, small_texture);
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* large = cache->get("Test/red", 400.5f, 160.5f);
    ASSERT_NE(large, nullptr);
    SDL_Texture* large_texture = large->texture;
    EXPECT_NE(large_texture, small_texture);
    EXPECT_GE(large->width, 400);
    EXPECT_GE(large->height, 160);
    struct Case {
        float w, h;
        bool meanwhile_large;  // else the small one
    };
    for (Case c : std::vector<Case>{{200.5f, 80.5f, true},     // the smallest that is large enough
                                    {1000.5f, 1000.5f, true},  // else the largest
                                    {33.5f, 33.5f, false}}) {
        SCOPED_TRACE(c.w);
        SDL_Texture* meanwhile = c.meanwhile_large ? large_texture : small_texture;
        const engine::SpriteTexture* t = cache->get("Test/red", c.w, c.h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texture, meanwhile);
        settle(*cache);
        t = cache->get("Test/red", c.w, c.h);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->texture, meanwhile) << "its own size arrived";
        EXPECT_GE(t->width, static_cast<int>(c.w));
        // Back to the two sizes the next case expects to find.
        cache->clear();
        cache->get("Test/red", 100.5f, 40.5f);
        cache->get("Test/red", 400.5f, 160.5f);
        settle(*cache);
        small_texture = cache->get("Test/red", 100.5f, 40.5f)->texture;
        large_texture = cache->get("Test/red", 400.5f, 160.5f)->texture;
    }

    // A PNG too, at its own size.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(png, (m_assets / "sprites" / "Test" / "blue.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(cache->get("Test/blue", 500, 500), nullptr);
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* blue = cache->get("Test/blue", 500, 500);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->width, 10);
    EXPECT_EQ(blue->height, 6);
}

// A picture at rest (shown at a whole-pixel size, first or again) is rasterised at exactly its
// drawn size, once: no bucket first. A size that changes from frame to frame goes by buckets,
// and once it rests the exact size replaces the bucket it was drawn from meanwhile.
TEST_F(SpriteCacheBackgroundTest, APictureAtRestIsRasterisedAtItsDrawnSize) {
    EXPECT_EQ(cache->get("Test/wide", 150, 75), nullptr);
    EXPECT_EQ(settle(*cache), 1) << "one rasterisation, at the size drawn";
    const engine::SpriteTexture* rest = cache->get("Test/wide", 150, 75);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->width, 150);
    EXPECT_EQ(rest->height, 75);
    EXPECT_EQ(cache->pending(), 0u);

    // A tween: each frame another size, from a bucket (160 x 96 serves these five).
    for (int step = 1; step <= 5; ++step) {
        const float w = 150.0f + 2.0f * static_cast<float>(step);
        const engine::SpriteTexture* moving = cache->get("Test/wide", w, w / 2.0f);
        ASSERT_NE(moving, nullptr);
        EXPECT_NE(moving->width, static_cast<int>(w)) << "a bucket while the size changes";
        settle(*cache);
    }
    EXPECT_EQ(cache->texture_count(), 2u) << "the exact 150 x 75 and one bucket";

    // At rest at 160 x 80 (asked again at the same size): exactly that, and the bucket goes.
    cache->get("Test/wide", 160, 80);
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* rested = cache->get("Test/wide", 160, 80);
    ASSERT_NE(rested, nullptr);
    EXPECT_EQ(rested->width, 160);
    EXPECT_EQ(rested->height, 80);
    EXPECT_EQ(cache->texture_count(), 2u) << "150 x 75 and 160 x 80, no bucket";
}

TEST_F(SpriteCacheBackgroundTest, AFailureIsLoggedOnceAndNeverDrawn) {
    // The file exists but does not hold an image, and there is no SVG of that name. The failure
    // therefore comes from decoding the PNG, and the log must name the .png file.
    write_file(m_assets / "sprites" / "Test" / "bad.png", "not a png either");
    struct Case {
        const char* sprite;
        const char* file;  // as the log names it
    };
    for (Case c : std::vector<Case>{{"Test/not-there", "Test/not-there.svg"},  // found missing at once
                                    {"Test/broken", "Test/broken.svg"},        // fails on the worker
                                    {"Test/bad", "Test/bad.png"}}) {
        SCOPED_TRACE(c.sprite);
        LogCapture log;
        // Several sizes before any failure comes back: all of them fail, one line says so.
        for (int i = 0; i < 5; ++i) {
            const float px = 100.0f + 100.0f * static_cast<float>(i);
            EXPECT_EQ(cache->get(c.sprite, px, px), nullptr);
        }
        settle(*cache);
        EXPECT_EQ(cache->pending(), 0u);
        // 700 was not among the sizes asked for above (100 to 500). Null with nothing pending
        // shows that the failure counts for the whole sprite, not for one size.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(cache->get(c.sprite, 700, 700), nullptr);
        EXPECT_EQ(cache->pending(), 0u) << "not tried again";
        EXPECT_EQ(log.count(c.file), 1);
    }
    EXPECT_EQ(cache->texture_count(), 0u);
}

TEST_F(SpriteCacheBackgroundTest, DestroyingWithImagesInFlightReturnsPromptly) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        std::chrono::milliseconds before;  // time for the worker to finish some, not pumped
    };
    for (Case c : std::vector<Case>{{"all still queued", 0ms}, {"some finished and not pumped", 300ms}}) {
        SCOPED_TRACE(c.name);
        std::optional<engine::SpriteCache> doomed;
        doomed.emplace(m_renderer, m_assets / "sprites", engine::SpriteCache::Loading::Background);
        // Steps of 128 from 1024 to 2048 each fall in a bucket of their own, so none of the
        // requests merge: nine sizes for two sprites make the 18 pending.
        for (float px = 1024.0f; px <= 2048.0f; px += 128.0f) {  // nine buckets each
            doomed->get("Test/red", px, px);
            doomed->get("Test/wide", px, px * 0.5f);
        }
        EXPECT_EQ(doomed->pending(), 18u);
        // Nothing is pumped during the wait, so whatever the worker finishes stays with the cache
        // and must be released when it is destroyed.
        std::this_thread::sleep_for(c.before);
        // The clock starts after the wait, so only the destruction is measured.
        const auto start = std::chrono::steady_clock::now();
        doomed.reset();  // queued images dropped, finished surfaces freed (the sanitizer build checks)
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "waits for one image at most";
    }
}

TEST_F(SpriteCacheBackgroundTest, ASceneDrawsTheSpriteOnceItArrivesAndScaledMeanwhile) {
    GameObject& art = rect("Art", {0, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, "Test/red");
    engine::FontLibrary fonts(m_renderer, m_assets);
    engine::SceneRenderer scene(m_renderer, *cache, fonts);
    auto frame = [&] {
        // Pumping comes first, so a texture that has arrived is used in this same frame. The flush
        // at the end makes the surface current for pixel().
        cache->pump();
        scene.clear();
        scene.draw(world);
        SDL_RenderFlush(m_renderer);
    };
    // The first draw is what requests the sprite. It paints nothing yet, and the later frame shows
    // it only because settle() has pumped the texture in between.
    frame();
    EXPECT_TRUE(near(pixel({0, 0}), engine::k_clear_color)) << "not drawn before it is loaded";
    settle(*cache);
    frame();
    for (Vec2 p : std::vector<Vec2>{{0, 0}, {45, 45}, {-45, -45}})
        EXPECT_TRUE(near(pixel(p), k_red)) << p.x << "," << p.y << ": " << str(pixel(p));
    EXPECT_TRUE(near(pixel({60, 0}), engine::k_clear_color));

    // Four times larger: the first frame already covers the new rect, with the small texture.
    art.rect().size = {400, 400};
    frame();
    // Drawing at the new size has queued exactly one larger image, and it has not been pumped in
    // yet. The red checked next, up to 190 units out where the old rect ended at 50, is therefore
    // the small texture stretched.
    EXPECT_EQ(cache->pending(), 1u);
    for (Vec2 p : std::vector<Vec2>{{0, 0}, {190, 190}, {-190, -190}})
        EXPECT_TRUE(near(pixel(p), k_red)) << p.x << "," << p.y << ": " << str(pixel(p));
    EXPECT_TRUE(near(pixel({210, 0}), engine::k_clear_color));
    settle(*cache);
    EXPECT_EQ(cache->texture_count(), 2u);
}

}  // namespace

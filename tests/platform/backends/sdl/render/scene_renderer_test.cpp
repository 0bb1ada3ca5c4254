// Drawing a World offscreen, checked pixel by pixel: where rects land, fills, draw order, tint,
// missing sprites, scale, sharpness and text.

#include <cstring>

#include "platform/backends/sdl/render/render_fixture.hpp"

namespace {

using namespace render_test;

// --- where a plain rectangle lands -----------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vec2 pos;
    Vec2 size;
    // Pivot in fractions of the rect's own size, with (0, 0) at bottom-left. The pivot point
    // itself lands on pos, and the rect turns about it: size 120 x 80 at (-300, -500) with pivot
    // (0, 0) covers x -300 to -180 and y -500 to -420.
    Vec2 pivot;
    // Positive degrees turn anticlockwise with y up. A 200-long bar held at its left end and
    // turned by 90 therefore points upwards, from y 0 to y 200.
    float degrees;
    Vec2 parent_scale;  // the rect is a child of an image-less object with this scale at (0, 0)
    // World points, origin at the canvas centre and y up, that must come out red. Those in the
    // next list must keep the clear colour. The points stay at least 5 units off an edge, so a
    // blended edge pixel cannot decide a case.
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

TEST_F(RenderTest, PlainRectangleLandsWhereItsRectSays) {
    // The parent's scale acts on both the position and the size of its child: at scale 2, a 40 x
    // 40 rect at (50, 0) is drawn centred on (100, 0), covering x 60 to 140 and y -40 to 40. The
    // point (55, 0) would be inside an unscaled rect and must be clear here.
    const std::vector<PlacementCase> cases = {
        {"centred",
         {100, 200},
         {200, 100},
         {0.5f, 0.5f},
         0,
         {1, 1},
         {{100, 200}, {5, 155}, {195, 245}},
         {{-10, 200}, {210, 200}, {100, 260}, {100, 140}}},
        {"pivot at bottom-left",
         {-300, -500},
         {120, 80},
         {0, 0},
         0,
         {1, 1},
         {{-295, -495}, {-185, -425}},
         {{-305, -495}, {-175, -495}, {-295, -415}, {-295, -505}}},
        {"turned a quarter about its centre",
         {0, 0},
         {300, 40},
         {0.5f, 0.5f},
         90,
         {1, 1},
         {{0, 0}, {0, 140}, {0, -140}},
         {{100, 0}, {-100, 0}, {0, 160}}},
        {"turned about its left end",
         {0, 0},
         {200, 20},
         {0, 0.5f},
         90,
         {1, 1},
         {{0, 10}, {0, 190}},
         {{0, -20}, {100, 0}, {0, 210}}},
        {"inside a parent scaled twice",
         {50, 0},
         {40, 40},
         {0.5f, 0.5f},
         0,
         {2, 2},
         {{100, 0}, {65, -35}, {135, 35}},
         {{55, 0}, {145, 0}, {100, 45}}},
    };
    // A plain rectangle is a quad of its own; a sprite goes through SDL's rotated copy.
    for (const char* sprite : {"", "Test/red"}) {
        for (const PlacementCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (*sprite ? " (sprite)" : " (plain)"));
            GameObject& holder = world.create_object(std::string("Holder ") + c.name);
            // The holder has the size of the canvas and sits at its centre, so at scale 1 a
            // child's position reads directly as a canvas point.
            holder.rect().size = {720, 1280};
            holder.rect().set_local_scale({c.parent_scale.x, c.parent_scale.y, 1});
            GameObject& o = rect(c.name, c.pos, c.size, {1, 0, 0, 1}, &holder, sprite);
            // Pivot and rotation are set after the rect is made but before the picture is taken.
            // The position stays as given, so a changed pivot moves the painted area around that
            // point.
            o.rect().pivot = c.pivot;
            o.rect().set_local_rotation({0, 0, c.degrees});
            auto picture = shoot();
            for (Vec2 p : c.inside)
                EXPECT_TRUE(near(picture->canvas(p), k_red))
                    << "at " << p.x << "," << p.y << ": " << str(picture->canvas(p));
            for (Vec2 p : c.outside)
                EXPECT_TRUE(near(picture->canvas(p), engine::k_clear_color))
                    << "at " << p.x << "," << p.y << ": " << str(picture->canvas(p));
            // Each case leaves its objects in the world. Switching the holder off takes its child
            // out of the later pictures, where leftover red would spoil the points that must be
            // clear.
            holder.set_active(false);
        }
    }
}

// --- fills, for plain rectangles and for sprites -------------------------------------------------

struct FillCase {
    const char* name;
    FillMethod method;
    // The side the fill starts from, read according to the method: 0 left and 1 right for
    // horizontal, 0 bottom and 1 top for vertical, and 0 bottom, 1 right, 2 top, 3 left for
    // radial.
    int origin;
    bool clockwise;
    // For a linear fill this is the share of the width or height, for a radial one the share of
    // the turn given by degrees below. Nine tenths of 360 anticlockwise from the top is 324
    // degrees and leaves a gap from 54 to 90, which holds only sample 1 at 67.5.
    float amount;
    // Which of eight sample points are painted: at 40 % of the rect's half sizes from its centre,
    // at 22.5 + 45 k degrees of its normalised square (k = 0..7, anticlockwise from the right),
    // so none lies on an edge of a half, a quarter or an eighth.
    std::vector<bool> painted;
    // Amount and arc multiply: half of a 180-degree arc is 90 degrees. Started from the left and
    // going anticlockwise, it spans 180 to 270 and paints samples 4 (202.5) and 5 (247.5).
    float degrees = 360.0f;  // the turn a full radial fill covers
};

TEST_F(RenderTest, FillsPaintOnlyTheirPart) {
    const std::vector<FillCase> cases = {
        {"horizontal half from the left", FillMethod::Horizontal, 0, true, 0.5f, {0, 0, 1, 1, 1, 1, 0, 0}},
        {"horizontal half from the right", FillMethod::Horizontal, 1, true, 0.5f, {1, 1, 0, 0, 0, 0, 1, 1}},
        {"vertical half from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"vertical fifth from the top", FillMethod::Vertical, 1, true, 0.2f, {0, 1, 1, 0, 0, 0, 0, 0}},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"radial quarter from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {0, 0, 0, 0, 1, 1, 0, 0}},
        {"radial quarter from the bottom, anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {0, 0, 0, 0, 0, 0, 1, 1}},
        {"radial half from the left, clockwise", FillMethod::Radial360, 3, true, 0.5f, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"radial three quarters from the right, clockwise",
         FillMethod::Radial360,
         1,
         true,
         0.75f,
         {0, 0, 1, 1, 1, 1, 1, 1}},
        {"radial nine tenths from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.9f,
         {1, 0, 1, 1, 1, 1, 1, 1}},
        {"radial eighth from the right, anticlockwise",
         FillMethod::Radial360,
         1,
         false,
         0.125f,
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"radial three eighths from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.375f,
         {0, 0, 1, 1, 1, 0, 0, 0}},
        {"nothing at fill 0", FillMethod::Radial360, 0, true, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no fill method draws whole", FillMethod::None, 0, true, 0.3f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"radial at fill 1 draws whole", FillMethod::Radial360, 0, true, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
        // Arcs: a full fill of a 90-degree radial is a quadrant, not the whole image.
        {"90-degree arc, full, from the top, clockwise",
         FillMethod::Radial360,
         2,
         true,
         1.0f,
         {1, 1, 0, 0, 0, 0, 0, 0},
         90.0f},
        {"180-degree arc, half, from the left, anticlockwise",
         FillMethod::Radial360,
         3,
         false,
         0.5f,
         {0, 0, 0, 0, 1, 1, 0, 0},
         180.0f},
    };
    // All cases at once on a grid of 3 x 6 cells; a square and a flat rect (fills are measured in
    // the rect's own proportions, so a quarter of a flat rect is still its quadrant), each plain
    // (a quad of its own) and as a sprite (SDL's clipped copy, or the textured fan).
    auto cell_centre = [](std::size_t i) {
        // Columns lie at x -240, 0 and 240, rows from y 530 down in steps of 210. Case 4 is in
        // column 1 of row 1, at (0, 320). Rects of 200 x 200 leave gaps of 40 across and 10 down,
        // so neighbours never overlap.
        return Vec2{-240.0f + 240.0f * static_cast<float>(i % 3), 530.0f - 210.0f * static_cast<float>(i / 3)};
    };
    // A nineteenth case would start a seventh row at y -730, below the canvas edge at -640, and
    // its samples would lie outside the picture. The assertion stops the test before that can
    // happen.
    ASSERT_LE(cases.size(), 18u) << "the grid holds 18 cells";
    for (const Vec2 size : {Vec2{200, 200}, Vec2{200, 100}}) {
        for (const char* sprite : {"", "Test/red"}) {
            // Each pairing of size and sprite gets its own grid and its own picture, four in all.
            // The grid is switched off at the end of its round, so the next picture shows only the
            // new one.
            GameObject& grid = world.create_object("Grid");
            grid.rect().size = {720, 1280};
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const FillCase& c = cases[i];
                // The fill settings live on the Image component, which is fetched from the object
                // that rect() returns. They are all set before shoot(), since one picture serves
                // every case of the grid.
                Image& image = *rect(c.name, cell_centre(i), size, {1, 0, 0, 1}, &grid, sprite).get_component<Image>();
                image.fill_method = c.method;
                image.fill_origin = c.origin;
                image.fill_clockwise = c.clockwise;
                image.set_fill_amount(c.amount);
                image.fill_degrees = c.degrees;
            }
            auto picture = shoot();
            for (std::size_t i = 0; i < cases.size(); ++i) {
                SCOPED_TRACE(std::string(cases[i].name) + (*sprite ? ", sprite" : ", plain") +
                             (size.y < size.x ? ", flat" : ""));
                for (int k = 0; k < 8; ++k) {
                    // The sample is a vector of length 0.8 in a square reaching from -1 to 1,
                    // turned anticlockwise. For k = 0 it is about (0.74, 0.31), and for k = 1
                    // about (0.31, 0.74). The top fifth begins at 0.6, so a vertical fill of 0.2
                    // paints sample 1 but not sample 0.
                    const Vec2 unit = engine::rotate({0.8f, 0.0f}, 22.5f + 45.0f * static_cast<float>(k));
                    // Scaling by the half sizes stretches the sample along with the rect: sample 0
                    // is about (74, 31) from the centre of a 200 x 200 rect and (74, 15) in a 200
                    // x 100 one. The same table of painted samples can thus serve both shapes.
                    const Vec2 at = cell_centre(i) + unit * (size * 0.5f);
                    const SDL_Color got = picture->canvas(at);
                    const SDL_Color want =
                        cases[i].painted[static_cast<std::size_t>(k)] ? k_red : engine::k_clear_color;
                    EXPECT_TRUE(near(got, want)) << "sample " << k << ": " << str(got);
                }
            }
            grid.set_active(false);
        }
    }
}

// --- order, visibility and tint --------------------------------------------------------------------

TEST_F(RenderTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    // The parent covers -150 to 150 both ways, so every point sampled below lies on it. Under
    // spans x -100 to 0 and Over x -50 to 50, which makes x -80 belong to Under alone and x -20 to
    // both.
    GameObject& parent = rect("Parent", {0, 0}, {300, 300}, {0, 0, 1, 1});
    rect("Under", {-50, 0}, {100, 100}, {1, 0, 0, 1}, &parent);
    rect("Over", {0, 0}, {100, 100}, {0, 0, 1, 1}, &parent);
    // Created first but sorted above everything else.
    GameObject& overlay = rect("Overlay", {100, 100}, {60, 60}, {1, 0, 0, 1});
    overlay.sort_order = 10;
    world.create_object("Later root").rect().size = {720, 1280};
    rect("Later", {100, 100}, {60, 60}, {0, 0, 1, 1}, world.find("Later root"));
    // Moved to the front of the sibling order, the overlay would be covered by the blue rect at
    // the same place if only the hierarchy counted. Red at (100, 100) can then come only from the
    // sort order.
    overlay.set_sibling_index(0);

    auto picture = shoot();
    EXPECT_TRUE(near(picture->canvas({-80, 0}), k_red)) << "a child draws over its parent";
    EXPECT_TRUE(near(picture->canvas({-20, 0}), k_blue)) << "a later sibling draws over an earlier one";
    EXPECT_TRUE(near(picture->canvas({100, 100}), k_red)) << "a higher sort order draws last";
}

TEST_F(RenderTest, InactiveObjectsDisabledImagesAndTransparentOnesDrawNothing) {
    GameObject& hidden_parent = world.create_object("Hidden parent");
    hidden_parent.rect().size = {720, 1280};
    rect("Child of hidden", {-200, 300}, {100, 100}, {1, 0, 0, 1}, &hidden_parent);
    // The child stays active itself; it must vanish because its parent is inactive.
    hidden_parent.set_active(false);
    GameObject& disabled = rect("Disabled", {200, 300}, {100, 100}, {1, 0, 0, 1});
    // This disables the component, not the object. The object remains active, which is why its
    // child is still expected in the picture.
    disabled.get_component<Image>()->set_enabled(false);
    // The position is relative to the parent at (200, 300), so the child is centred on (200, 180).
    // It lies clear of the parent's own area, which ends at y 250, and the two can be sampled
    // separately.
    rect("Child of disabled image", {0, -120}, {40, 40}, {1, 0, 0, 1}, &disabled);
    GameObject& faded = rect("Faded", {-200, -300}, {100, 100}, {1, 0, 0, 1});
    // Two separate ways to reach zero opacity are covered: the render alpha here, with an opaque
    // colour, and the alpha of the colour itself in the next rect.
    faded.get_component<Image>()->set_render_alpha(0.0f);
    rect("Clear", {200, -300}, {100, 100}, {1, 0, 0, 0});

    auto picture = shoot();
    for (Vec2 p : std::vector<Vec2>{{-200, 300}, {200, 300}, {-200, -300}, {200, -300}})
        EXPECT_TRUE(near(picture->canvas(p), engine::k_clear_color))
            << p.x << "," << p.y << ": " << str(picture->canvas(p));
    EXPECT_TRUE(near(picture->canvas({200, 180}), k_red)) << "the children of a disabled image still draw";
}

TEST_F(RenderTest, ColourAndAlphaTintTheImage) {
    GameObject& half = rect("Half", {-150, 0}, {200, 200}, {1, 1, 1, 0.5f});
    (void)half;
    // The tint multiplies channel by channel: red art (1, 0, 0) times blue (0, 0, 1) leaves (0, 0,
    // 0). Half opacity comes from the render alpha here, whereas the plain rect gets it from its
    // colour.
    GameObject& faded = rect("Faded sprite", {150, 0}, {200, 200}, {0, 0, 1, 1}, nullptr, "Test/red");
    faded.get_component<Image>()->set_render_alpha(0.5f);
    auto picture = shoot();
    const SDL_Color bg = engine::k_clear_color;
    // At alpha one half, each channel is the mean of white and the background. A background
    // channel of 55, for instance, would give (255 + 55) / 2 = 155. The comparison allows a
    // difference of 6 to absorb rounding in the blend.
    const SDL_Color half_white{static_cast<Uint8>((255 + bg.r) / 2), static_cast<Uint8>((255 + bg.g) / 2),
                               static_cast<Uint8>((255 + bg.b) / 2), 255};
    EXPECT_TRUE(near(picture->canvas({-150, 0}), half_white, 6)) << str(picture->canvas({-150, 0}));
    // Red art tinted blue is black; at half alpha, half the background shows.
    const SDL_Color half_black{static_cast<Uint8>(bg.r / 2), static_cast<Uint8>(bg.g / 2), static_cast<Uint8>(bg.b / 2),
                               255};
    EXPECT_TRUE(near(picture->canvas({150, 0}), half_black, 6)) << str(picture->canvas({150, 0}));
}

// --- sprites that cannot be drawn ------------------------------------------------------------------

TEST_F(RenderTest, MissingOrBrokenSpriteDrawsNothingAndIsLoggedOnce) {
    for (const char* sprite : {"Test/not-there", "Test/broken"}) {
        SCOPED_TRACE(sprite);
        // A new capture for each sprite keeps the count of one sprite's lines apart from the
        // other's. It is in place before shoot(), the call during which the missing or broken file
        // is met.
        LogCapture log;
        GameObject& a = rect("A", {-100, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, sprite);
        GameObject& b = rect("B", {100, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, sprite);
        auto picture = shoot();
        EXPECT_TRUE(near(picture->canvas({-100, 0}), engine::k_clear_color));
        EXPECT_TRUE(near(picture->canvas({100, 0}), engine::k_clear_color));
        // Two images share the sprite within one picture, so a renderer that reported the failure
        // per image would log two lines and fail here.
        EXPECT_EQ(log.count(std::string(sprite) + ".svg"), 1) << "one line naming the file for two images";
        a.set_active(false);
        b.set_active(false);
    }
}

// --- picture size and sharpness ----------------------------------------------------------------------

TEST_F(RenderTest, ScaleMultipliesThePictureAndKeepsTheLayout) {
    // The rect covers x 0 to 200 and y 150 to 250 in world units. The points below are 5 units
    // either side of its right edge at x 200.
    rect("Red", {100, 200}, {200, 100}, {1, 0, 0, 1});
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // The same world is drawn at both scales, and the world points passed to canvas() do not
        // change. Only the picture grows, to 1440 x 2560 at scale 2.
        auto picture = shoot(scale);
        EXPECT_EQ(picture->width(), 720 * scale);
        EXPECT_EQ(picture->height(), 1280 * scale);
        EXPECT_TRUE(near(picture->canvas({100, 200}, scale), k_red));
        EXPECT_TRUE(near(picture->canvas({195, 245}, scale), k_red));
        EXPECT_TRUE(near(picture->canvas({205, 200}, scale), engine::k_clear_color));
    }
}

TEST_F(RenderTest, SpriteEdgesStaySharpAtFourTimesTheSize) {
    // A triangle whose long edge is diagonal: each row crosses it once. Rasterised at the size it is
    // drawn, a row has about one blended pixel there; rasterised at the canvas size and stretched
    // four times, it would have about four.
    write_file(m_assets / "sprites" / "Test" / "triangle.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
               R"(<polygon points="0,0 64,0 0,64" fill="#ff0000"/></svg>)");
    rect("Triangle", {0, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, "Test/triangle");
    constexpr int k_scale = 4;
    auto picture = shoot(k_scale);
    int blended = 0;
    int rows = 0;
    // Rows run from 40 units above the centre to 40 below, 10 short of the triangle's ends. At
    // scale 4 that is y 2400 up to 2720; a step of 7 samples 46 rows, counted in the loop header
    // for the average below.
    for (int y = (640 - 40) * k_scale; y < (640 + 40) * k_scale; y += 7, ++rows)
        for (int x = (360 - 50) * k_scale; x < (360 + 50) * k_scale; ++x) {
            const SDL_Color c = picture->at(x, y);
            // A pixel counts as blended when it is near neither the fill nor the background. The
            // tolerance of 12 keeps slight colour differences inside the triangle or outside it
            // from being counted as edge.
            if (!near(c, k_red, 12) && !near(c, engine::k_clear_color, 12)) ++blended;
        }
    EXPECT_LT(static_cast<double>(blended) / rows, 3.5) << "blended pixels per row across the edge";
}

// --- text ----------------------------------------------------------------------------------------

TEST_F(RenderTest, TextIsAlignedInItsRectAndTinted) {
    {
        engine::FontLibrary probe(nullptr, m_assets);
        ASSERT_TRUE(probe.available()) << "the game's font, assets/fonts/";
    }
    struct Case {
        engine::TextAlign align;
        int painted_third;  // 0 left, 1 middle, 2 right third of the rect
    };
    for (Case c : std::vector<Case>{
             {engine::TextAlign::Left, 0}, {engine::TextAlign::Center, 1}, {engine::TextAlign::Right, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        GameObject& o = world.create_object("Label");
        o.rect().size = {600, 300};
        o.rect().set_anchored_position({0, 300});
        auto& text = o.add_component<engine::Text>();
        text.text = "Hi";
        text.font_size = 60;
        text.bold = true;
        text.color = {0, 1, 0, 1};
        text.align = c.align;
        auto picture = shoot();
        int green[3] = {0, 0, 0};
        int outside = 0;
        for (int y = 640 - 300 - 150; y < 640 - 300 + 150; ++y)
            for (int x = 60; x < 660; ++x) {
                const SDL_Color p = picture->at(x, y);
                if (p.g < 200 || p.r > 80 || p.b > 80) continue;
                if (y < 640 - 300 - 60 || y >= 640 - 300 + 60)
                    ++outside;
                else
                    ++green[(x - 60) / 200];
            }
        for (int third = 0; third < 3; ++third) {
            if (third == c.painted_third)
                EXPECT_GT(green[third], 100) << "third " << third;
            else
                EXPECT_EQ(green[third], 0) << "third " << third;
        }
        EXPECT_EQ(outside, 0) << "vertically centred in the rect";
        o.set_active(false);
    }
}

// --- a backdrop colour becomes the clear -------------------------------------------------------

// draw_frame() must give exactly the picture of clear() then draw(), whether or not it turns the
// first rect into the clear; it does so only for a plain opaque upright rect over a whole output
// without bars.
TEST_F(RenderTest, ABackdropColourBecomesTheClearWithTheSamePicture) {
    struct Case {
        const char* name;
        Vec2 size;
        float alpha;
        float degrees;
        Vec2 scale;
        std::string sprite;
        bool something_before;  // a small rect drawn before the backdrop
        // Output size in pixels, while the canvas stays 720 x 1280. An output of 500 x 640 fits
        // the canvas at scale 0.5, as 360 x 640, and leaves bars of 70 pixels on either side.
        int out_w, out_h;
        // Whether draw_frame() is expected to use the backdrop as the clear. The picture must
        // match in either case.
        bool as_clear;
    };
    const Color backdrop_colour{0.95f, 0.85f, 0.9f, 1.0f};
    const std::vector<Case> cases = {
        {"over the canvas", {720, 1280}, 1, 0, {1, 1}, "", false, 720, 1280, true},
        {"larger than the canvas, output twice its size", {800, 1400}, 1, 0, {1, 1}, "", false, 1440, 2560, true},
        {"letterbox bars", {720, 1280}, 1, 0, {1, 1}, "", false, 500, 640, false},
        {"translucent", {720, 1280}, 0.5f, 0, {1, 1}, "", false, 720, 1280, false},
        {"turned", {1280, 1280}, 1, 30, {1, 1}, "", false, 720, 1280, false},
        {"short of an edge", {718, 1280}, 1, 0, {1, 1}, "", false, 720, 1280, false},
        {"mirrored", {720, 1280}, 1, 0, {-1, 1}, "", false, 720, 1280, false},
        {"a sprite", {720, 1280}, 1, 0, {1, 1}, "Test/red", false, 720, 1280, false},
        {"not the first thing drawn", {720, 1280}, 1, 0, {1, 1}, "", true, 720, 1280, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created ahead of the backdrop, this rect is drawn first and hidden beneath it. The
        // backdrop is then no longer the first thing drawn and must not become the clear.
        if (c.something_before) rect("Before", {-300, 0}, {50, 50}, {0, 0, 1, 1});
        GameObject& back = rect("Backdrop", {0, 0}, c.size,
                                {backdrop_colour.r, backdrop_colour.g, backdrop_colour.b, c.alpha}, nullptr, c.sprite);
        back.rect().set_local_rotation({0, 0, c.degrees});
        back.rect().set_local_scale({c.scale.x, c.scale.y, 1});
        auto& label = back.add_component<engine::Text>();  // the backdrop's own text is still drawn
        label.text = "Quiltora 12";
        rect("Red", {100, 200}, {200, 100}, {1, 0, 0, 1}, nullptr, "Test/red").rect().set_local_rotation({0, 0, 20});

        // The same world drawn both ways into two software surfaces.
        auto draw = [&](bool as_frame, bool& cleared) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.out_w, c.out_h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            // The logical size lets the same scene coordinates serve each output size, and SDL
            // adds the bars where the proportions differ.
            SDL_RenderSetLogicalSize(renderer, 720, 1280);
            {
                // The caches, which get their textures through this renderer, live in an inner
                // block so that they are gone before SDL_DestroyRenderer() runs.
                engine::SpriteCache sprites(renderer, m_assets / "sprites");
                engine::FontLibrary fonts(renderer, m_assets);
                engine::SceneRenderer scene(renderer, sprites, fonts);
                if (as_frame) {
                    scene.draw_frame(world);
                } else {
                    scene.clear();
                    scene.draw(world);
                }
                cleared = scene.cleared_to_backdrop();
                // SDL may queue drawing commands. The flush carries them out, so the surface holds
                // the finished picture when its bytes are compared.
                SDL_RenderFlush(renderer);
            }
            SDL_DestroyRenderer(renderer);
            return surface;
        };
        bool cleared = false;
        bool unused = false;
        SDL_Surface* frame = draw(true, cleared);
        SDL_Surface* plain = draw(false, unused);
        EXPECT_EQ(cleared, c.as_clear);
        int differing = 0;
        // Rows are compared one at a time because the pitch may be larger than the width times 4
        // bytes, and padding is not part of the picture. The match must be exact, with no colour
        // tolerance, and each differing row adds one.
        for (int y = 0; y < c.out_h; ++y)
            differing += std::memcmp(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch,
                                     static_cast<const Uint8*>(plain->pixels) + y * plain->pitch,
                                     static_cast<std::size_t>(c.out_w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ";
        SDL_FreeSurface(frame);
        SDL_FreeSurface(plain);
        // Before exists in only one of the cases, hence the check for null. The objects are
        // removed here so that the next case does not draw them or find one of them ahead of its
        // own backdrop.
        for (const char* name : {"Before", "Backdrop", "Red"})
            if (GameObject* o = world.find_any(name)) world.destroy(o);
        world.step_frame(1.0 / 60);
    }
}

}  // namespace

namespace {

using namespace render_test;

// Rows of two surfaces of the same size that differ.
int differing_rows(const SDL_Surface* a, const SDL_Surface* b) {
    int rows = 0;
    for (int y = 0; y < a->h; ++y)
        rows +=
            std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0;
    return rows;
}

// A window that keeps its picture draws only the boxes where something changed: the result must
// be the very picture a whole redraw makes, whatever changed, at an output scale that puts the
// boxes' edges between pixels, with sprites kept whole or trimmed to their opaque bounds (the
// window's cache), where a picture's box is only its opaque part.
TEST_F(RenderTest, DrawingOnlyTheChangesGivesTheWholePicture) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool small;                  // only a part of the canvas is drawn again
        float trimmed_share = 0.2f;  // at most this share of the canvas, sprites trimmed
    };
    GameObject* moving = nullptr;
    GameObject* margined = nullptr;
    GameObject* turning = nullptr;
    engine::Text* label = nullptr;
    GameObject* hidden = nullptr;
    const std::vector<Case> cases = {
        {"a rect moves over others",
         [&] {
             moving->rect().set_anchored_position({-97.3f, 41.7f});
         },
         true},
        {"a sprite turns",
         [&] {
             turning->rect().set_local_rotation({0, 0, 37.5f});
         },
         true},
        {"a tint changes",
         [&] {
             moving->get_component<Image>()->color = {0.2f, 0.9f, 0.1f, 0.6f};
         },
         true},
        {"a text changes", [&] { label->text = "Quiltora 1234567"; }, true},
        // Its rect is a tenth of the canvas, its bar a hundredth.
        {"a picture with a wide transparent margin moves",
         [&] {
             margined->rect().set_anchored_position({-140, -430});
         },
         true, 0.02f},
        {"a picture with a wide transparent margin is mirrored",
         [&] {
             margined->rect().set_local_scale({-1, 1, 1});
         },
         true, 0.04f},
        // One item gone or come: only its box (an eye that blinks).
        {"an object is hidden", [&] { hidden->set_active(false); }, true},
        {"an object is shown", [&] { world.find_any("Shown")->set_active(true); }, true},
        {"two neighbours are hidden at once",
         [&] {
             hidden->set_active(false);
             world.find_any("Small 0")->set_active(false);
         },
         false},
        // Their boxes meet at a corner only: two boxes that overlap, each drawn whole.
        {"two bars crossing at a corner are tinted",
         [&] {
             world.find_any("Across")->get_component<Image>()->color = {0.1f, 0.1f, 0.8f, 0.9f};
             world.find_any("Down")->get_component<Image>()->color = {0.8f, 0.1f, 0.1f, 0.7f};
         },
         true, 0.03f},
        {"nothing changes", [] {}, true},
        {"everything moves",
         [&] {
             world.find_any("Backdrop")->rect().set_anchored_position({3, 0});
         },
         false},
    };
    using Packing = engine::SpriteCache::Packing;
    for (const auto margins : {engine::SpriteCache::Margins::Kept, engine::SpriteCache::Margins::Trimmed})
        for (const Packing packing : {Packing::OwnTextures, Packing::Atlas})
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                SCOPED_TRACE(margins == engine::SpriteCache::Margins::Kept ? "sprites whole" : "sprites trimmed");
                SCOPED_TRACE(packing == Packing::Atlas ? "on atlas pages" : "in textures of their own");
                rect("Backdrop", {0, 0}, {720, 1280}, {0.95f, 0.85f, 0.9f, 1});
                rect("Big", {40, 100}, {500, 400}, {1, 1, 1, 1}, nullptr, "Test/wide");
                // Apart from the others: SDL's software renderer turns a sprite cut by the clip from the
                // part left, a pixel off at its edges (a GL driver clips after rasterising).
                turning = &rect("Turning", {150, 330}, {160, 160}, {1, 1, 1, 0.8f}, nullptr, "Test/red");
                turning->rect().set_local_rotation({0, 0, 12});
                moving = &rect("Moving", {-60, 20}, {90, 70}, {0, 0, 1, 0.7f});
                hidden = &rect("Hidden", {200, -300}, {120, 90}, {0, 0.5f, 0, 1});
                // A row of small sprites under the moving rect, upright and mirrored: on atlas pages
                // one batch, cut by the clip of the moving rect's box.
                for (int i = 0; i < 8; ++i) {
                    GameObject& small =
                        rect("Small " + std::to_string(i), {-150.0f + 30.0f * static_cast<float>(i), 30}, {24, 24},
                             {1, 1, 1, 1}, nullptr, i % 2 ? "Test/red" : "Test/wide");
                    small.rect().set_local_scale({i % 3 ? 1.0f : -1.0f, 1, 1});
                }
                margined = &rect("Margined", {-150, -420}, {300, 300}, {1, 1, 1, 1}, nullptr, "Test/margined");
                rect("Shown", {250, -500}, {80, 60}, {0.9f, 0.3f, 0.6f, 1}).set_active(false);
                rect("Across", {-180, 560}, {300, 20}, {0.3f, 0.6f, 0.9f, 1});
                rect("Down", {-40, 420}, {20, 300}, {0.9f, 0.6f, 0.3f, 1});
                GameObject& text = rect("Label", {0, -200}, {300, 60}, {1, 1, 0, 0.5f});
                label = &text.add_component<engine::Text>();
                label->text = "Quiltora 12";

                constexpr int w = 450;
                constexpr int h = 800;
                SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
                SDL_Renderer* kept_renderer = SDL_CreateSoftwareRenderer(kept);
                SDL_Renderer* whole_renderer = SDL_CreateSoftwareRenderer(whole);
                SDL_RenderSetLogicalSize(kept_renderer, 720, 1280);
                SDL_RenderSetLogicalSize(whole_renderer, 720, 1280);
                {
                    engine::SpriteCache sprites(kept_renderer, m_assets / "sprites",
                                                engine::SpriteCache::Loading::Synchronous, margins, packing);
                    engine::FontLibrary fonts(kept_renderer, m_assets);
                    engine::SceneRenderer scene(kept_renderer, sprites, fonts);
                    EXPECT_EQ(scene.draw_changes(world), 1.0f) << "the first picture is drawn whole";
                    c.change();
                    const float share = scene.draw_changes(world);
                    if (c.small) {
                        EXPECT_LT(share, 0.2f);
                        if (margins == engine::SpriteCache::Margins::Trimmed) EXPECT_LT(share, c.trimmed_share);
                    } else {
                        EXPECT_EQ(share, 1.0f);
                    }
                    SDL_RenderFlush(kept_renderer);

                    engine::SpriteCache sprites2(whole_renderer, m_assets / "sprites",
                                                 engine::SpriteCache::Loading::Synchronous, margins, packing);
                    engine::FontLibrary fonts2(whole_renderer, m_assets);
                    engine::SceneRenderer fresh(whole_renderer, sprites2, fonts2);
                    fresh.draw_frame(world);
                    SDL_RenderFlush(whole_renderer);
                }
                EXPECT_EQ(differing_rows(kept, whole), 0);
                SDL_DestroyRenderer(kept_renderer);
                SDL_DestroyRenderer(whole_renderer);
                SDL_FreeSurface(kept);
                SDL_FreeSurface(whole);
                for (const char* name :
                     {"Backdrop", "Big", "Turning", "Moving", "Hidden", "Label", "Margined", "Shown", "Across", "Down"})
                    if (GameObject* o = world.find_any(name)) world.destroy(o);
                for (int i = 0; i < 8; ++i)
                    if (GameObject* o = world.find_any("Small " + std::to_string(i))) world.destroy(o);
                world.step_frame(1.0 / 60);
            }
}

}  // namespace

namespace {

using namespace render_test;

// The window packs small sprites into atlas pages and draws runs of them as one list of
// triangles: every sprite must still land where, as, and in the order its own texture drew it.
// SDL's software renderer samples triangles nearest and scaled or turned copies otherwise, so
// pixels at edges may differ; a picture from the wrong cell, mirrored wrongly, cut at the wrong
// fraction or drawn out of order differs over thousands of pixels where the picture is flat.
TEST_F(RenderTest, SpritesFromAnAtlasPageLookAsFromTexturesOfTheirOwn) {
    using Margins = engine::SpriteCache::Margins;
    // Four quarters of four colours: a picture upside down or mirrored shows.
    write_file(m_assets / "sprites" / "Test" / "quarters.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"80\" viewBox=\"0 0 160 80\">"
               "<rect width=\"80\" height=\"40\" fill=\"#ff0000\"/>"
               "<rect x=\"80\" width=\"80\" height=\"40\" fill=\"#0000ff\"/>"
               "<rect y=\"40\" width=\"80\" height=\"40\" fill=\"#00ff00\"/>"
               "<rect x=\"80\" y=\"40\" width=\"80\" height=\"40\" fill=\"#ffff00\"/></svg>");
    rect("Backdrop", {0, 0}, {720, 1280}, {0.95f, 0.85f, 0.9f, 1});
    rect("Upright", {-200, 450}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters");
    rect("Mirrored", {100, 450}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters").rect().set_local_scale({-1, 1, 1});
    rect("Upside down", {100, 300}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters")
        .rect()
        .set_local_scale({1, -1, 1});
    rect("Turned", {-200, 250}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters")
        .rect()
        .set_local_rotation({0, 0, 30});
    rect("Scaled", {-150, 50}, {240, 120}, {1, 1, 1, 1}, nullptr, "Test/quarters");
    Image& cut = *rect("Cut", {150, 50}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters").get_component<Image>();
    cut.fill_method = FillMethod::Horizontal;
    cut.set_fill_amount(0.25f);
    Image& pie = *rect("Pie", {-150, -200}, {160, 160}, {1, 1, 1, 1}, nullptr, "Test/quarters").get_component<Image>();
    pie.fill_method = FillMethod::Radial360;
    pie.set_fill_amount(0.3f);
    rect("Tinted", {150, -200}, {160, 80}, {0.5f, 1, 0.2f, 0.6f}, nullptr, "Test/quarters");
    // Order: a plain rect over the first of two overlapping sprites and under the second.
    rect("Under", {-100, -450}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters");
    rect("Between", {-40, -450}, {100, 100}, {0, 0.6f, 0, 1});
    rect("Over", {20, -450}, {160, 80}, {1, 1, 1, 1}, nullptr, "Test/quarters");
    // Round: drawn as its outline, the transparent corners left out.
    write_file(m_assets / "sprites" / "Test" / "disc.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
               "<circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"#ff0000\"/><rect x=\"50\" y=\"10\" width=\"30\" "
               "height=\"30\" fill=\"#0000ff\"/></svg>");
    rect("Disc", {-250, -330}, {150, 150}, {1, 1, 1, 1}, nullptr, "Test/disc");
    rect("Disc turned", {-80, -300}, {130, 130}, {1, 1, 1, 1}, nullptr, "Test/disc")
        .rect()
        .set_local_rotation({0, 0, 25});
    rect("Disc mirrored", {60, -300}, {130, 130}, {1, 1, 1, 1}, nullptr, "Test/disc")
        .rect()
        .set_local_scale({1, -1, 1});
    // Mostly transparent: trimmed, the cell holds only the bar, drawn where the whole picture
    // puts it.
    rect("Margined", {250, 450}, {160, 160}, {1, 1, 1, 1}, nullptr, "Test/margined");
    rect("Margined mirrored", {250, 250}, {160, 160}, {1, 1, 1, 1}, nullptr, "Test/margined")
        .rect()
        .set_local_scale({-1, 1, 1});
    rect("Margined turned", {250, 50}, {160, 160}, {1, 1, 1, 1}, nullptr, "Test/margined")
        .rect()
        .set_local_rotation({0, 0, 40});
    Image& margined_pie =
        *rect("Margined pie", {250, -420}, {160, 160}, {1, 1, 1, 1}, nullptr, "Test/margined").get_component<Image>();
    margined_pie.fill_method = FillMethod::Radial360;
    margined_pie.set_fill_amount(0.2f);

    using Packing = engine::SpriteCache::Packing;
    auto draw = [&](Margins margins, Packing packing) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
        SDL_RenderSetLogicalSize(renderer, 720, 1280);
        {
            engine::SpriteCache sprites(renderer, m_assets / "sprites", engine::SpriteCache::Loading::Synchronous,
                                        margins, packing);
            engine::FontLibrary fonts(renderer, m_assets);
            engine::SceneRenderer scene(renderer, sprites, fonts);
            scene.draw_frame(world);
            SDL_RenderFlush(renderer);
            if (packing == Packing::Atlas) {
                EXPECT_EQ(sprites.atlas_pages(), 1u);
                EXPECT_LT(scene.stats().draws, 8u) << "runs of the page's sprites went out together";
            }
        }
        SDL_DestroyRenderer(renderer);
        return out;
    };
    // Trimmed sprites too: drawn from the whole raster's coordinates, a trimmed cell lands where
    // the whole picture would (a cut copy from a texture of its own is scaled from other starting
    // points by SDL's software renderer, a pixel off at some edges).
    SDL_Surface* own = draw(Margins::Kept, Packing::OwnTextures);
    for (Margins margins : {Margins::Kept, Margins::Trimmed}) {
        SCOPED_TRACE(margins == Margins::Kept ? "sprites whole" : "sprites trimmed");
        SDL_Surface* packed = draw(margins, Packing::Atlas);
        const auto colour = [](SDL_Surface* s, int x, int y) {
            SDL_Color c{};
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x],
                        s->format, &c.r, &c.g, &c.b, &c.a);
            return c;
        };
        // Compared where the picture is flat (a pixel like its eight neighbours): edges are
        // sampled differently by the two ways of drawing.
        int differing = 0;
        int flat = 0;
        for (int y = 1; y + 1 < own->h; ++y)
            for (int x = 1; x + 1 < own->w; ++x) {
                const SDL_Color here = colour(own, x, y);
                bool like_neighbours = true;
                for (int dy = -1; dy <= 1 && like_neighbours; ++dy)
                    for (int dx = -1; dx <= 1 && like_neighbours; ++dx)
                        like_neighbours = near(colour(own, x + dx, y + dy), here, 8);
                if (!like_neighbours) continue;
                ++flat;
                differing += !near(colour(packed, x, y), here, 8);
            }
        EXPECT_GT(flat, own->w * own->h / 2);
        EXPECT_LT(differing, 20) << "of " << flat << " flat pixels";
        SDL_FreeSurface(packed);
    }
    SDL_FreeSurface(own);
}

}  // namespace

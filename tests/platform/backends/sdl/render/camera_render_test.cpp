// A scene drawn and touched through its camera: world units onto the portrait screen, looking
// along z or down onto the (x, z) plane, a camera that moves, screen-space objects that stay.

#include "platform/backends/sdl/render/render_fixture.hpp"
#include "platform/components/button.hpp"
#include "platform/components/camera.hpp"

namespace {

using namespace render_test;
using engine::Camera;
using engine::CameraFacing;
using engine::Vec3;

// A screen point (canvas pixels from the bottom left) of a picture the size of the canvas.
SDL_Color at_screen(const Picture& p, Vec2 screen) {
    return p.at(static_cast<int>(screen.x), static_cast<int>(engine::k_canvas_size.y - screen.y));
}

class CameraRenderTest : public RenderTest {
protected:
    // A camera 36 units high: 1280 / 36 canvas pixels per unit, so the screen is 20.25 units wide.
    Camera& camera(Vec3 centre, CameraFacing facing) {
        GameObject& o = world.create_object("Camera");
        o.rect().set_local_position(centre);
        Camera& c = o.add_component<Camera>();
        c.height = 36.0f;
        c.facing = facing;
        return c;
    }
    GameObject& body(const std::string& name, Vec3 at, Vec2 size, Color color) {
        GameObject& o = rect(name, {at.x, at.y}, size, color);
        o.rect().set_local_position(at);
        return o;
    }
    static constexpr float k_ppu = 1280.0f / 36.0f;
};

TEST_F(CameraRenderTest, WorldUnitsLandThroughTheCameraAndScreenSpaceObjectsStayOnTheCanvas) {
    struct Case {
        const char* name;
        CameraFacing facing;
        Vec3 camera;
        Vec3 red;  // a 2 x 1 unit rect
    };
    const Case cases[] = {
        {"front, centred", CameraFacing::Front, {0, 0, -10}, {4, 6, 12}},
        {"front, camera up high", CameraFacing::Front, {1, 100, -10}, {-3, 95, 12}},
        {"down onto the table", CameraFacing::Down, {0.9275f, 20, 0}, {5, 1, -12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = world.create_object(std::string("World ") + c.name);
        Camera& cam = camera(c.camera, c.facing);
        cam.game_object().set_parent(&holder);
        GameObject& red = body("Red", c.red, {2, 1}, {1, 0, 0, 1});
        red.set_parent(&holder);
        red.rect().set_local_position(c.red);
        GameObject& ui = world.create_object("Overlay");
        ui.screen_space = true;
        GameObject& blue = rect("Blue", {-300, 580}, {80, 80}, {0, 0, 1, 1}, &ui);
        (void)blue;

        const engine::CameraView view = world.camera_view();
        const Vec2 centre = view.to_screen(c.red);
        auto picture = shoot();
        // The rect covers 2 x 1 units around its centre, and nothing a unit beyond.
        EXPECT_TRUE(near(at_screen(*picture, centre), k_red)) << str(at_screen(*picture, centre));
        EXPECT_TRUE(near(at_screen(*picture, centre + Vec2{0.9f * k_ppu, 0.4f * k_ppu}), k_red));
        EXPECT_TRUE(near(at_screen(*picture, centre + Vec2{1.2f * k_ppu, 0}), engine::k_clear_color));
        EXPECT_TRUE(near(at_screen(*picture, centre + Vec2{0, 0.7f * k_ppu}), engine::k_clear_color));
        // The overlay is where its canvas units say, whatever the camera shows.
        EXPECT_TRUE(near(picture->canvas({-300, 580}), k_blue)) << str(picture->canvas({-300, 580}));

        // The pointer finds the world object through the camera, the overlay through the canvas.
        EXPECT_EQ(world.events().raycast(centre), &red);
        EXPECT_EQ(world.events().raycast(engine::CameraView::canvas().plane_to_screen({-300, 580})), &blue);
        EXPECT_EQ(world.events().raycast(centre + Vec2{1.2f * k_ppu, 0}), nullptr);
        holder.set_active(false);
        ui.set_active(false);
    }
}

TEST_F(CameraRenderTest, TheViewFollowsTheCameraObjectAndScreenPointsComeBackToTheWorld) {
    Camera& cam = camera({0, 10, -10}, CameraFacing::Front);
    body("Red", {0, 10, 12}, {2, 2}, {1, 0, 0, 1});
    EXPECT_TRUE(near(at_screen(*shoot(), {360, 640}), k_red));
    cam.game_object().rect().set_local_position({0, 14, -10});  // the view climbs 4 units
    const Vec2 now = world.camera_view().to_screen({0, 10, 12});
    EXPECT_NEAR(now.y, 640.0f - 4.0f * k_ppu, 0.01f);
    EXPECT_TRUE(near(at_screen(*shoot(), now), k_red));
    EXPECT_TRUE(near(at_screen(*shoot(), {360, 640}), engine::k_clear_color));

    // Depth is along the view: 22 in front of the camera at z -10 is z 12.
    const Vec3 back = world.screen_to_world({now.x, now.y, 22.0f});
    EXPECT_NEAR(back.x, 0.0f, 1e-4f);
    EXPECT_NEAR(back.y, 10.0f, 1e-4f);
    EXPECT_NEAR(back.z, 12.0f, 1e-4f);

    // A camera looking down measures depth down along y.
    cam.facing = CameraFacing::Down;
    const Vec3 table = world.screen_to_world({360, 640 + k_ppu, 13.0f});
    EXPECT_NEAR(table.x, 0.0f, 1e-4f);
    EXPECT_NEAR(table.y, 1.0f, 1e-4f);
    EXPECT_NEAR(table.z, -9.0f, 1e-4f);

    // Without an active camera the canvas is 1:1 again.
    cam.game_object().set_active(false);
    EXPECT_EQ(world.camera_view(), engine::CameraView::canvas());
    EXPECT_EQ(world.world_to_screen(Vec2{0, 0}), (Vec2{360, 640}));
}

TEST_F(CameraRenderTest, ASceneFileGivesItsCameraAndItsScreenSpaceObjects) {
    write_file(m_assets / "scenes" / "Cam.json", R"({"objects": [
        {"name": "View", "rect": {"pos": [1, 2], "z": -10}, "camera": {"height": 40, "facing": "down"}},
        {"name": "Ui", "screen_space": true, "children": [{"name": "Label"}]}
    ]})");
    ASSERT_TRUE(world.load_scene_now("Cam")) << world.error().value_or("");
    const engine::CameraView view = world.camera_view();
    EXPECT_EQ(view.facing, CameraFacing::Down);
    EXPECT_FLOAT_EQ(view.height, 40.0f);
    EXPECT_EQ(view.centre, (Vec3{1, 2, -10}));
    EXPECT_TRUE(world.find("Ui")->screen_space);
    EXPECT_EQ(world.view_of(*world.find("Label")), engine::CameraView::canvas());

    write_file(m_assets / "scenes" / "BadCam.json", R"({"objects": [{"name": "V", "camera": {"height": 0}}]})");
    EXPECT_FALSE(world.load_scene_now("BadCam"));
    EXPECT_NE(world.error().value_or("").find("camera.height must be more than 0"), std::string::npos);
    write_file(m_assets / "scenes" / "BadSpace.json",
               R"({"objects": [{"name": "P", "children": [{"name": "C", "screen_space": true}]}]})");
    EXPECT_FALSE(world.load_scene_now("BadSpace"));
    EXPECT_NE(world.error().value_or("").find("screen_space is for top-level objects"), std::string::npos);
}

}  // namespace

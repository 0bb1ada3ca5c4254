// 3D bodies declared in scene files: the keys, prefab copies, what a broken declaration says, and
// the physics world's life across scene changes.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/physics_world.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

using engine::Vec3;

// A folder of scenes written by the test, and a World over it.
class SceneFolder : public ::testing::Test {
protected:
    // The process id and the counter together keep folders apart, both between test programs
    // running at once and between fixtures within one. The scenes folder has to be made first,
    // since an ofstream does not create missing directories.
    SceneFolder()
        : m_dir(std::filesystem::temp_directory_path() /
                ("quiltora-physics-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++))) {
        std::filesystem::create_directories(m_dir / "scenes");
        std::ofstream(m_dir / "scenes" / "build.json") << R"({"scenes": ["Jump", "Flat"]})";
        // An object with no body or collider, so that loading this scene gives the world no reason
        // to have physics.
        std::ofstream(m_dir / "scenes" / "Flat.json") << R"({"objects": [{"name": "Panel"}]})";
    }
    ~SceneFolder() override { std::filesystem::remove_all(m_dir); }

    // Replaces a file of the same name. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before a following load reads it.
    void scene(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / "scenes" / (name + ".json")) << text;
    }
    // Built on first use and then kept, so that scene changes within a test happen in one and the
    // same World.
    engine::World& world() {
        if (!m_world)
            m_world = std::make_unique<engine::World>(m_registry, m_backend, m_prefs,
                                                      engine::WorldSettings{m_dir, m_dir / "data", 1});
        return *m_world;
    }
    // A step is 1/50 of a second, so frames(50) is one simulated second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().step_frame(1.0 / 50);
    }

    // Declared first because m_prefs takes its path from it, and members are initialised in the
    // order of their declaration.
    std::filesystem::path m_dir;
    engine::Prefs m_prefs{m_dir / "data"};
    engine::HeadlessBackend m_backend{50};
    engine::Registry m_registry;
    // Declared after the registry, backend and prefs it is built from, so it is destroyed before
    // them.
    std::unique_ptr<engine::World> m_world;

private:
    static inline int s_counter = 0;
};

// The platform's top is at y 0.25 and the player starts above it at y 3. The coin has its collider
// only through the template. Walls and Lift give no rect and stay at z 0, away from the others at
// z 12, which keeps the wall rays clear of the platform.
constexpr const char* k_jump = R"({
  "objects": [
    {"name": "Platform", "rect": {"pos": [0, 0], "z": 12},
     "box_collider": {"size": [4, 0.5, 2], "friction": 0.2, "bounciness": 0.1}},
    {"name": "Player", "tag": "Player", "rect": {"pos": [0, 3], "z": 12},
     "rigidbody": {"mass": 2, "drag": 0.5, "angular_drag": 1, "use_gravity": true, "continuous": true,
                   "freeze_position": [false, false, true], "freeze_rotation": true, "velocity": [1, 0, 0]},
     "sphere_collider": {"radius": 0.5, "center": [0, 0, 0]}},
    {"name": "Coin", "tag": "Coin", "prefab": "Coin", "rect": {"pos": [2, 6], "z": 12}},
    {"name": "Walls", "box_collider": [{"center": [-10, 0, 0], "size": [1, 40, 4]},
                                      {"center": [10, 0, 0], "size": [1, 40, 4], "enabled": false}]},
    {"name": "Lift", "rigidbody": {"kinematic": true}, "box_collider": {"size": [1, 1, 1]}}
  ],
  "templates": {
    "Coin": {"name": "Coin", "sphere_collider": {"radius": 0.4, "trigger": true}}
  }
})";

// Checks the declared values before any frame has run, then steps the simulation to see that they
// have an effect.
TEST_F(SceneFolder, BodiesAndCollidersComeFromTheSceneFile) {
    scene("Jump", k_jump);
    ASSERT_TRUE(world().load_scene_now("Jump")) << world().error().value_or("");
    ASSERT_NE(world().physics_if_any(), nullptr);
    // One body for an object, not for a collider: Walls has two box colliders and counts once,
    // which makes five with Platform, Player, Coin and Lift.
    EXPECT_EQ(world().physics().body_count(), 5u);

    auto* rb = world().find("Player")->get_component<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 2.0f);
    EXPECT_FLOAT_EQ(rb->drag, 0.5f);
    EXPECT_FLOAT_EQ(rb->angular_drag, 1.0f);
    EXPECT_TRUE(rb->use_gravity);
    EXPECT_TRUE(rb->continuous);
    EXPECT_FALSE(rb->is_kinematic);
    EXPECT_EQ(rb->freeze_position, (engine::Axes{false, false, true}));
    // The file gives a single true here, which stands for all three axes, while freeze_position
    // was given as a list.
    EXPECT_EQ(rb->freeze_rotation, (engine::Axes{true, true, true}));
    EXPECT_EQ(rb->velocity(), (Vec3{1, 0, 0}));
    EXPECT_EQ(world().find("Player")->rect().world_position(), (Vec3{0, 3, 12}));

    auto* platform = world().find("Platform")->get_component<engine::BoxCollider>();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->size, (Vec3{4, 0.5f, 2}));
    EXPECT_FLOAT_EQ(platform->friction, 0.2f);
    EXPECT_FLOAT_EQ(platform->bounciness, 0.1f);
    EXPECT_FALSE(platform->is_trigger);

    auto* coin = world().find("Coin")->get_component<engine::SphereCollider>();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->is_trigger);
    EXPECT_FLOAT_EQ(coin->radius, 0.4f);
    EXPECT_TRUE(world().find("Lift")->get_component<engine::Rigidbody>()->is_kinematic);

    // Counts through the component list because get_component returns a single component. The
    // disabled wall is counted too: it exists, it just does not collide.
    int walls = 0;
    for (const auto& c : world().find("Walls")->components())
        walls += dynamic_cast<engine::BoxCollider*>(c.get()) != nullptr;
    EXPECT_EQ(walls, 2);

    // It plays: the player lands on the platform, the disabled wall stops no ray.
    frames(100);
    // After 100 steps, two seconds, the sphere rests with its centre one radius (0.5) above the
    // platform's top (0.25), at 0.75. Its sideways speed of 1, slowed by drag, cannot carry it
    // past the edge at x 2 in that time.
    EXPECT_NEAR(world().find("Player")->rect().world_position().y, 0.25f + 0.5f, 0.05f);
    // Frozen along z by the scene file, so it must not have drifted at all.
    EXPECT_FLOAT_EQ(world().find("Player")->rect().world_position().z, 12.0f);
    // The ray runs at y 10, above the Lift at the origin and inside the wall's height of -20 to
    // 20. The wall is centred on x -10 and 1 thick, so its near face is at -9.5.
    const auto left = world().raycast({0, 10, 0}, {-1, 0, 0}, 20.0f);
    ASSERT_TRUE(left.has_value());
    EXPECT_NEAR(left->point.x, -9.5f, 1e-4f);
    // The mirrored ray would meet the second wall at x 9.5, within its 20 units, if that wall were
    // enabled.
    EXPECT_FALSE(world().raycast({0, 10, 0}, {1, 0, 0}, 20.0f).has_value());
}

TEST_F(SceneFolder, ATemplateCopyBringsItsCollidersAndASceneChangeClearsThePhysics) {
    scene("Jump", k_jump);
    ASSERT_TRUE(world().load_scene_now("Jump"));
    engine::GameObject* copy = world().instantiate("Coin");
    ASSERT_NE(copy, nullptr);
    // Moved clear of the scene's own coin at x 2. No frame runs before the ray below, so the query
    // has to see the new position by itself.
    copy->rect().set_world_position({-2, 1, 12});
    EXPECT_EQ(world().physics().body_count(), 6u);
    // Going down from y 5, the ray meets the copy's top at y 1.4 before anything lower. The
    // collider is a trigger, and the ray still reports it.
    EXPECT_EQ(world().raycast({-2, 5, 12}, {0, -1, 0}, 10.0f)->object, copy);

    // A 2D scene has no physics world at all; coming back starts a fresh one.
    world().load_scene("Flat");
    // load_scene, unlike load_scene_now, is given a frame to take effect before the result is
    // checked.
    frames(1);
    EXPECT_EQ(world().physics_if_any(), nullptr);
    world().load_scene("Jump");
    frames(1);
    ASSERT_NE(world().physics_if_any(), nullptr);
    // Five again and not six: the copy made at run time went away with its scene.
    EXPECT_EQ(world().physics().body_count(), 5u);
}

// Without gravity, and with no drag declared, the body keeps its starting speed of 1 upwards,
// which makes its later position easy to predict.
TEST_F(SceneFolder, ALongLivedBodyGoesOnInTheNextScenesFreshSimulation) {
    scene("Jump", R"({"objects": [{"name": "Keeper", "rigidbody": {"use_gravity": false, "velocity": [0, 1, 0]},
                                   "sphere_collider": {}}]})");
    ASSERT_TRUE(world().load_scene_now("Jump"));
    frames(5);
    world().dont_destroy_on_load(*world().find("Keeper"));
    world().load_scene("Flat");
    frames(1);
    // Flat declares no bodies, so the physics world is there for the Keeper alone.
    ASSERT_NE(world().physics_if_any(), nullptr);
    EXPECT_EQ(world().physics().body_count(), 1u);
    // Taken after the scene change, so the one second that follows measures only the new
    // simulation: 50 steps at speed 1 raise it by 1.
    const float y = world().find("Keeper")->rect().world_position().y;
    frames(50);
    EXPECT_NEAR(world().find("Keeper")->rect().world_position().y, y + 1.0f, 1e-3f) << "its velocity came along";
}

// The pair is the text of the object's keys, put into the scene as it is, and a piece the error
// message must contain.
class BrokenBody : public SceneFolder, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(BrokenBody, FailsTheLoadNamingTheWord) {
    scene("Jump", std::string(R"({"objects": [{"name": "Thing", )") + GetParam().first + "}]}");
    EXPECT_FALSE(world().load_scene_now("Jump"));
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(world().error().has_value());
    const std::string& message = *world().error();
    EXPECT_NE(message.find("Jump.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().second), std::string::npos) << message;
}

// Covers unknown keys, numbers out of range, lists of the wrong length and values of the wrong
// type. A mass of 0 is refused, whereas for drag and size only negative values are named as wrong.
// In the list of colliders the first entry is good and the second is not, so a single bad entry
// fails the whole load.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBody,
    ::testing::Values(std::pair{R"("rigidbody": {"weight": 1})", "'weight'"},
                      std::pair{R"("rigidbody": {"mass": 0})", "rigidbody.mass must be more than 0"},
                      std::pair{R"("rigidbody": {"drag": -1})", "must not be negative"},
                      std::pair{R"("rigidbody": {"freeze_rotation": [true, false]})", "rigidbody.freeze_rotation"},
                      std::pair{R"("rigidbody": {"velocity": [1, 2]})", "rigidbody.velocity expects [x, y, z]"},
                      std::pair{R"("box_collider": {"radius": 1})", "'radius'"},
                      std::pair{R"("box_collider": {"size": [1, -1, 1]})", "box_collider.size must not be negative"},
                      std::pair{R"("box_collider": [{"size": [1, 1, 1]}, 3])", "box_collider must be an object"},
                      std::pair{R"("sphere_collider": {"size": [1, 1, 1]})", "'size'"},
                      std::pair{R"("sphere_collider": {"radius": "big"})", "sphere_collider.radius expects a number"},
                      std::pair{R"("sphere_collider": {"trigger": 1})",
                                "sphere_collider.trigger expects true or false"},
                      std::pair{R"("capsule_collider": {})", "'capsule_collider'"}));

}  // namespace

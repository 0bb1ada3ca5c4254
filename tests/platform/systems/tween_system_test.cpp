// Tweens: easing curves and names, component tweens (ping-pong, reverse, loop, delay, time scale),
// scripted tweens and their count, sequences, cross-fades, and tweens whose object is destroyed.
//
// Everything runs in a real World on the headless backend at 50 fps, so one frame is exactly
// 0.02 s of real time and, at time scale 1, of game time. Objects are made in code in an empty
// scene.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tweeny/tweeny.h>
#include <unistd.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/easing.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/systems/tween_system.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Easing;
using engine::GameObject;
using engine::Image;
using engine::TweenStyle;
using engine::Vec2;
using engine::Vec3;
using Step = engine::TweenSystem::SequenceStep;

// The backend and frames() both take this rate, so frame counts in the tests are durations times
// 50: 0.5 s is 25 frames, 0.3 s is 15. Changing it shifts the frame on which a tween lands.
constexpr int k_fps = 50;
// Tolerance for values read in mid-flight, which come from summed float steps. Landings are mostly
// compared with EXPECT_EQ instead, so a tween that stops just short of its target fails.
constexpr float k_near = 1e-3f;
// Long runs sum many float steps; canvas positions of about 100 may drift by a few thousandths.
constexpr float k_near_long = 1e-2f;

// --- easing --------------------------------------------------------------------------------------

TEST(TweenEasing, DefaultIsTweenysDefault) {
    // A tweeny tween given no easing at all: whatever curve that is, Default must be the same.
    auto reference = tweeny::from(0.0f).to(1.0f).during(1000);
    // Compares 21 points, both ends included. tweeny's seek takes milliseconds while ease takes a
    // fraction of the duration, hence the division by 1000.
    for (int ms = 0; ms <= 1000; ms += 50) {
        const float expected = reference.seek(static_cast<std::int32_t>(ms));
        EXPECT_NEAR(engine::ease(Easing::Default, static_cast<float>(ms) / 1000.0f), expected, 1e-5f) << ms << " ms";
    }
}

TEST(TweenEasing, CurvesHaveTheirShape) {
    struct Case {
        Easing easing;
        float t;
        float expected;
    };
    // Reference values of the Penner curves (back s = 1.70158, elastic period 0.3).
    const Case cases[] = {
        {Easing::Linear, 0.3f, 0.3f},        {Easing::Default, 0.3f, 0.3f},
        {Easing::QuadInOut, 0.25f, 0.125f},  {Easing::QuadInOut, 0.75f, 0.875f},
        {Easing::BackIn, 0.3f, -0.0801995f}, {Easing::BackOut, 0.7f, 1.0801995f},
        {Easing::ElasticOut, 0.1f, 1.25f},   {Easing::ElasticOut, 0.25f, 0.9116117f},
    };
    // The expected values follow from the formulas. Quad in-out at 0.25 is 2 * 0.0625 = 0.125, and
    // at 0.75 it is 1 - 0.125. Back-in at 0.3 is 0.09 * (2.70158 * 0.3 - 1.70158) = -0.0802, and
    // back-out at 0.7 mirrors it as 1 minus that. Elastic-out at 0.1 is 2^-1 * sin(30 degrees) + 1
    // = 1.25.
    for (const Case& c : cases)
        EXPECT_NEAR(engine::ease(c.easing, c.t), c.expected, 1e-4f) << static_cast<int>(c.easing) << " at " << c.t;
    for (Easing e :
         {Easing::Default, Easing::Linear, Easing::BackIn, Easing::BackOut, Easing::ElasticOut, Easing::QuadInOut}) {
        // Back and elastic curves leave the range 0 to 1 on the way, but each curve must still
        // begin at 0 and end at 1, or a tween would jump at its start or its landing.
        EXPECT_NEAR(engine::ease(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(engine::ease(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(TweenEasing, ParsesSceneNames) {
    struct Case {
        const char* name;
        Easing expected;
    };
    // The four compound names are accepted in camel case and in all lower case, and both spellings
    // must give the same curve.
    const Case cases[] = {
        {"default", Easing::Default},     {"linear", Easing::Linear},         {"backIn", Easing::BackIn},
        {"backOut", Easing::BackOut},     {"elasticOut", Easing::ElasticOut}, {"quadInOut", Easing::QuadInOut},
        {"backin", Easing::BackIn},       {"backout", Easing::BackOut},       {"elasticout", Easing::ElasticOut},
        {"quadinout", Easing::QuadInOut},
    };
    for (const Case& c : cases) {
        // Start from a value no case expects twice in a row, so a parse that writes nothing fails.
        Easing out = c.expected == Easing::Linear ? Easing::BackIn : Easing::Linear;
        EXPECT_TRUE(engine::parse_easing(c.name, out)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
    // Parsing has to match the whole name: "back" is only the front of a known name and "backOutX"
    // has a letter too many. A refused name must leave the caller's value as it was, which is why
    // out is checked as well as the result.
    for (const char* bad : {"", "bounce", "back", "backOutX", "ease"}) {
        Easing out = Easing::QuadInOut;
        EXPECT_FALSE(engine::parse_easing(bad, out)) << bad;
        EXPECT_EQ(out, Easing::QuadInOut) << bad;
    }
}

// --- a world to run tweens in ----------------------------------------------------------------------

fs::path make_assets_folder() {
    // The process id keeps test processes running side by side apart, and the counter separates
    // the folders made within one process, one for each fixture.
    static std::atomic<int> counter{0};
    const fs::path root =
        fs::temp_directory_path() / ("quiltora-tween-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so a folder left by an earlier run that did not clean up is
    // emptied first.
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "scenes");
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before a world reads it.
    std::ofstream(root / "assets" / "scenes" / "build.json") << R"({"scenes":["Empty"]})";
    std::ofstream(root / "assets" / "scenes" / "Empty.json") << R"({"objects":[]})";
    return root;
}

// Each test gets a new instance, and with it its own folder, registry, backend, prefs and world,
// so no tween or time scale carries over from one test to the next.
class TweenWorld : public ::testing::Test {
protected:
    TweenWorld()
        : m_root(make_assets_folder()),
          m_prefs(m_root / "data"),
          m_world(m_registry, m_backend, m_prefs, engine::WorldSettings{m_root / "assets", m_root / "data", 1}) {}

    ~TweenWorld() override { fs::remove_all(m_root); }

    // Loading happens here and not in the constructor because ASSERT macros return from the
    // function, which a constructor does not permit. When it fails, GoogleTest skips the test
    // body.
    void SetUp() override { ASSERT_TRUE(m_world.load_scene_now("Empty")) << m_world.error().value_or(""); }

    void frames(int count) {
        // The 1.0 keeps this a floating-point division; 1 / k_fps would be 0 in integers and time
        // would stand still.
        for (int i = 0; i < count; ++i) m_world.step_frame(1.0 / k_fps);
    }

    engine::World& world() { return m_world; }
    fs::path assets() const { return m_root / "assets"; }
    engine::TweenSystem& tweens() { return m_world.tweens(); }

    // T cannot be deduced from decltype(T::from), so callers name the tween type, and in return
    // they can pass plain braces for a position or a scale. The component starts out enabled and
    // its fields are filled before the next frame, so it plays from there. Linear easing makes
    // expected values simple proportions of the elapsed time.
    template <class T>
    T& tween(GameObject& object, decltype(T::from) from, decltype(T::to) to, float duration, TweenStyle style) {
        auto& t = object.add_component<T>();
        t.from = from;
        t.to = to;
        t.duration = duration;
        t.style = style;
        t.easing = Easing::Linear;
        return t;
    }

private:
    // Members are initialised in the order they are declared. The root comes first because the
    // prefs and the world build their paths from it; the world comes last because it is
    // constructed from the registry, backend and prefs, and so it is also destroyed before them.
    fs::path m_root;
    engine::Registry m_registry;
    engine::HeadlessBackend m_backend{k_fps};
    engine::Prefs m_prefs;
    engine::World m_world;
};

float x_of(const GameObject& o) { return o.rect().anchored_position().x; }

// --- component tweens ----------------------------------------------------------------------------

TEST_F(TweenWorld, PingPongBouncesBetweenFromAndTo) {
    GameObject& o = world().create_object("Arrow");
    o.rect().set_anchored_position({7.0f, 7.0f});
    // 100 units in 50 frames is 2 units a frame. The object starts at 7, which is neither end of
    // the tween, so the next check can tell whether anything was applied early.
    auto& t = tween<engine::TweenPosition>(o, {0, 0, 0}, {100, 0, 0}, 1.0f, TweenStyle::PingPong);
    // Nothing moves before the tween step of a frame.
    EXPECT_EQ(o.rect().anchored_position(), (Vec2{7.0f, 7.0f}));

    struct Check {
        int frame;
        float x;
        bool forward;
    };
    // Frame numbers count from the start. The tween turns at frames 50, 100 and 150, so one frame
    // past the first turn gives 100 - 2 = 98 running backward, and frame 101 gives 2 running
    // forward again. The turning frames themselves are not sampled.
    const Check checks[] = {
        {1, 2.0f, true},   {25, 50.0f, true}, {49, 98.0f, true},  {51, 98.0f, false},  {75, 50.0f, false},
        {99, 2.0f, false}, {101, 2.0f, true}, {125, 50.0f, true}, {151, 98.0f, false},
    };
    int frame = 0;
    for (const Check& c : checks) {
        // The table holds absolute frames, so only the difference from the previous check is
        // stepped.
        frames(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(x_of(o), c.x, k_near_long) << "frame " << frame;
        EXPECT_EQ(t.playing_forward(), c.forward) << "frame " << frame;
        EXPECT_EQ(o.rect().anchored_position().y, 0.0f) << "frame " << frame;
        EXPECT_TRUE(t.enabled()) << "frame " << frame;
    }
}

TEST_F(TweenWorld, OnceForwardThenReverseStopsAtEachEndAndDisables) {
    GameObject& o = world().create_object("Button");
    auto& t = tween<engine::TweenScale>(o, {1, 1, 1}, {2, 3, 1}, 0.5f, TweenStyle::Once);
    // Disabled before a first frame has run, so not even the start value has been applied by the
    // tween.
    t.set_enabled(false);
    frames(5);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{1, 1, 1})) << "a disabled tween must not move";

    t.play_forward();
    // 12 of 25 frames is a factor of 0.48, so x is 1 + 0.48. The 13 frames after that complete the
    // 0.5 s, and the end must be exact.
    frames(12);
    EXPECT_NEAR(o.rect().local_scale().x, 1.48f, k_near);
    EXPECT_TRUE(t.enabled());
    frames(13);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{2, 3, 1}));
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(t.factor(), 1.0f);

    // Reverse starts from the factor the tween stopped at and also enables it again. After 12
    // frames the factor is 1 - 0.48 = 0.52, giving x = 1.52 and y = 1 + 2 * 0.52 = 2.04.
    t.play_reverse();
    EXPECT_TRUE(t.enabled());
    frames(12);
    EXPECT_NEAR(o.rect().local_scale().x, 1.52f, k_near);
    EXPECT_NEAR(o.rect().local_scale().y, 2.04f, k_near);
    frames(13);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(t.factor(), 0.0f);

    // Stopped means stopped: something else may now own the scale.
    o.rect().set_local_scale({5, 5, 5});
    frames(10);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{5, 5, 5}));
}

TEST_F(TweenWorld, DisablingPausesAndEnablingResumesAfterTheDelay) {
    GameObject& o = world().create_object("Cloth");
    auto& t = tween<engine::TweenPosition>(o, {0, 0, 0}, {100, 0, 10}, 1.0f, TweenStyle::Once);
    // 0.2 s is 10 frames. The position set next lies outside the tween's path, so it shows whether
    // the tween has written anything.
    t.delay = 0.2f;
    o.rect().set_anchored_position({-1.0f, 0.0f});
    frames(9);  // inside the delay nothing is applied, not even `from`
    EXPECT_EQ(x_of(o), -1.0f);
    EXPECT_EQ(t.factor(), 0.0f);
    // 20 frames have now run, 10 of them moving, at 2 units a frame for x and 0.2 a frame for z.
    frames(11);  // the 10th frame ends the delay; ten frames of movement follow
    EXPECT_NEAR(x_of(o), 20.0f, k_near);
    EXPECT_NEAR(o.rect().local_z(), 2.0f, k_near);

    t.set_enabled(false);
    frames(20);
    EXPECT_NEAR(x_of(o), 20.0f, k_near);

    // Moving the object while the tween is off proves that progress is kept in the tween and not
    // read back from the object: x later continues from 20, not from -1.
    o.rect().set_anchored_position({-1.0f, 0.0f});
    t.set_enabled(true);  // the delay runs again, then it goes on from 20
    frames(9);
    EXPECT_EQ(x_of(o), -1.0f);
    // 15 frames since enabling, less 10 of delay, leaves 5 of movement: 20 + 5 * 2 = 30.
    frames(6);
    EXPECT_NEAR(x_of(o), 30.0f, k_near);
}

TEST_F(TweenWorld, ResetToBeginningAppliesTheStartOfTheDirection) {
    GameObject& o = world().create_object("Hint");
    auto& t = tween<engine::TweenRotation>(o, {0, 0, 10}, {0, 0, 50}, 1.0f, TweenStyle::Once);
    frames(25);
    EXPECT_NEAR(o.rect().local_rotation().z, 30.0f, k_near);
    // The reset writes the value inside the call, so no frame is stepped before the check. In
    // forward direction the start is `from`.
    t.reset_to_beginning();
    EXPECT_EQ(o.rect().local_rotation().z, 10.0f);
    // In reverse the start is the `to` end, so the reset gives 50 and a factor of 1.
    t.play_reverse();
    t.reset_to_beginning();
    EXPECT_EQ(o.rect().local_rotation().z, 50.0f);
    EXPECT_EQ(t.factor(), 1.0f);
}

TEST_F(TweenWorld, LoopWrapsToTheStart) {
    GameObject& o = world().create_object("Wheel");
    auto& t = tween<engine::TweenRotation>(o, {0, 0, 0}, {0, 0, 360}, 1.0f, TweenStyle::Loop);
    for (int lap = 0; lap < 3; ++lap) {
        // One turn takes 50 frames at 7.2 degrees each. Ten frames give 72, and each further 50
        // frames must come back to the same angle, or the wrap has lost or gained time.
        frames(lap == 0 ? 10 : 50);
        EXPECT_NEAR(o.rect().local_rotation().z, 72.0f, 0.01f) << "lap " << lap;
        EXPECT_TRUE(t.enabled());
        EXPECT_TRUE(t.playing_forward());
    }
    // Reversed, a loop runs down and wraps to the top.
    t.play_reverse();
    frames(20);
    EXPECT_NEAR(o.rect().local_rotation().z, 288.0f, 0.01f);
}

TEST_F(TweenWorld, ZeroDurationJumpsToTheEnd) {
    GameObject& o = world().create_object("Flash");
    auto& image = o.add_component<Image>();
    // With a duration of 0 there is no fraction of the way to compute, so the first update must
    // apply `to` and finish.
    auto& t = tween<engine::TweenColor>(o, Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f}, 0.0f, TweenStyle::Once);
    frames(1);
    EXPECT_EQ(image.color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(t.enabled());
}

TEST_F(TweenWorld, ColorTweenFallsBackToTheText) {
    GameObject& o = world().create_object("Label");
    // The object has no Image, so the colour has to go to the Text.
    auto& text = o.add_component<engine::Text>();
    tween<engine::TweenColor>(o, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f, TweenStyle::Once);
    frames(25);
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
}

TEST_F(TweenWorld, TimeScaleZeroFreezesGameTimeTweensOnly) {
    GameObject& game = world().create_object("GameTime");
    GameObject& real = world().create_object("RealTime");
    tween<engine::TweenPosition>(game, {0, 0, 0}, {100, 0, 0}, 1.0f, TweenStyle::Once);
    tween<engine::TweenPosition>(real, {0, 0, 0}, {100, 0, 0}, 1.0f, TweenStyle::Once).ignore_time_scale = true;
    GameObject& scaled = world().create_object("Scaled");
    // The final false puts this scripted tween on game time, to be frozen along with the first
    // component tween.
    tweens().scale_to(scaled, {2, 2, 1}, 1.0f, true, Easing::Linear, false);

    world().set_time_scale(0.0f);
    frames(25);
    EXPECT_EQ(x_of(game), 0.0f);
    EXPECT_NEAR(x_of(real), 50.0f, k_near);
    EXPECT_EQ(scaled.rect().local_scale(), (Vec3{1, 1, 1}));
    // A frozen tween has not ended, so it still counts.
    EXPECT_EQ(tweens().scripted_tween_count(scaled), 1);

    world().set_time_scale(1.0f);
    // The real-time tween has now had 50 frames and is at its end; the other has had only the 25
    // since the time scale went back to 1.
    frames(25);
    EXPECT_NEAR(x_of(game), 50.0f, k_near);
    EXPECT_EQ(x_of(real), 100.0f);
}

TEST_F(TweenWorld, TweensWaitWhileTheirObjectIsInactive) {
    GameObject& panel = world().create_object("Panel");
    GameObject& o = world().create_object("Star", &panel);
    tween<engine::TweenPosition>(o, {0, 0, 0}, {100, 0, 0}, 1.0f, TweenStyle::Once);
    tweens().scale_to(o, {3, 3, 1}, 1.0f, true, Easing::Linear);
    frames(10);
    // Only the parent is switched off; the star counts as inactive through it. Both tweens hold
    // their value for these 20 frames and lose no time, so after 10 more they stand at 20 frames:
    // 40 units, and 1 + 2 * 0.4 = 1.8.
    panel.set_active(false);
    frames(20);
    EXPECT_NEAR(x_of(o), 20.0f, k_near);
    EXPECT_NEAR(o.rect().local_scale().x, 1.4f, k_near);
    panel.set_active(true);
    frames(10);
    EXPECT_NEAR(x_of(o), 40.0f, k_near);
    EXPECT_NEAR(o.rect().local_scale().x, 1.8f, k_near);
}

TEST_F(TweenWorld, SceneFileTweensPlayAsTheFileSays) {
    // The loader adds each tween disabled, sets its fields, then enables the ones the file wants.
    std::ofstream(assets() / "scenes" / "Garden.json") << R"({"objects": [{"name": "Bee", "tweens": [
        {"type": "position", "from": [0, 0], "to": [100, 0], "duration": 1, "style": "pingpong", "easing": "linear"},
        {"type": "scale", "from": 1, "to": 2, "duration": 0.4, "easing": "quadInOut", "enabled": false}]}]})";
    ASSERT_TRUE(world().load_scene_now("Garden")) << world().error().value_or("");
    GameObject* bee = world().find("Bee");
    ASSERT_NE(bee, nullptr);
    // 1.5 s of a 1 s ping-pong is halfway back, at 50 again. The position has summed 75 steps by
    // then, hence the wider tolerance.
    frames(75);
    EXPECT_NEAR(x_of(*bee), 50.0f, k_near_long);
    EXPECT_EQ(bee->rect().local_scale(), (Vec3{1, 1, 1})) << "a tween the file leaves disabled waits";

    auto* scale = bee->get_component<engine::TweenScale>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->easing, Easing::QuadInOut);
    scale->play_forward();
    frames(5);  // quad in-out at 0.25: an eighth of the way
    EXPECT_NEAR(bee->rect().local_scale().x, 1.125f, k_near);
    // 20 frames complete the 0.4 s. The file gives the target as the single number 2, which sets x
    // and y and leaves z at 1.
    frames(15);
    EXPECT_EQ(bee->rect().local_scale(), (Vec3{2, 2, 1}));
}

// --- scripted tweens -----------------------------------------------------------------------------

TEST_F(TweenWorld, ScaleToBackOutOvershootsThenLandsOnTarget) {
    GameObject& o = world().create_object("PlayButton");
    tweens().scale_to(o, {2, 2, 1}, 0.5f, true, Easing::BackOut);
    EXPECT_EQ(tweens().scripted_tween_count(o), 1);
    float highest = 0.0f;
    // Stops at frame 24, one short of the end, so the count must stay at 1 right up to landing.
    // Back-out rises about a tenth of the distance past its target, so going from 1 to 2 peaks
    // near 2.1.
    for (int frame = 1; frame < 25; ++frame) {
        frames(1);
        highest = std::max(highest, o.rect().local_scale().x);
        ASSERT_EQ(tweens().scripted_tween_count(o), 1) << "frame " << frame;
    }
    EXPECT_GT(highest, 2.05f) << "back-out goes past the target before settling";
    frames(1);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(tweens().scripted_tween_count(o), 0);
}

TEST_F(TweenWorld, ScaleToWorldTargetGoesThroughTheParentScale) {
    GameObject& parent = world().create_object("Board");
    parent.rect().set_local_scale({2, 4, 1});
    GameObject& o = world().create_object("Piece", &parent);
    // The false makes the target a world scale, which has to be divided by the parent's: 1 / 2 =
    // 0.5 and 1 / 4 = 0.25. The 0 s duration lands it on the next frame.
    tweens().scale_to(o, {1, 1, 1}, 0.0f, false);
    frames(1);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{0.5f, 0.25f, 1}));
    EXPECT_EQ(o.rect().world_scale(), (Vec2{1, 1}));
}

TEST_F(TweenWorld, EveryScriptedKindCountsAndLandsExactly) {
    // One way to start a tween and one way to tell that it arrived. The lambdas capture nothing,
    // which is what lets them convert to plain function pointers.
    struct Case {
        const char* name;
        void (*start)(engine::TweenSystem&, GameObject&);
        bool (*landed)(const GameObject&);
    };
    const Case cases[] = {
        {"scale_to",
         [](engine::TweenSystem& ts, GameObject& o) {
             ts.scale_to(o, {1.3f, 0.7f, 1}, 0.3f, true, Easing::QuadInOut);
         },
         [](const GameObject& o) {
             return o.rect().local_scale() == Vec3{1.3f, 0.7f, 1};
         }},
        {"move_to",
         [](engine::TweenSystem& ts, GameObject& o) {
             ts.move_to(o, {-33.3f, 71.1f, 4.0f}, 0.3f, Easing::ElasticOut);
         },
         [](const GameObject& o) {
             return o.rect().anchored_position() == Vec2{-33.3f, 71.1f} && o.rect().local_z() == 4.0f;
         }},
        {"color_to",
         [](engine::TweenSystem& ts, GameObject& o) {
             ts.color_to(*o.get_component<Image>(), {0.3f, 0.6f, 0.9f, 0.1f}, 0.3f);
         },
         [](const GameObject& o) {
             return o.get_component<Image>()->color == Color{0.3f, 0.6f, 0.9f, 0.1f};
         }},
    };
    for (const Case& c : cases) {
        GameObject& o = world().create_object(c.name);
        // The starting position and colour differ from the targets, so `landed` cannot be true
        // before the tween has done its work.
        o.rect().set_anchored_position({10, 20});
        o.add_component<Image>().color = {1, 1, 1, 1};
        c.start(tweens(), o);
        // 0.3 s is 15 frames, so after 14 the tween must still count and not have arrived. The
        // 15th must give the target exactly, as `landed` compares with ==, and must drop the count
        // in the same frame.
        frames(14);
        EXPECT_EQ(tweens().scripted_tween_count(o), 1) << c.name;
        EXPECT_FALSE(c.landed(o)) << c.name;
        frames(1);
        EXPECT_EQ(tweens().scripted_tween_count(o), 0) << c.name;
        EXPECT_TRUE(c.landed(o)) << c.name;
    }
}

TEST_F(TweenWorld, NewerScriptedTweenRunsAlongsideAndWins) {
    GameObject& o = world().create_object("Tick");
    tweens().scale_to(o, {2, 2, 1}, 1.0f, true, Easing::Linear);
    tweens().scale_to(o, {3, 3, 1}, 0.5f, true, Easing::Linear);
    EXPECT_EQ(tweens().scripted_tween_count(o), 2);
    // Both tweens write the scale in each frame. After 10 frames the older one gives 1.2 and the
    // newer one 1 + 2 * 0.4 = 1.8, so the value shows which was applied last.
    frames(10);
    EXPECT_NEAR(o.rect().local_scale().x, 1.8f, k_near) << "the newer one is applied last";
    frames(15);
    EXPECT_EQ(tweens().scripted_tween_count(o), 1);
    EXPECT_EQ(o.rect().local_scale().x, 3.0f);
    // With the newer tween gone, the older one shows again at its own 26th frame: 1 + 26 / 50 =
    // 1.52.
    frames(1);
    EXPECT_NEAR(o.rect().local_scale().x, 1.52f, k_near) << "the older one was never stopped";
    frames(24);
    EXPECT_EQ(tweens().scripted_tween_count(o), 0);
    EXPECT_EQ(o.rect().local_scale(), (Vec3{2, 2, 1}));
}

// --- sequences -----------------------------------------------------------------------------------

TEST_F(TweenWorld, SequenceStepsFollowEachOther) {
    GameObject& o = world().create_object("Needle");
    o.rect().set_anchored_position({10, 0});
    tweens().play_sequence(o, {
                                  {Step::Kind::Rotate, {0, 0, 45}, 0.0f, Easing::Linear},
                                  {Step::Kind::Move, {110, 0, 0}, 0.5f, Easing::Linear},
                                  {Step::Kind::Rotate, {0, 0, 90}, 0.0f, Easing::Linear},
                                  {Step::Kind::Move, {110, 100, 5}, 0.5f, Easing::Linear},
                              });
    EXPECT_EQ(o.rect().local_rotation().z, 0.0f) << "a 0-second step waits for the next update";
    EXPECT_EQ(tweens().sequence_count(o), 1);
    // The 0-second rotation uses up no time, so the whole frame goes to the move: 10 + 100 * 0.02
    // / 0.5 = 14.
    frames(1);
    EXPECT_EQ(o.rect().local_rotation().z, 45.0f);
    EXPECT_NEAR(x_of(o), 14.0f, k_near) << "the move starts in the same update, from where the object is";
    // Frame 25 ends the first move, applies the second rotation and begins the last move, all in
    // one update.
    frames(24);
    EXPECT_EQ(x_of(o), 110.0f);
    EXPECT_NEAR(o.rect().anchored_position().y, 0.0f, k_near) << "the last move has just begun";
    EXPECT_EQ(o.rect().local_rotation().z, 90.0f);
    // 12 of 25 frames is 0.48 of the way: 48 of 100 in y and 2.4 of 5 in z. x stays exactly 110,
    // as this move starts and ends there.
    frames(12);
    EXPECT_NEAR(o.rect().anchored_position().y, 48.0f, k_near);
    EXPECT_NEAR(o.rect().local_z(), 2.4f, k_near);
    EXPECT_EQ(x_of(o), 110.0f);
    EXPECT_EQ(tweens().scripted_tween_count(o), 0) << "sequences are not scripted tweens";
    frames(13);
    EXPECT_EQ(o.rect().anchored_position(), (Vec2{110, 100}));
    EXPECT_EQ(o.rect().local_z(), 5.0f);
    EXPECT_EQ(tweens().sequence_count(o), 0);
}

TEST_F(TweenWorld, StoppedSequenceStaysWhereItIs) {
    GameObject& o = world().create_object("Scissors");
    tweens().play_sequence(o, {{Step::Kind::Move, {100, 0, 0}, 1.0f, Easing::Linear}});
    frames(10);
    // Stopping drops the sequence without applying its target, so x keeps the 20 units reached in
    // 10 frames.
    tweens().stop_sequences(o);
    EXPECT_EQ(tweens().sequence_count(o), 0);
    frames(10);
    EXPECT_NEAR(x_of(o), 20.0f, k_near);
}

// --- cross-fades ---------------------------------------------------------------------------------

TEST_F(TweenWorld, RealTimeCrossFadeFinishesUnderTimeScaleZero) {
    GameObject& logo = world().create_object("Logo");
    auto& real = logo.add_component<Image>();
    GameObject& shade = world().create_object("Shade");
    auto& game = shade.add_component<Image>();
    world().set_time_scale(0.0f);
    tweens().cross_fade_alpha(real, 0.0f, 0.5f);
    // The last argument picks the clock. Left out, as in the call before, the fade runs on real
    // time; false ties it to game time, which stands still here.
    tweens().cross_fade_alpha(game, 0.0f, 0.5f, false);
    EXPECT_TRUE(real.fade().running);
    // 12 of 25 frames takes 0.48 off the alpha. The fade lives beside the colour in the image, so
    // color.a keeps its 1 while render_alpha falls.
    frames(12);
    EXPECT_NEAR(real.render_alpha(), 0.52f, k_near);
    frames(13);
    EXPECT_EQ(real.render_alpha(), 0.0f);
    EXPECT_FALSE(real.fade().running);
    EXPECT_EQ(real.color.a, 1.0f) << "a cross-fade leaves the colour alone";
    EXPECT_EQ(game.render_alpha(), 1.0f) << "a game-time cross-fade waits for the time scale";
}

TEST_F(TweenWorld, NewCrossFadeReplacesTheRunningOne) {
    GameObject& o = world().create_object("Curtain");
    auto& image = o.add_component<Image>();
    tweens().cross_fade_alpha(image, 0.0f, 1.0f);
    frames(25);
    EXPECT_NEAR(image.render_alpha(), 0.5f, k_near);
    // The new fade starts from the alpha reached so far, not from 1: 12 of its 25 frames give 0.5
    // + 0.5 * 0.48 = 0.74.
    tweens().cross_fade_alpha(image, 1.0f, 0.5f);
    frames(12);
    EXPECT_NEAR(image.render_alpha(), 0.74f, k_near);
    frames(13);
    EXPECT_EQ(image.render_alpha(), 1.0f);
    // The first fade had 25 frames left when it was replaced. By now 55 have passed, so if it were
    // still running it would have taken the alpha down to 0.
    frames(30);
    EXPECT_EQ(image.render_alpha(), 1.0f) << "the first fade must not come back";

    tweens().cross_fade_alpha(image, 0.0f, 1.0f);
    frames(5);
    tweens().cross_fade_alpha(image, 0.25f, 0.0f);
    EXPECT_EQ(image.render_alpha(), 0.25f) << "0 seconds sets it inside the call";
    // The 1 s fade begun before was only 5 frames in. Setting the alpha at once must also cancel
    // it, or the value would drift away from 0.25.
    frames(10);
    EXPECT_EQ(image.render_alpha(), 0.25f);
}

// --- destroyed objects ---------------------------------------------------------------------------

TEST_F(TweenWorld, TweensOfADestroyedObjectEndQuietly) {
    GameObject& o = world().create_object("Balloon");
    auto& image = o.add_component<Image>();
    // The balloon gets component tweens on both clocks, scripted tweens, a sequence and a
    // cross-fade, so that each of them is in mid-flight when the object goes.
    tween<engine::TweenPosition>(o, {0, 0, 0}, {100, 0, 0}, 1.0f, TweenStyle::PingPong);
    tween<engine::TweenColor>(o, Color{1, 1, 1, 1}, Color{1, 0, 0, 1}, 1.0f, TweenStyle::Loop).ignore_time_scale = true;
    tweens().scale_to(o, {2, 2, 1}, 1.0f);
    tweens().move_to(o, {5, 5, 0}, 1.0f);
    tweens().color_to(image, {0, 0, 0, 0}, 1.0f);
    tweens().play_sequence(o, {{Step::Kind::Rotate, {0, 0, 90}, 1.0f, Easing::Linear}});
    tweens().cross_fade_alpha(image, 0.0f, 1.0f);
    GameObject& other = world().create_object("Kite");
    // A tween on an object that survives, to show that dropping the balloon's tweens does not
    // disturb its neighbours.
    tweens().scale_to(other, {3, 3, 1}, 0.5f, true, Easing::Linear);

    frames(5);
    world().destroy(&o);
    frames(1);  // destroyed at the end of this frame
    ASSERT_EQ(world().find_any("Balloon"), nullptr);
    // 5 + 1 + 19 = 25 frames, just the kite's 0.5 s. It has landed on time and left the count too,
    // so a total of 0 also covers the balloon's tweens.
    frames(19);
    EXPECT_EQ(other.rect().local_scale(), (Vec3{3, 3, 1}));
    EXPECT_EQ(tweens().scripted_tween_count(other), 0);
    EXPECT_EQ(tweens().tween_count(), 0u) << "every tween of the balloon was dropped";
}

TEST_F(TweenWorld, DestroyedImageEndsItsColorTweenAndFade) {
    GameObject& o = world().create_object("Badge");
    auto& image = o.add_component<Image>();
    tweens().color_to(image, {0, 0, 0, 0}, 1.0f);
    tweens().cross_fade_alpha(image, 0.0f, 1.0f);
    frames(2);
    // Only the component is destroyed and its object lives on. A tween aimed at the image must
    // therefore end with the image, and not wait for the object to go.
    world().destroy(&image);
    frames(2);
    EXPECT_EQ(o.get_component<Image>(), nullptr);
    EXPECT_EQ(tweens().scripted_tween_count(o), 0);
    EXPECT_EQ(tweens().tween_count(), 0u);
}

}  // namespace

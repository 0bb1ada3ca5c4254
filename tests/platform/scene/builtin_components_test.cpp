// The built-in components as a scene file sets them: a prefab's component adjusted or another one
// added, the forms a key takes, what a wrong value says, and a component of a test's own read by
// the same loader through nothing but its bind() and one registration.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/camera.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// A controller with a colour, for the message of a controller field.
class Tint : public engine::Behaviour {
public:
    engine::Color color{};
    // Makes the colour settable from the "fields" of a controller entry, which is how the '#12'
    // case below reaches it.
    static void bind(engine::ClassBinder<Tint>& b) { b.field("color", &Tint::color); }
};

// A component the engine does not have: registered by the test under the key "badge".
class Badge : public engine::Component {
public:
    int layer = 0;
    float weight = 1.0f;
    std::vector<std::string> order;  // the keys in the order they were set

    // zeta is bound before alpha on purpose: the order is neither alphabetical nor the one the
    // test's scene file uses, so the recorded order can only have come from here.
    static void bind(engine::ClassBinder<Badge>& b) {
        b.field("zeta", &Badge::set_zeta);
        b.field("alpha", &Badge::set_alpha);
        b.field("layer", &Badge::layer);
        // The rule joins a check to the words reported when it fails. The loader puts the key in
        // front, giving "badge.weight must be more than 0".
        b.field("weight", &Badge::weight,
                engine::field_form::Rule<float>{[](const float& w) { return w > 0.0f; }, "must be more than 0"});
    }
    // The value is ignored, as only the moment of the call matters to the test.
    void set_zeta(bool) { order.push_back("zeta"); }
    void set_alpha(bool) { order.push_back("alpha"); }
};

// Each load() writes a fresh scene file and builds a new World over it, and the tests then look at
// the object through a() or at the message through error(). The registrations are made once, in
// the constructor, and serve every World of the test.
class BuiltinKeys : public ::testing::Test {
protected:
    BuiltinKeys()
        : m_dir(std::filesystem::temp_directory_path() /
                ("quiltora-builtin-keys-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++))) {
        std::filesystem::create_directories(m_dir / "scenes");
        std::ofstream(m_dir / "scenes" / "build.json") << R"({"scenes": ["Host"]})";
        m_registry.add<Tint>("Tint");
        // Registered before any World exists, so the key is known when the first scene is read.
        m_registry.component<Badge>("badge", engine::Placement::Add);
    }
    ~BuiltinKeys() override { std::filesystem::remove_all(m_dir); }

    // Loads a scene of one object "A" whose keys are `keys` (a JSON object's inside), made from
    // the template "T" whose keys are `prefab` when there is one.
    bool load(const std::string& keys, const std::string& prefab = {}) {
        // With keys "image": {...} and prefab "text": {...} the file becomes {"objects": [{"name":
        // "A", "prefab": "T", "image": {...}}], "templates": {"T": {"name": "T", "text": {...}}}}.
        // Both arguments must be the inside of an object, without the outer braces, or the JSON
        // does not parse.
        std::string text = R"({"objects": [{"name": "A")";
        if (!prefab.empty()) text += R"(, "prefab": "T")";
        if (!keys.empty()) text += ", " + keys;
        text += "}]";
        if (!prefab.empty()) text += R"(, "templates": {"T": {"name": "T", )" + prefab + "}}";
        text += "}";
        std::ofstream(m_dir / "scenes" / "Host.json") << text;
        // A new World for each load keeps the cases of a loop from seeing one another's objects or
        // errors. Objects and components obtained from the previous World are gone after this.
        m_world = std::make_unique<engine::World>(m_registry, m_backend, m_prefs,
                                                  engine::WorldSettings{m_dir, m_dir / "data", 1});
        return m_world->load_scene_now("Host");
    }
    // Call it only after a load that succeeded. The reference is good until the next load replaces
    // the World.
    GameObject& a() {
        GameObject* o = m_world->find("A");
        EXPECT_NE(o, nullptr);
        return *o;
    }
    // Needs an earlier load(), which makes the World. The fallback text keeps a failure message
    // readable when no error was recorded.
    std::string error() const { return m_world->error().value_or("(no error)"); }

    template <class T>
    static int count(const GameObject& o) {
        int n = 0;
        // The cast also accepts derived classes, so count<engine::Tweener> finds scale and
        // position tweens alike.
        for (const auto& c : o.components()) n += dynamic_cast<const T*>(c.get()) != nullptr;
        return n;
    }

    std::filesystem::path m_dir;
    // Uses m_dir, so it has to stay declared after it.
    engine::Prefs m_prefs{m_dir / "data"};
    engine::HeadlessBackend m_backend{50};
    engine::Registry m_registry;
    std::unique_ptr<engine::World> m_world;

private:
    static inline int s_counter = 0;
};

// A component that was merged leaves a count of 1 and holds values from both sides. One that was
// added leaves a count of 2, and there the check looks at the first component, which must still be
// the prefab's, unchanged.
TEST_F(BuiltinKeys, APrefabsComponentIsAdjustedOrAnotherOneAdded) {
    struct Case {
        const char* name;
        std::string prefab;  // the template's keys
        std::string line;    // the scene line's keys over it
        std::function<int(const GameObject&)> count;
        int expected;
        std::function<bool(const GameObject&)> both_values;  // the prefab's and the line's value
    };
    // image, text, rigidbody and camera are adjusted, while trigger, audio and tweens are added.
    // box_collider does either, depending on its form: an object adjusts the collider that is
    // there, a list adds its own.
    const Case cases[] = {
        {"image", R"("image": {"sprite": "P", "raycast": false})", R"("image": {"sprite": "L"})", count<engine::Image>,
         1,
         [](const GameObject& o) {
             auto* i = o.get_component<engine::Image>();
             // The sprite comes from the scene line, which wins over the prefab's "P", and the
             // raycast flag from the prefab, as the line does not mention it.
             return i->sprite == "L" && !i->raycast_target;
         }},
        {"text", R"("text": {"text": "P"})", R"("text": {"bold": true})", count<engine::Text>, 1,
         [](const GameObject& o) {
             auto* t = o.get_component<engine::Text>();
             return t->text == "P" && t->bold;
         }},
        {"rigidbody", R"("rigidbody": {"mass": 2})", R"("rigidbody": {"drag": 1})", count<engine::Rigidbody>, 1,
         [](const GameObject& o) {
             auto* r = o.get_component<engine::Rigidbody>();
             return r->mass == 2.0f && r->drag == 1.0f;
         }},
        {"camera", R"("camera": {"height": 10})", R"("camera": {"facing": "down"})", count<engine::Camera>, 1,
         [](const GameObject& o) {
             auto* c = o.get_component<engine::Camera>();
             return c->height == 10.0f && c->facing == engine::CameraFacing::Down;
         }},
        {"one collider", R"("box_collider": {"size": [2, 2, 2]})", R"("box_collider": {"friction": 0.1})",
         count<engine::BoxCollider>, 1,
         [](const GameObject& o) {
             auto* c = o.get_component<engine::BoxCollider>();
             return c->size == Vec3{2, 2, 2} && c->friction == 0.1f;
         }},
        {"a list of colliders", R"("box_collider": {"size": [2, 2, 2]})", R"("box_collider": [{"friction": 0.1}])",
         count<engine::BoxCollider>, 2,
         [](const GameObject& o) {
             // get_component gives the prefab's collider, whose size must not have been touched by
             // the list's entry.
             return o.get_component<engine::BoxCollider>()->size == Vec3{2, 2, 2};
         }},
        {"trigger", R"("trigger": {"size": [5, 5]})", R"("trigger": {"moving": true})", count<engine::BoxTrigger2D>, 2,
         [](const GameObject& o) { return !o.get_component<engine::BoxTrigger2D>()->moving_body; }},
        {"audio", R"("audio": {"clip": "p.ogg"})", R"("audio": {"clip": "l.ogg"})", count<engine::AudioSource>, 2,
         [](const GameObject& o) { return o.get_component<engine::AudioSource>()->clip.path == "p.ogg"; }},
        {"tweens", R"("tweens": [{"type": "scale"}])", R"("tweens": [{"type": "position"}])", count<engine::Tweener>, 2,
         [](const GameObject& o) { return o.get_component<engine::TweenScale>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the whole test on a failed load, since the checks after it need the object.
        ASSERT_TRUE(load(c.line, c.prefab)) << error();
        EXPECT_EQ(c.count(a()), c.expected);
        EXPECT_TRUE(c.both_values(a()));
    }
}

// A short form is completed differently by different keys, and the table pins down what the parts
// left out become.
TEST_F(BuiltinKeys, NumbersAndListsTakeTheFormOfTheirKey) {
    struct Case {
        std::string keys;
        std::function<Vec3(GameObject&)> read;
        Vec3 expected;
    };
    const auto rotation = [](GameObject& o) { return o.rect().local_rotation(); };
    const auto scale = [](GameObject& o) { return o.rect().local_scale(); };
    // A single number for rect.rotation turns about z alone, but for a rotation tween it fills x
    // and y, so 90 reads as {90, 90, 0}. A single scale fills x and y and leaves z at 1, since a z
    // of 0 would flatten the object. Two numbers leave z at 0 for rotation and position, and at 1
    // for scale.
    const Case cases[] = {
        {R"("rect": {"rotation": 30})", rotation, {0, 0, 30}},
        {R"("rect": {"rotation": [10, 20]})", rotation, {10, 20, 0}},
        {R"("rect": {"scale": 2})", scale, {2, 2, 1}},
        {R"("rect": {"scale": [2, 3]})", scale, {2, 3, 1}},
        {R"("rect": {"scale": [2, 3, 4]})", scale, {2, 3, 4}},
        {R"("rect": {"pos": [7, 8], "z": 9})", [](GameObject& o) { return o.rect().local_position(); }, {7, 8, 9}},
        {R"("tweens": [{"type": "scale", "from": 2}])",
         [](GameObject& o) { return o.get_component<engine::TweenScale>()->from; },
         {2, 2, 1}},
        {R"("tweens": [{"type": "position", "to": [5, 6]}])",
         [](GameObject& o) { return o.get_component<engine::TweenPosition>()->to; },
         {5, 6, 0}},
        {R"("tweens": [{"type": "rotation", "from": 90}])",
         [](GameObject& o) { return o.get_component<engine::TweenRotation>()->from; },
         {90, 90, 0}},
        {R"("rigidbody": {"velocity": [1, 2, 3]})",
         [](GameObject& o) { return o.get_component<engine::Rigidbody>()->velocity(); },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(load(c.keys)) << error();
        // Compared exactly: these small whole numbers have exact float values, so no tolerance is
        // needed.
        EXPECT_EQ(c.read(a()), c.expected);
    }
}

// A tween is made disabled and started after all its keys, unless the scene says otherwise.
TEST_F(BuiltinKeys, ATweenPlaysUnlessItsSceneSaysNot) {
    // The first tween does not mention "enabled" and must be running after the load, with its
    // delay already set. The second says false and must stay off.
    ASSERT_TRUE(load(R"("tweens": [{"type": "scale", "delay": 2}, {"type": "color", "enabled": false}])")) << error();
    EXPECT_TRUE(a().get_component<engine::TweenScale>()->enabled());
    EXPECT_EQ(a().get_component<engine::TweenScale>()->delay, 2.0f);
    EXPECT_FALSE(a().get_component<engine::TweenColor>()->enabled());
}

// The error is meant to be read by whoever wrote the scene, so the test fixes its wording from the
// file name on.
TEST_F(BuiltinKeys, AWrongValueIsOneLineNamingTheFileTheObjectAndTheKey) {
    // The second text is what follows "Host.json: object 'A': " and may be only the start of the
    // rest. Some messages name something other than the key written: angular_drag is reported as
    // "rigidbody drag", and an entry of "tweens" as "tween". A fill_origin of 1.5 is refused, not
    // rounded.
    const std::pair<std::string, std::string> cases[] = {
        {R"("rect": {"rotation": [1]})", "rect.rotation expects [x, y] or [x, y, z]"},
        {R"("rect": {"scale": [1, "a"]})", "rect.scale expects numbers"},
        {R"("rect": {"posx": 1})", "rect: unknown key 'posx'"},
        {R"("text": {"align": "middle"})", "text.align 'middle' is not left, center or right"},
        {R"("camera": {"facing": "up"})", "camera.facing 'up' is not front or down"},
        {R"("tweens": [{"type": "spin"}])", "tween.type 'spin' is not position, scale, rotation or color"},
        {R"("tweens": [{"type": "scale", "style": "bounce"}])", "tween.style 'bounce' is not once, loop or pingpong"},
        {R"("tweens": [{"type": "scale", "easing": "wobbly"}])", "tween.easing 'wobbly' is unknown"},
        {R"("tweens": [{"type": "scale", "size": 1}])", "tween: unknown key 'size'"},
        {R"("tweens": {"type": "scale"})", "\"tweens\" must be a list"},
        {R"("rigidbody": {"angular_drag": -1})", "rigidbody drag must not be negative"},
        {R"("sphere_collider": {"radius": -1})", "sphere_collider.radius must not be negative"},
        {R"("image": {"color": [1, "x", 1]})", "image.color: colour expects numbers"},
        {R"("image": {"fill_origin": 1.5})", "image.fill_origin expects an integer"},
        {R"("controllers": [{"type": "Tint", "fields": {"color": "#12"}}])",
         "field Tint.color: colour '#12' is not #rrggbb or #rrggbbaa"},
        {R"("button": {"on_click": "Tint.Nothing"})", "button.on_click: binding 'Tint.Nothing'"},
    };
    for (const auto& [keys, said] : cases) {
        SCOPED_TRACE(keys);
        EXPECT_FALSE(load(keys));
        // File, object and reason are searched for as one string, so they have to stand next to
        // each other and in this order.
        EXPECT_NE(error().find("Host.json: object 'A': " + said), std::string::npos) << error();
        // A line break anywhere in the message would fail here, even after the expected part.
        EXPECT_EQ(error().find('\n'), std::string::npos) << error();
    }
}

// The loader knows no component by name: one registered by a test is read like the engine's own,
// its keys set in the order its bind() declares them, whatever the order of the file.
TEST_F(BuiltinKeys, AComponentRegisteredUnderAKeyIsReadThroughItsBind) {
    // The file gives alpha first and zeta last, the reverse of their order in bind().
    ASSERT_TRUE(load(R"("badge": {"alpha": true, "layer": 3, "zeta": true})")) << error();
    const Badge* badge = a().get_component<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->layer, 3);
    // If the loader followed the file, or sorted the keys, alpha would come first.
    EXPECT_EQ(badge->order, (std::vector<std::string>{"zeta", "alpha"}));

    // The same kinds of error as for the engine's own components: a wrong type, a rule that fails
    // (0 is not more than 0) and a key that bind() does not declare. The key "badge" given at
    // registration is what the messages begin with, not the class name.
    const std::pair<std::string, std::string> wrong[] = {
        {R"("badge": {"layer": "top"})", "badge.layer expects an integer"},
        {R"("badge": {"weight": 0})", "badge.weight must be more than 0"},
        {R"("badge": {"colour": 1})", "badge: unknown key 'colour'"},
    };
    for (const auto& [keys, said] : wrong) {
        SCOPED_TRACE(keys);
        EXPECT_FALSE(load(keys));
        EXPECT_NE(error().find(said), std::string::npos) << error();
    }
}

}  // namespace

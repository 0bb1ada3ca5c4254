// Bindings with a text argument: {"call": "Type.Method", "text": "..."} in a scene file, such as
// the scene a button loads.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/button.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

// A controller that notes its calls in `said`, in the order they arrive, so a test can compare the
// whole run of a click with one list. Its methods cover the three shapes a binding can call: with
// a text, with nothing and with an object.
class Speaker : public engine::Behaviour {
public:
    std::vector<std::string> said;
    void Say(const std::string& text) { said.push_back(text); }
    void Hush() { said.push_back("(hush)"); }
    // Takes an object instead of a text. Null is written as "null", so a call without an object
    // would show in the list and not crash the test.
    void Pick(engine::GameObject* o) { said.push_back("pick " + (o ? o->name() : std::string("null"))); }
    // Makes the methods known under the names that scene files use. The second Hush does not
    // replace the first; whether the binding has a "text" decides between them.
    static void bind(engine::ClassBinder<Speaker>& b) {
        b.method("Say", &Speaker::Say);
        b.method("Hush", &Speaker::Hush);
        b.method("Hush", &Speaker::Say);  // one name, with and without a text
        b.method("Pick", &Speaker::Pick);
    }
};

// A world over a temp folder, with the speaker scene rewritten by load(). The world is held by
// pointer because it is built last, once the build list is on disk and Speaker is registered.
class TextBinding : public ::testing::Test {
protected:
    TextBinding()
        : m_dir(std::filesystem::temp_directory_path() / ("quiltora-text-binding-" + std::to_string(::getpid()))),
          m_prefs(m_dir / "data"),
          m_backend(60) {
        std::filesystem::create_directories(m_dir / "scenes");
        write("build", R"({"scenes": []})");
        m_registry.add<Speaker>("Speaker");
        m_world = std::make_unique<engine::World>(m_registry, m_backend, m_prefs,
                                                  engine::WorldSettings{m_dir, m_dir / "data", 1});
    }
    ~TextBinding() override {
        // The world goes before the folder it was given, and before the prefs, backend and
        // registry, which are destroyed after this body.
        m_world.reset();
        std::filesystem::remove_all(m_dir);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream closes at the end of the statement, so the file is complete when load() reads
        // it.
        std::ofstream(m_dir / "scenes" / (name + ".json")) << text;
    }
    // A scene of one speaker and a button with `on_click`.
    bool load(const std::string& on_click) {
        // `on_click` goes in as raw JSON, so a test can pass a plain string, one object or a list
        // of both.
        write("Talk", R"({"objects": [{"name": "Speaker", "controllers": [{"type": "Speaker"}]},
                         {"name": "Button", "button": {"on_click": )" +
                          on_click + "}}]}");
        return m_world->load_scene_now("Talk");
    }
    std::string error() const { return m_world->error().value_or(""); }

    // Members are built in this order, not that of the initializer list: m_prefs is made from
    // m_dir, so m_dir must stay first.
    std::filesystem::path m_dir;
    engine::Prefs m_prefs;
    engine::HeadlessBackend m_backend;
    engine::Registry m_registry;
    std::unique_ptr<engine::World> m_world;
};

TEST_F(TextBinding, TheBindingsTextIsTheArgument) {
    ASSERT_TRUE(load(R"([{"call": "Speaker.Say", "text": "Jumpgame"}, "Speaker.Hush",
                        {"call": "Speaker.Hush", "text": "replay"}, "Speaker.Pick"])"))
        << error();
    engine::GameObject* button = m_world->find("Button");
    // The object given to invoke() is what Pick receives, as its binding names none: hence "pick
    // Button". The four bindings run in the order of the file.
    button->get_component<engine::Button>()->on_click.invoke(button);
    EXPECT_EQ(m_world->find("Speaker")->get_component<Speaker>()->said,
              (std::vector<std::string>{"Jumpgame", "(hush)", "replay", "pick Button"}));
}

// A wrong pairing is found while the scene loads, not at the first click, so a broken button
// cannot wait unseen.
TEST_F(TextBinding, AMismatchedTextFailsTheLoadNamingTheBinding) {
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"call": "Speaker.Pick", "text": "x"})", "binding 'Speaker.Pick' takes no text"},
        {R"("Speaker.Say")", "binding 'Speaker.Say' needs its \"text\""},
        {R"({"call": "Speaker.Hush", "text": "x", "arg": "#Speaker"})", "a text or an object argument, not both"},
        {R"({"call": "Speaker.Say", "text": 3})", "binding.text expects a string"},
    };
    // One world takes all the cases, so a failed load must not block the next, and error() has to
    // tell of the latest one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        EXPECT_FALSE(load(c.binding));
        EXPECT_NE(error().find(c.message), std::string::npos) << error();
    }
}

}  // namespace

// Scene files: what loads, and one clear line for each kind of broken file.
#include "platform/engine_fixture.hpp"

#include <fstream>

#include "platform/components/event_trigger.hpp"
#include "platform/components/image.hpp"

namespace {

// load_scene_now() is done when it returns: the objects can be found and their fields and
// references are set. Of the controller's callbacks awake has run by then, while start waits for
// the first frame.
TEST_F(EngineTest, SceneCreatesObjectsControllersFieldsAndBindings) {
    ASSERT_TRUE(world.load_scene_now("Basic"));
    EXPECT_EQ(world.scene_name(), "Basic");
    // The index is the scene's place in the build list, counted from 0; the next test loads index
    // 1 and gets Other.
    EXPECT_EQ(world.scene_index(), 0);
    auto* probe = world.find("Manager")->get_component<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->other.get(), world.find_any("Hidden/Inner"));  // references reach inactive objects
    EXPECT_EQ(world.find("Hidden"), nullptr);                       // lookups see active ones only
    // Two ways to the same object: a path through its parent and its plain name.
    EXPECT_EQ(world.find_any("Canvas/#0"), world.find("Table"));
    EXPECT_FALSE(world.find("Table")->get_component<engine::EventTrigger>()->begin_drag.empty());
    EXPECT_EQ(probe->calls, std::vector<std::string>{"awake"});
    frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"awake", "start"}));
}

// load_scene() only notes the request. The old scene stays whole until the frame ends, so code
// later in the same frame still works on live objects; then Table goes and Manager, marked
// beforehand, stays.
TEST_F(EngineTest, SceneLoadReplacesAllButLongLivedObjects) {
    ASSERT_TRUE(world.load_scene_now("Basic"));
    world.dont_destroy_on_load(*world.find("Manager"));
    world.load_scene(1);
    EXPECT_EQ(world.scene_name(), "Basic");  // not before the end of the frame
    frames(1);
    EXPECT_EQ(world.scene_name(), "Other");
    EXPECT_NE(world.find("OtherRoot"), nullptr);
    EXPECT_EQ(world.find("Table"), nullptr);
    EXPECT_NE(world.find("Manager"), nullptr);
}

// The case of a scene entered twice that brings its own Music each time. The call returns true for
// the object that stays and false for a later one of the same name, so the caller can tell it is
// the spare copy.
TEST_F(EngineTest, UniqueLongLivedObjectKeepsTheFirstCopy) {
    auto& first = make("Music", {}, {1, 1});
    EXPECT_TRUE(world.keep_unique_across_scenes(first));
    auto& second = make("Music", {}, {1, 1});
    EXPECT_FALSE(world.keep_unique_across_scenes(second));
    // The frame lets the removal of the copy take effect before the objects are counted.
    frames(1);
    EXPECT_EQ(world.find_all_with_tag("Untagged").size(), 1u);
    // Comparing addresses shows that the survivor is the first object, not a copy that took its
    // name.
    EXPECT_EQ(world.find("Music"), &first);
}

// The parameter is a scene's text and a piece its error must contain. Both are string literals, so
// the pointers stay valid for the whole run.
class BrokenScene : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenScene, FailsWithOneLineNamingTheFileAndTheWord) {
    // The cases of one process share this path, so a case removes the folder at its end and the
    // next starts from an empty one.
    const auto dir = std::filesystem::temp_directory_path() / ("quiltora-broken-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Bad"]})";
    // The text is written as it stands, since some cases are not valid JSON.
    std::ofstream(dir / "scenes" / "Bad.json") << GetParam().first;

    engine::Prefs prefs(dir / "data");
    engine::HeadlessBackend backend;
    engine::Registry registry;
    registry.add<Probe>("Probe");
    engine::World world(registry, backend, prefs, {dir, dir / "data", 1});
    EXPECT_FALSE(world.load_scene_now("Bad"));
    ASSERT_TRUE(world.error().has_value());
    // A reference into the world's own error, good while the world lives and its error is not
    // replaced.
    const std::string& message = *world.error();
    EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().second), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    std::filesystem::remove_all(dir);
}

// A case holds one mistake in an otherwise valid scene, so the error can have no other cause. They
// go from JSON syntax through unknown types, keys and values to names that lead nowhere. A
// misspelt key such as "imgae" must be refused, because skipping it would lose the image without a
// word. The prefab name with "../" would leave the prefabs folder. The last two give "fields" to
// an object that has no prefab, or whose prefab lacks the named controller.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScene,
    ::testing::Values(
        std::pair{"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "Bad.json:2:"},  // parse error with its line
        std::pair{R"({"objects": [{"name": "A", "controllers": [{"type": "Nope"}]}]})", "'Nope'"},
        std::pair{R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "fields": {"wrong": 1}}]}]})",
                  "'wrong'"},
        std::pair{R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "fields": {"count": "x"}}]}]})",
                  "Probe.count"},
        std::pair{R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "fields": {"other": "#Ghost"}}]}]})",
                  "#Ghost"},
        std::pair{
            R"({"objects": [{"name": "A", "events": {"click": "Probe.Nothing"}, "controllers": [{"type": "Probe"}]}]})",
            "'Nothing'"},
        std::pair{R"({"objects": [{"name": "A", "events": {"click": "Probe.Ping"}}]})", "no Probe"},
        std::pair{R"({"objects": [{"name": "A", "imgae": {}}]})", "'imgae'"},
        std::pair{R"({"objects": [{"name": "A", "image": {"fill_method": "spiral"}}]})", "spiral"},
        std::pair{R"({"objects": 5})", "objects"},
        std::pair{R"({"objects": [{"prefab": "../scenes/Bad"}]})", "not a plain prefab name"},
        std::pair{R"({"objects": [{"name": "A", "fields": {"Probe": {"count": 1}}}]})", "has no \"prefab\""},
        std::pair{R"({"templates": {"T": {"name": "T"}}, "objects": [{"prefab": "T", "fields": {"Probe": {}}}]})",
                  "the prefab has no Probe"}));

// A prefab file of assets/prefabs, placed by one line; "fields" changes the copy's controllers
// (on the copy's root or below) after the prefab's own values, and references reach the scene.
TEST(SceneFiles, PrefabFileWithFieldsOfItsControllers) {
    // The loader takes prefabs from a folder beside scenes, so both are made under one assets
    // root.
    const auto dir = std::filesystem::temp_directory_path() / ("quiltora-prefab-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Host"]})";
    // The Probe sits on the child Panel, not on the root, so "fields" of a copy has to search
    // below the root to find it.
    std::ofstream(dir / "prefabs" / "Popup.json") << R"({"name": "PopupLayer", "children": [
        {"name": "Panel", "controllers": [{"type": "Probe", "fields": {"count": 2, "seconds": 4}}]}]})";
    // Two copies of one prefab: the first as it is, the second with a new name and changed fields.
    // "#Button" names an object of the scene that the prefab file knows nothing of.
    std::ofstream(dir / "scenes" / "Host.json") << R"({"objects": [
        {"name": "Button"},
        {"prefab": "Popup"},
        {"prefab": "Popup", "name": "Second", "fields": {"Probe": {"count": 7, "other": "#Button"}}}]})";
    {
        // The inner block ends the world and its prefs before their folder is removed.
        engine::Prefs prefs(dir / "data");
        engine::HeadlessBackend backend;
        engine::Registry registry;
        registry.add<Probe>("Probe");
        engine::World world(registry, backend, prefs, {dir, dir / "data", 1});
        ASSERT_TRUE(world.load_scene_now("Host")) << world.error().value_or("");
        // The new name replaces that of the copy's root alone, so the child is still Panel under
        // either root.
        auto* plain = world.find("PopupLayer/Panel")->get_component<Probe>();
        auto* changed = world.find("Second/Panel")->get_component<Probe>();
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(changed, nullptr);
        // The plain copy keeps 2 and no reference: the changes belong to one copy and must not
        // reach the shared prefab.
        EXPECT_EQ(plain->count, 2);
        EXPECT_EQ(plain->other.get(), nullptr);
        EXPECT_EQ(changed->count, 7);
        EXPECT_FLOAT_EQ(changed->seconds, 4.0f);  // what "fields" leaves alone keeps the prefab's value
        EXPECT_EQ(changed->other.get(), world.find("Button"));
    }
    std::filesystem::remove_all(dir);
}

// The build list is empty and the name is not in it, yet the error is about the file: a load by
// name goes to the scenes folder without asking the list.
TEST(SceneFiles, MissingSceneFileIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("quiltora-missing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": []})";
    engine::Prefs prefs(dir / "data");
    engine::HeadlessBackend backend;
    engine::Registry registry;
    engine::World world(registry, backend, prefs, {dir, dir / "data", 1});
    EXPECT_FALSE(world.load_scene_now("Nowhere"));
    EXPECT_NE(world.error()->find("Nowhere.json: file not found"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace

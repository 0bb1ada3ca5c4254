// Scene files past the loader's limits: numbers out of range, nesting deeper than 64, templates
// inside templates deeper than 16. Each is one line naming the file and the key; at start the app
// exits 2, during play the game stays in its scene.
#include "platform/engine_fixture.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/storage/log.hpp"

namespace {

namespace fs = std::filesystem;

// Serves in two ways: some files are read as text and copied into the fixture's own scene, and the
// play and start tests use the folder itself as the assets root.
const fs::path k_limits_assets = fs::path(QUILTORA_TESTS_DIR) / "platform" / "assets" / "limits";

// Binary mode and stream iterators keep the bytes as they are, so a NUL inside a file survives
// into the string. A file that cannot be opened gives an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Children inside children, `levels` objects deep.
std::string nested_objects(int levels) {
    std::string text;
    // Each level opens an object and its children list, so the depth in brackets grows by two for
    // every level asked for.
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
    // Closes as many pairs as were opened. The text stays well-formed at any depth, so the depth
    // alone can get it refused.
    for (int i = 0; i < levels; ++i) text += "]}";
    return "{\"objects\": [" + text + "]}";
}

// T0 uses T1, which uses T2, ... T(count-1) uses none; one object uses T0.
std::string template_chain(int count) {
    std::string templates;
    for (int i = 0; i < count; ++i) {
        if (i) templates += ", ";
        // Only the last template leaves out "prefab", which ends the chain. A count of 2 gives T0
        // with prefab T1, then T1 with a name only.
        templates += "\"T" + std::to_string(i) + "\": {\"name\": \"T" + std::to_string(i) + "\"" +
                     (i + 1 < count ? ", \"prefab\": \"T" + std::to_string(i + 1) + "\"" : std::string()) + "}";
    }
    return "{\"objects\": [{\"prefab\": \"T0\"}], \"templates\": {" + templates + "}}";
}

// Keeps a small assets folder whose build list names one scene, Bad, and lets each test rewrite
// that scene as often as it likes. The process id in the folder's name keeps test processes
// running at the same time apart.
class SceneLimits : public ::testing::Test {
protected:
    SceneLimits() : m_dir(fs::temp_directory_path() / ("quiltora-limits-" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir / "scenes");
        std::ofstream(m_dir / "scenes" / "build.json") << R"({"scenes": ["Bad"]})";
        // The cases with a "Probe" controller need the type registered, or they would fail on the
        // type and not on the field's number.
        m_registry.add<Probe>("Probe");
    }
    ~SceneLimits() override { fs::remove_all(m_dir); }

    // Loads `text` as a scene; the error (empty when it loaded).
    std::string load(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the whole text is on disk
        // before the world reads it.
        std::ofstream(m_dir / "scenes" / "Bad.json", std::ios::trunc) << text;
        engine::Prefs prefs(m_dir / "data");
        engine::HeadlessBackend backend;
        // Prefs, backend and world are new on each call, so an error left by one case cannot pass
        // for the next one's.
        engine::World world(m_registry, backend, prefs, {m_dir, m_dir / "data", 1});
        if (world.load_scene_now("Bad")) return "";
        // A failed load without a message still returns some text, because an empty string means
        // that the scene loaded.
        return world.error().value_or("(failed without an error)");
    }

    fs::path m_dir;
    engine::Registry m_registry;
};

TEST_F(SceneLimits, EachLimitIsOneLineNamingTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::string scene;
        std::vector<std::string> said;  // parts of the error
    };
    // Wraps a fields object in a scene with one object and one Probe controller, so a case has to
    // spell out only the field under test.
    const auto probe = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", "controllers": [{"type": "Probe", "fields": )" + fields + "}]}]}";
    };
    // The numbers break at different widths. 1e999 is too big even for a double, while 1e300 fits
    // a double but not a float, whose largest value is about 3.4e38. 1e20 and 99999999999 are past
    // the 32-bit int limit of 2147483647. Texts read from the assets folder are reported as
    // Bad.json, the name they are loaded under.
    const Case cases[] = {
        {"1e999",
         read_file(k_limits_assets / "scenes" / "Overflow.json"),
         {"Bad.json:4:", "number overflow", "at objects[1].rect.size[0]"}},
        {"-1e999", R"({"objects": [{"name": "A", "rect": {"pos": [0, -1e999]}}]})", {"number overflow", "rect.pos[1]"}},
        {"beyond float",
         R"({"objects": [{"name": "A", "rect": {"pos": [1e300, 0]}}]})",
         {"object 'A'", "rect.pos: number out of range"}},
        {"beyond int", R"({"objects": [{"name": "A", "sort_order": 1e20}]})", {"sort_order: number out of range"}},
        {"float field", probe(R"({"seconds": 1e300})"), {"field Probe.seconds", "out of range"}},
        {"int field", probe(R"({"count": 99999999999})"), {"field Probe.count", "out of range"}},
        {"colour",
         R"({"objects": [{"name": "A", "image": {"color": [1, 1e300, 1]}}]})",
         {"colour: number out of range"}},
        {"objects 33 deep (66 levels)",
         nested_objects(33),
         {"nested deeper than 64 levels", "at objects[0].children[0]"}},
        {"a template 100,000 deep",
         R"({"objects": [], "templates": {"Deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         {"nested deeper than 64 levels", "at templates.Deep[0]"}},
        {"17 templates inside templates",
         template_chain(17),
         {"templates inside templates deeper than 16", "at templates.T0"}},
        {"a NUL byte, then anything",
         read_file(k_limits_assets / "scenes" / "NulByte.json"),
         {"Bad.json:2:1:", "a NUL byte, which no JSON text holds"}},
        {"a second document after the first",
         read_file(k_limits_assets / "scenes" / "AfterTheEnd.json"),
         {"Bad.json:2:1:", "expected end of input"}},
        {"a template inside itself",
         R"({"objects": [], "templates": {"A": {"prefab": "B"}, "B": {"children": [{"prefab": "A"}]}}})",
         {"template 'A' contains itself"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = load(c.scene);
        for (const auto& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Keeps the message from quoting its input: the case 100,000 deep has 200,000 brackets in
        // its text.
        EXPECT_LT(error.size(), 400u) << error;
    }
}

TEST_F(SceneLimits, JustInsideEachLimitLoads) {
    // The other side of the boundary from the case above, where a chain of 17 is refused.
    EXPECT_EQ(load(template_chain(16)), "");
    EXPECT_EQ(load(nested_objects(31)), "");  // 63 levels with the scene's own object and list
    // 3.4e38 lies just under the largest float and 2147483647 is the largest 32-bit int, so a
    // range check that is too strict fails here.
    EXPECT_EQ(load(R"({"objects": [{"name": "A", "rect": {"pos": [3.4e38, -3.4e38]}, "sort_order": 2147483647}]})"),
              "");
}

TEST(SceneLimitsInPlay, ASceneThatCannotBeReadLeavesTheGameWhereItIs) {
    const fs::path data = fs::temp_directory_path() / ("quiltora-limits-play-" + std::to_string(::getpid()));
    engine::Prefs prefs(data);
    engine::HeadlessBackend backend(50);
    engine::Registry registry;
    engine::World world(registry, backend, prefs, {k_limits_assets, data, 1});
    const auto log = engine::record_log();
    ASSERT_TRUE(world.load_scene_now("Start"));

    for (const char* scene : {"Overflow", "TemplateLoop"}) {
        SCOPED_TRACE(scene);
        // Asked for here and judged after two frames, by which time the scene must have been read
        // and refused.
        world.load_scene(scene);
        world.step_frame(0.02);
        world.step_frame(0.02);
        EXPECT_EQ(world.scene_name(), "Start");
        EXPECT_NE(world.find("StartRoot"), nullptr);
        // Neither object may turn up beside Start's own: a refused scene leaves no part of itself
        // behind.
        EXPECT_EQ(world.find("Fine"), nullptr);
        EXPECT_EQ(world.find("Looped"), nullptr);
        // The refusal goes to the log only. An error set here would count as the world's failure,
        // as it does for the missing file below.
        EXPECT_FALSE(world.error().has_value());
        int lines = 0;
        // The log keeps growing over both rounds, so a line counts only if it names this round's
        // file. Each match adds 1, and a total of 1 also shows that the second frame did not try
        // again.
        for (const auto& line : log->lines())
            lines += line.find(std::string(scene) + ".json") != std::string::npos &&
                     line.find("staying in scene 'Start'") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    // Any other broken file is still the game's own mistake, and stops it as at start.
    world.load_scene("NoSuchScene");
    world.step_frame(0.02);
    ASSERT_TRUE(world.error().has_value());
    EXPECT_NE(world.error()->find("NoSuchScene.json: file not found"), std::string::npos);
    fs::remove_all(data);
}

// At start, through the executable: exit 2 and the one line on stderr.
TEST(SceneLimitsAtStart, TheAppExitsTwoWithTheLine) {
    struct Case {
        const char* scene;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"Overflow", {"Overflow.json:4:", "(at objects[1].rect.size[0])"}},
        {"NulByte", {"NulByte.json:2:1: a NUL byte, which no JSON text holds"}},
        {"AfterTheEnd", {"AfterTheEnd.json:2:1:", "expected end of input"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const fs::path data = fs::temp_directory_path() / ("quiltora-limits-app-" + std::to_string(::getpid()));
        // The single quotes keep paths with spaces whole in the shell. popen hands over stdout
        // only, so 2>&1 brings the error line in, and with the log off nothing else should join
        // it. The frame limit ends the run should the scene load after all.
        const std::string command = "QUILTORA_ASSETS='" + k_limits_assets.string() + "' '" + QUILTORA_BINARY +
                                    "' --headless --max-frames 2 --log-level off --scene " + c.scene + " --data-dir '" +
                                    data.string() + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 4096> buffer{};
        while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        // Called after the pipe is read to its end, so the child is never stuck on a full pipe.
        // The result is a wait status, and WEXITSTATUS means something only once WIFEXITED holds.
        const int raw = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(raw)) << output;
        EXPECT_EQ(WEXITSTATUS(raw), 2) << output;
        for (const std::string& part : c.said) EXPECT_NE(output.find(part), std::string::npos) << output;
        EXPECT_EQ(output.find("internal error"), std::string::npos) << output;
        // The first newline must be the last character, which makes it exactly one line. With no
        // output both sides are npos and agree, so it is the parts checked above that rule out
        // silence.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
        fs::remove_all(data);
    }
}

}  // namespace

// The immediate-mode GUI pass: on_gui every frame, what it drew kept for scripts, buttons that
// ImGui clicks from the engine's pointer, and a finger on the GUI kept from the scene beneath.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/input.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/gui/gui.hpp"

namespace {

using engine::GuiElement;
using engine::Vec2;

class Panel : public engine::Behaviour {
public:
    bool show = true;
    int clicks = 0;
    int passes = 0;
    void on_gui(engine::Gui& gui) override {
        ++passes;
        if (!show) return;
        gui.label({0, 300}, {500, 120}, "You won!");
        if (gui.button({0, -300}, {400, 120}, "Play again")) ++clicks;
    }
};

class GuiTest : public EngineTest {
protected:
    engine::Gui& gui() { return m_backend.gui(); }
    Panel& panel() {
        engine::GameObject& o = world.create_object("Panel");
        Panel& p = o.add_component<Panel>();
        world.awaken(o);
        return p;
    }
    // A down and an up at a canvas point, a frame each.
    void tap(Vec2 canvas) {
        pointer(engine::PointerInput::Kind::Down, canvas);
        pointer(engine::PointerInput::Kind::Up, canvas);
    }
};

TEST_F(GuiTest, EveryPassDrawsAgainAndWhatItDrewIsKept) {
    frames(1);
    EXPECT_FALSE(gui().drew());  // no behaviour draws: ImGui does not even start
    Panel& p = panel();
    frames(2);
    EXPECT_EQ(p.passes, 2);
    ASSERT_TRUE(gui().drew());
    ASSERT_EQ(gui().element_count(), 2u);
    const GuiElement* label = gui().find("You won!");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, GuiElement::Kind::Label);
    EXPECT_EQ(label->centre, (Vec2{0, 300}));
    EXPECT_EQ(gui().find("Play again")->kind, GuiElement::Kind::Button);

    // Gone from the next pass on once the behaviour stops drawing, or stops running.
    p.show = false;
    frames(1);
    EXPECT_EQ(gui().element_count(), 0u);
    EXPECT_EQ(gui().find("You won!"), nullptr);
    EXPECT_FALSE(gui().drew());
    p.show = true;
    p.set_enabled(false);
    frames(1);
    EXPECT_EQ(p.passes, 3);
    EXPECT_EQ(gui().element_count(), 0u);
}

TEST_F(GuiTest, AButtonIsClickedByTheFingerLiftingOverItOnly) {
    Panel& p = panel();
    frames(2);
    tap({0, -300});
    EXPECT_EQ(p.clicks, 1);
    tap({150, -330});  // anywhere on it
    EXPECT_EQ(p.clicks, 2);
    tap({0, -420});  // below it
    tap({0, 300});   // on the label
    EXPECT_EQ(p.clicks, 2);
    // Down on it, up elsewhere: no click.
    pointer(engine::PointerInput::Kind::Down, {0, -300});
    pointer(engine::PointerInput::Kind::Move, {0, 0});
    pointer(engine::PointerInput::Kind::Up, {0, 0});
    EXPECT_EQ(p.clicks, 2);
}

TEST_F(GuiTest, AFingerOnTheGuiDoesNotReachTheSceneBeneath) {
    engine::GameObject& under = make("Under", {0, -300}, {700, 300});
    under.add_component<engine::Image>();
    Probe& probe = probe_on(under);
    engine::Button& button = under.add_component<engine::Button>();
    engine::EventBinding ping;
    ping.target = &probe;
    ping.method = m_registry.find("Probe")->find_method("Ping");
    button.on_click.add(ping);
    Panel& p = panel();
    frames(2);
    tap({0, -300});  // on the GUI button
    EXPECT_EQ(p.clicks, 1);
    EXPECT_EQ(probe.count_of("Ping"), 0);
    tap({300, -300});  // on the scene's button, beside the GUI's
    EXPECT_EQ(probe.count_of("Ping"), 1);
    EXPECT_EQ(p.clicks, 1);
    p.show = false;
    frames(1);
    tap({0, -300});  // the GUI is gone: the scene has the finger again
    EXPECT_EQ(probe.count_of("Ping"), 2);
}

// The font a pass draws in, for an assets folder: fonts.json's first bold file that exists, a
// relative entry taken from the assets folder (not from where the game was started).
std::string font_drawn_with(const std::filesystem::path& assets) {
    engine::Gui gui(engine::make_pointer_gui_platform());
    gui.set_assets_dir(assets);
    engine::Input input;
    gui.begin_pass(input, 1.0f / 60.0f);
    gui.label({0, 0}, {400, 100}, "Aa");
    gui.end_pass();
    return gui.font_file();
}

TEST(GuiFont, TheBoldFontOfFontsJsonIsFoundUnderTheAssetsFolder) {
    const std::filesystem::path game = QUILTORA_ASSETS_DIR;
    EXPECT_EQ(font_drawn_with(game), (game / "fonts" / "DejaVuSans-Bold.ttf").string()) << "the font the game ships";

    const auto dir = std::filesystem::temp_directory_path() / ("quiltora-gui-font-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fonts");
    std::filesystem::copy_file(game / "fonts" / "DejaVuSans-Bold.ttf", dir / "fonts" / "Bold.ttf");
    struct Case {
        std::string fonts_json;
        std::string expected;
    };
    for (const Case& c : {
             Case{R"({"bold": ["fonts/Missing.ttf", "fonts/Bold.ttf"]})", (dir / "fonts" / "Bold.ttf").string()},
             Case{R"({"bold": [")" + (dir / "fonts" / "Bold.ttf").string() + R"("]})",
                  (dir / "fonts" / "Bold.ttf").string()},
             Case{R"({"bold": ["fonts/Missing.ttf"]})", ""},
             Case{R"({"regular": ["fonts/Bold.ttf"]})", ""},
             Case{"not json", ""},
         }) {
        std::ofstream(dir / "fonts.json", std::ios::trunc) << c.fonts_json;
        EXPECT_EQ(font_drawn_with(dir), c.expected) << c.fonts_json;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

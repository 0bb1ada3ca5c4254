#pragma once
// Gui: the immediate-mode GUI pass, on Dear ImGui. In step 7 of every frame the World calls
// Behaviour::on_gui(gui) on every started, enabled behaviour of an active object; what they draw
// there is shown over the scene in this frame only, so a behaviour draws its labels and buttons
// again every frame for as long as they should stay:
//
//   void BreakoutGame::on_gui(engine::Gui& gui) {
//       if (gameState != BreakoutGameState::won) return;
//       gui.label({0, 420}, {520, 120}, "You won!");
//       if (gui.button({0, -420}, {420, 120}, "Play again")) world().load_scene(world().scene_index());
//   }
//
// Places are canvas units like a top-level object's: the centre of the element from the middle
// of the canvas, y up, and its size; the canvas goes wherever the window letterboxes it. A button
// reports true in the frame the finger lifts over it after going down on it.
//
// The same ImGui code runs in the window and headless: the window feeds ImGui from SDL and draws
// its triangles after the scene (backends/sdl/sdl_gui_platform.hpp); headless it takes the
// engine's pointer and draws nothing. Either way every element of the last pass is kept
// (elements(), find()), so scripts and tests see what a child would read ("expect gui You won!",
// "tap-gui Play again"), and a finger that goes down on an element belongs to the GUI, not to the
// scene beneath (covers(), used by the EventSystem).
//
// ImGui starts only in the first frame that draws something: scenes without a GUI pay one empty
// virtual call per behaviour and frame. Steady frames allocate nothing.
//
// Contents: elements · the platform · Gui.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/math.hpp"

struct ImGuiContext;

namespace engine {

class Input;

struct GuiElement {
    enum class Kind : std::uint8_t { Label, Button };
    Kind kind = Kind::Label;
    std::string text;
    Vec2 centre;  // canvas units from the middle of the canvas, y up
    Vec2 size;
    bool contains(Vec2 canvas_point) const;
};

// What differs between a window and no window: where ImGui's input comes from and where its
// triangles go. ImGui's display coordinates are pixels from the top left of the display.
class GuiPlatform {
public:
    virtual ~GuiPlatform() = default;
    // The context exists and is current: hook up (once).
    virtual void init(ImGuiContext* context) = 0;
    virtual void shutdown() {}
    // Before each ImGui frame: display size, time step, mouse (`input` is the engine's, for a
    // platform without its own).
    virtual void new_frame(const Input& input, float seconds) = 0;
    // Display pixels per canvas unit, and where the canvas' top-left corner is on the display.
    virtual float canvas_scale() const = 0;
    virtual Vec2 canvas_origin() const = 0;
    // The font texture must be made again (the atlas was rebuilt at another size).
    virtual void fonts_changed() {}
    // Draws the last pass; called by the backend after the scene.
    virtual void render() {}
};

// Headless: the display is the canvas, the mouse is the engine's pointer, nothing is drawn.
std::unique_ptr<GuiPlatform> make_pointer_gui_platform();

class Gui {
public:
    explicit Gui(std::unique_ptr<GuiPlatform> platform);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // --- for on_gui --------------------------------------------------------------------------
    // A line of large text centred in its place, on a card.
    void label(Vec2 centre, Vec2 size, std::string_view text);
    // A button; true in the frame it was clicked.
    bool button(Vec2 centre, Vec2 size, std::string_view text);

    // --- engine side -------------------------------------------------------------------------
    // Where the font list is (assets/fonts.json); the World sets it.
    void set_assets_dir(std::filesystem::path dir) { m_assets_dir = std::move(dir); }
    // The font file the labels and buttons are drawn in, once something was drawn; empty while
    // none of fonts.json is found (ImGui's own font then).
    const std::string& font_file() const { return m_font_file; }
    void begin_pass(const Input& input, float real_seconds);
    void end_pass();
    // The last pass drew something (there is something to render()).
    bool drew() const { return m_drew; }
    void render();
    // What the last pass drew, in order.
    std::vector<GuiElement>::const_iterator begin() const { return m_elements.begin(); }
    std::vector<GuiElement>::const_iterator end() const {
        return m_elements.begin() + static_cast<std::ptrdiff_t>(m_count);
    }
    std::size_t element_count() const { return m_count; }
    const GuiElement* find(std::string_view text) const;
    // A screen point (canvas pixels from the bottom left) on an element of the last pass.
    bool covers(Vec2 screen) const;
    GuiPlatform& platform() { return *m_platform; }

private:
    void ensure_frame();
    void record(GuiElement::Kind kind, Vec2 centre, Vec2 size, std::string_view text);
    void load_fonts(float scale);

    std::unique_ptr<GuiPlatform> m_platform;
    ImGuiContext* m_context = nullptr;
    std::filesystem::path m_assets_dir;
    const Input* m_input = nullptr;  // of the pass in progress
    float m_seconds = 0.0f;
    bool m_in_pass = false;
    bool m_frame_started = false;
    bool m_drew = false;
    std::string m_font_file;
    float m_font_scale = 0.0f;  // display pixels per canvas unit the fonts were made for
    void* m_label_font = nullptr;
    void* m_button_font = nullptr;
    std::vector<GuiElement> m_elements;  // slots reused from pass to pass
    std::size_t m_count = 0;
};

}  // namespace engine

/*
 * Draws labels and buttons through Dear ImGui and records each one, so that it can be found by its
 * text or hit-tested. A pass is begin_pass, the label and button calls, end_pass, then render. The
 * first element starts the ImGui frame, so a pass without elements draws nothing. Callers place
 * elements by their centre, in canvas units from the middle of the canvas with y up; the
 * platform's scale and origin turn that into ImGui's y-down display coordinates.
 */
#include "platform/gui/gui.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <imgui.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/backends/input.hpp"
#include "platform/objects/rect_transform.hpp"

namespace engine {

namespace {

// Canvas units of the two text sizes: a label reads from across the room, a button's word is a
// little smaller.
constexpr float k_label_text = 64.0f;
constexpr float k_button_text = 50.0f;
constexpr float k_outline = 5.0f;  // the art's cocoa outline, canvas units

// Splits 0xRRGGBB into its channels, with full alpha: 0x5B3440 gives 91, 52, 64.
ImU32 rgb(unsigned hex) { return IM_COL32((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff, 0xff); }
// The game's palette (docs/ART.md).
constexpr unsigned k_cocoa = 0x5B3440;
constexpr unsigned k_cream = 0xFFF6E9;
constexpr unsigned k_rose = 0xEE6F93;
constexpr unsigned k_light_rose = 0xF48FAE;
constexpr unsigned k_berry = 0xC2416B;
constexpr unsigned k_blush = 0xF8B4C4;

// The first bold font of assets/fonts.json that exists, relative entries under the assets folder
// (as the texts' FontLibrary reads them); empty when none does.
std::string bold_font(const std::filesystem::path& assets) {
    std::ifstream in(assets / "fonts.json");
    if (!in) return {};
    // Bad JSON, no "bold" list or an entry that is not a string ends the search with an empty
    // result instead of an exception.
    try {
        const auto list = nlohmann::json::parse(in).at("bold");
        for (const auto& entry : list) {
            std::filesystem::path path = entry.get<std::string>();
            if (path.is_relative()) path = assets / path;
            // With an error_code a path that cannot be examined does not throw, so the loop goes
            // on to the next entry.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return path.string();
        }
    } catch (const std::exception&) {
    }
    return {};
}

// Lays ImGui's display one to one over the canvas and takes the pointer from Input.
class PointerPlatform final : public GuiPlatform {
public:
    void init(ImGuiContext*) override {}
    void new_frame(const Input& input, float seconds) override {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(k_canvas_size.x, k_canvas_size.y);
        io.DeltaTime = seconds;
        const Vec2 p = input.pointer_position();
        // ImGui's y runs down from the top, the pointer's up from the bottom: on a canvas 1000
        // units high, 100 becomes 900.
        io.MousePos = ImVec2(p.x, k_canvas_size.y - p.y);
        io.MouseDown[0] = input.pointer_pressed();
    }
    float canvas_scale() const override { return 1.0f; }
    Vec2 canvas_origin() const override { return {}; }
};

}  // namespace

std::unique_ptr<GuiPlatform> make_pointer_gui_platform() { return std::make_unique<PointerPlatform>(); }

// `p` is in the same centred canvas units as the element. Edges count as inside: centre 0 and
// width 100 hold x from -50 to 50.
bool GuiElement::contains(Vec2 p) const {
    return std::fabs(p.x - centre.x) <= size.x * 0.5f && std::fabs(p.y - centre.y) <= size.y * 0.5f;
}

Gui::Gui(std::unique_ptr<GuiPlatform> platform) : m_platform(std::move(platform)) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the GUI is saved
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Labels and buttons are drawn in the game's own look (below), on a bare full-canvas window.
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0.0f;
    m_elements.reserve(8);
    m_platform->init(m_context);
    // Puts back the context that was current before, so making a Gui does not disturb another user
    // of ImGui; if there was none, the new one stays current.
    ImGui::SetCurrentContext(previous ? previous : m_context);
}

Gui::~Gui() {
    // The platform shuts down with its own context current and still alive; only then is the
    // context destroyed.
    ImGui::SetCurrentContext(m_context);
    m_platform->shutdown();
    ImGui::DestroyContext(m_context);
}

void Gui::begin_pass(const Input& input, float real_seconds) {
    // Only the address is kept, until end_pass clears it, so the Input must outlive the pass.
    m_input = &input;
    // ImGui expects a positive time step, so zero or less becomes a sixtieth of a second.
    m_seconds = real_seconds > 0.0f ? real_seconds : 1.0f / 60.0f;
    m_in_pass = true;
    m_frame_started = false;
    m_drew = false;
    // Only the count is reset; the elements and their strings stay allocated for record() to
    // reuse.
    m_count = 0;
}

void Gui::load_fonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    // Clearing drops the old fonts, so m_label_font and m_button_font are stale until they are set
    // again below.
    io.Fonts->Clear();
    const std::string file = bold_font(m_assets_dir);
    ImFontConfig config;
    config.OversampleH = 2;
    ImFont* label = nullptr;
    ImFont* button = nullptr;
    if (!file.empty()) {
        label = io.Fonts->AddFontFromFileTTF(file.c_str(), std::round(k_label_text * scale), &config);
        button = io.Fonts->AddFontFromFileTTF(file.c_str(), std::round(k_button_text * scale), &config);
    }
    m_font_file = label && button ? file : std::string();
    // Both fonts come from the file or neither does, so one failure replaces both. m_font_scale is
    // zero until a first load has finished, which keeps the warning from repeating at each later
    // resize.
    if (!label || !button) {
        // ImGui's own small font, drawn larger: still readable, and the layout stays the same.
        if (m_font_scale == 0.0f) spdlog::warn("gui: no font of assets/fonts.json found; using ImGui's own");
        config.SizePixels = std::round(k_label_text * scale);
        label = io.Fonts->AddFontDefault(&config);
        config.SizePixels = std::round(k_button_text * scale);
        button = io.Fonts->AddFontDefault(&config);
    }
    io.Fonts->Build();
    m_label_font = label;
    m_button_font = button;
    m_font_scale = scale;
    m_platform->fonts_changed();
}

// Starts the ImGui frame at the first element of a pass; later calls return at once. Fonts are
// settled before NewFrame because ImGui locks the atlas while a frame is open. The platform's
// new_frame also comes first, since NewFrame reads the display size, time step and pointer it
// sets.
void Gui::ensure_frame() {
    if (m_frame_started || !m_in_pass) return;
    ImGui::SetCurrentContext(m_context);
    // Fonts made at scale 1 are kept at 1.04 and loaded again at 1.06.
    const float scale = m_platform->canvas_scale();
    // Fonts are rasterised at the size they are shown; a window that changed size by more than
    // a little gets them again.
    if (m_font_scale == 0.0f || std::fabs(scale / m_font_scale - 1.0f) > 0.05f) load_fonts(scale);
    m_platform->new_frame(*m_input, m_seconds);
    ImGui::NewFrame();
    const Vec2 origin = m_platform->canvas_origin();
    // Position and size apply to the next Begin, so they must be set before it.
    ImGui::SetNextWindowPos(ImVec2(origin.x, origin.y));
    ImGui::SetNextWindowSize(ImVec2(k_canvas_size.x * scale, k_canvas_size.y * scale));
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    m_frame_started = true;
}

void Gui::end_pass() {
    if (m_frame_started) {
        ImGui::SetCurrentContext(m_context);
        ImGui::End();
        ImGui::Render();
        m_drew = true;
    }
    // m_count is left alone, so find() and covers() still answer for this pass until the next
    // begin_pass.
    m_in_pass = false;
    m_frame_started = false;
    m_input = nullptr;
}

void Gui::render() {
    if (!m_drew) return;
    // Another context may have become current since end_pass.
    ImGui::SetCurrentContext(m_context);
    m_platform->render();
}

void Gui::record(GuiElement::Kind kind, Vec2 centre, Vec2 size, std::string_view text) {
    // Slots of earlier passes are reused, and the vector grows only when all are taken. If the
    // last pass had three elements and this one has two, the third still exists but lies past
    // m_count, where find() and covers() do not look.
    if (m_count == m_elements.size()) m_elements.emplace_back();
    GuiElement& e = m_elements[m_count++];
    e.kind = kind;
    e.text.assign(text);
    e.centre = centre;
    e.size = size;
}

namespace {
// The element's rect on ImGui's display: top-left and size.
struct DisplayRect {
    ImVec2 min;
    ImVec2 size;
};
// On a canvas of, say, 1000 by 800 with scale 2 and origin 0, centre (100, 50) and size (200, 100)
// give left 500 and top 300, so min is (1000, 600) and size (400, 200).
DisplayRect display_rect(const GuiPlatform& platform, Vec2 centre, Vec2 size) {
    const float s = platform.canvas_scale();
    const Vec2 o = platform.canvas_origin();
    const float left = k_canvas_size.x * 0.5f + centre.x - size.x * 0.5f;
    const float top = k_canvas_size.y * 0.5f - centre.y - size.y * 0.5f;
    return {ImVec2(o.x + left * s, o.y + top * s), ImVec2(size.x * s, size.y * s)};
}
}  // namespace

void Gui::label(Vec2 centre, Vec2 size, std::string_view text) {
    if (!m_in_pass) return;
    ensure_frame();
    record(GuiElement::Kind::Label, centre, size, text);
    const float s = m_platform->canvas_scale();
    const DisplayRect r = display_rect(*m_platform, centre, size);
    const ImVec2 max(r.min.x + r.size.x, r.min.y + r.size.y);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // A cream card with a cocoa outline and a blush running stitch, as the game's panels are.
    const float rounding = std::min(r.size.y * 0.5f, 40.0f * s);
    // Painted back to front: this copy lies 8 units lower, so only its bottom edge shows under the
    // card.
    draw->AddRectFilled(ImVec2(r.min.x, r.min.y + 8.0f * s), ImVec2(max.x, max.y + 8.0f * s), rgb(k_blush), rounding);
    draw->AddRectFilled(r.min, max, rgb(k_cream), rounding);
    draw->AddRect(r.min, max, rgb(k_cocoa), rounding, 0, k_outline * s);
    // The stitch's radius shrinks by the inset to keep its corners parallel to the card's: at
    // scale 1 a card 60 high has radius 30 and a stitch of 18. Very low cards stop at 0.
    const float inset = 12.0f * s;
    draw->AddRect(ImVec2(r.min.x + inset, r.min.y + inset), ImVec2(max.x - inset, max.y - inset), rgb(k_blush),
                  std::max(rounding - inset, 0.0f), 0, 3.0f * s);
    ImGui::PushFont(static_cast<ImFont*>(m_label_font));
    // A string_view need not end in a null character, so ImGui gets both ends. CalcTextSize
    // measures in the current font, hence the PushFont before it.
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 extent = ImGui::CalcTextSize(begin, end);
    draw->AddText(ImVec2(r.min.x + (r.size.x - extent.x) * 0.5f, r.min.y + (r.size.y - extent.y) * 0.5f), rgb(k_cocoa),
                  begin, end);
    ImGui::PopFont();
}

bool Gui::button(Vec2 centre, Vec2 size, std::string_view text) {
    if (!m_in_pass) return false;
    ensure_frame();
    // Must come before PushID, which uses the new m_count. Labels count too, so the elements ahead
    // of a button should stay the same while it is held; otherwise ImGui takes it for a different
    // button.
    record(GuiElement::Kind::Button, centre, size, text);
    const DisplayRect r = display_rect(*m_platform, centre, size);
    const Vec2 origin = m_platform->canvas_origin();
    // SetCursorPos takes window coordinates and the window starts at the canvas origin, so the
    // origin is taken off again.
    ImGui::SetCursorPos(ImVec2(r.min.x - origin.x, r.min.y - origin.y));
    ImGui::PushFont(static_cast<ImFont*>(m_button_font));
    // Told apart by their place in the pass, so two buttons may read the same.
    ImGui::PushID(static_cast<int>(m_count));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // True in the pass where a press that began on the button is released over it.
    const bool clicked = ImGui::InvisibleButton("button", r.size);
    // These two ask about the last item submitted, so they must directly follow the button.
    const bool held = ImGui::IsItemActive();
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float s = m_platform->canvas_scale();
    const float rounding = r.size.y * 0.5f;
    const float lip = held ? 2.0f * s : 8.0f * s;  // pressed, the face sinks onto its lip
    const ImVec2 max(at.x + r.size.x, at.y + r.size.y);
    draw->AddRectFilled(ImVec2(at.x, at.y + 8.0f * s), ImVec2(max.x, max.y + 8.0f * s), rgb(k_berry), rounding);
    draw->AddRect(ImVec2(at.x, at.y + 8.0f * s), ImVec2(max.x, max.y + 8.0f * s), rgb(k_cocoa), rounding, 0,
                  k_outline * s);
    // The lip stays put and the face moves: at rest it is offset by 8 - 8 = 0, held by 8 - 2 = 6
    // units down. The text is placed from face_min and sinks with it.
    const ImVec2 face_min(at.x, at.y + 8.0f * s - lip);
    const ImVec2 face_max(max.x, max.y + 8.0f * s - lip);
    draw->AddRectFilled(face_min, face_max, hovered && !held ? rgb(k_light_rose) : rgb(k_rose), rounding);
    draw->AddRect(face_min, face_max, rgb(k_cocoa), rounding, 0, k_outline * s);
    const float inset = 12.0f * s;
    draw->AddRect(ImVec2(face_min.x + inset, face_min.y + inset), ImVec2(face_max.x - inset, face_max.y - inset),
                  rgb(k_cream), std::max(rounding - inset, 0.0f), 0, 3.0f * s);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const ImVec2 extent = ImGui::CalcTextSize(begin, end);
    draw->AddText(ImVec2(face_min.x + (r.size.x - extent.x) * 0.5f, face_min.y + (r.size.y - extent.y) * 0.5f),
                  rgb(k_cream), begin, end);
    ImGui::PopID();
    ImGui::PopFont();
    return clicked;
}

// The first of several equal texts wins. The pointer leads into m_elements, so a later pass
// overwrites what it shows, and growth of the vector can invalidate it.
const GuiElement* Gui::find(std::string_view text) const {
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_elements[i].text == text) return &m_elements[i];
    return nullptr;
}

// `screen` is in canvas units from the bottom-left corner, shifted here to the centre: on 1000 by
// 800, (500, 400) becomes (0, 0). Labels cover as buttons do.
bool Gui::covers(Vec2 screen) const {
    const Vec2 canvas{screen.x - k_canvas_size.x * 0.5f, screen.y - k_canvas_size.y * 0.5f};
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_elements[i].contains(canvas)) return true;
    return false;
}

}  // namespace engine

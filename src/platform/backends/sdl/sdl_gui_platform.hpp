#pragma once
// SdlGuiPlatform: Dear ImGui in the window. Its input comes from SDL through ImGui's own SDL2
// platform backend (in the imgui library); its triangles go to the window's SDL_Renderer through
// ImGui's SDL renderer backend (compiled from the source libimgui-dev installs among its
// examples). ImGui works in window pixels; the canvas sits in the window letterboxed, as SDL's
// logical size puts it, and the pass is drawn with the logical size lifted for the moment.

#include <SDL2/SDL.h>

#include "platform/gui/gui.hpp"

namespace engine {

class SdlGuiPlatform final : public GuiPlatform {
public:
    SdlGuiPlatform(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

    void init(ImGuiContext* context) override;
    void shutdown() override;
    void new_frame(const Input& input, float seconds) override;
    float canvas_scale() const override;
    Vec2 canvas_origin() const override;
    void fonts_changed() override;
    void render() override;

    // Every SDL event, for ImGui's view of the mouse and keys.
    void process_event(const SDL_Event& event);

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    ImGuiContext* m_context = nullptr;
    bool m_ready = false;
};

}  // namespace engine

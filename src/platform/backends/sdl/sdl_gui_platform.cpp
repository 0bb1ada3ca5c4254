/*
 * Hands SDL's events to Dear ImGui, draws its triangles with the window's renderer, and works out
 * where the letterboxed canvas lies in window coordinates. What touches the ImGui backends waits
 * for a successful init() and stops after shutdown(). The two canvas measures need only the window
 * and ask for its size at every call, so a resize needs no notice.
 */
#include "platform/backends/sdl/sdl_gui_platform.hpp"

#include <algorithm>

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include "platform/objects/rect_transform.hpp"

namespace engine {

void SdlGuiPlatform::init(ImGuiContext* context) {
    m_context = context;
    m_ready = ImGui_ImplSDL2_InitForSDLRenderer(m_window) && ImGui_ImplSDLRenderer_Init(m_renderer);
}

void SdlGuiPlatform::shutdown() {
    if (!m_ready) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    m_ready = false;
}

void SdlGuiPlatform::process_event(const SDL_Event& event) {
    if (!m_ready) return;
    // ImGui's SDL2 backend finds its state through the current context, so ours must be current
    // before it sees the event.
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void SdlGuiPlatform::new_frame(const Input&, float) {
    if (!m_ready) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
}

// The letterbox SDL's logical size makes: the whole canvas as large as the window allows, centred.
float SdlGuiPlatform::canvas_scale() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // A window without area would give scale 0; 1 keeps the result above zero.
    if (w <= 0 || h <= 0) return 1.0f;
    return std::min(static_cast<float>(w) / k_canvas_size.x, static_cast<float>(h) / k_canvas_size.y);
}

Vec2 SdlGuiPlatform::canvas_origin() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const float s = canvas_scale();
    // Half the space left over on each side: with the 720 x 1280 canvas, a 1000 x 1280 window has
    // scale 1 and origin (140, 0).
    return {(static_cast<float>(w) - k_canvas_size.x * s) * 0.5f, (static_cast<float>(h) - k_canvas_size.y * s) * 0.5f};
}

void SdlGuiPlatform::fonts_changed() {
    // Made again from the new atlas at the next frame's ImGui_ImplSDLRenderer_NewFrame.
    if (m_ready) ImGui_ImplSDLRenderer_DestroyFontsTexture();
}

void SdlGuiPlatform::render() {
    if (!m_ready) return;
    int logical_w = 0;
    int logical_h = 0;
    SDL_RenderGetLogicalSize(m_renderer, &logical_w, &logical_h);
    SDL_RenderSetLogicalSize(m_renderer, 0, 0);  // ImGui draws in window pixels
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderSetLogicalSize(m_renderer, logical_w, logical_h);
}

}  // namespace engine

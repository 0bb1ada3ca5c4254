#pragma once
// SdlBackend: the game in a real window (desktop, and phones through SDL2).
//
// Window "Quiltora", portrait and resizable, the 720 x 1280 canvas letterboxed in it (SDL logical
// size), F11 toggles desktop full screen. Mouse and fingers become one pointer (canvas pixels,
// y up); Escape also counts as the back key, as the back key is Escape on a desktop. Minimising,
// losing focus and the app going to the background pause the game; while the window cannot be
// seen nothing is drawn and frames come every 100 ms. Frames are paced by vsync when the renderer
// has it, else capped at 60 per second by sleeping. Where the window keeps its picture after
// presenting (checked at start), a frame draws again only the boxes where something changed.
// With sleep_when_idle, a screen waiting for a child costs next to nothing: while no finger or
// key is busy, a frame that changed nothing is followed by a wait for input of up to
// k_idle_wait_ms, and one where only a small part moved (a bobbing hint, a glow) by a wait up
// to the next frame of k_small_motion_fps; input ends any wait at once. Sprites are rasterised on a loading thread:
// one appears in the first frame after it is ready (until then it is not drawn, or drawn from
// another size of it), so neither the first frame nor a new scene waits for big art. After the
// first frame of a new scene, the sprites it did not draw go (the scene before's, mostly).
//
// Contents: settings · creation · Backend · extras for overlays and tests.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/backends/backend.hpp"
#include "platform/backends/input.hpp"
#include "platform/gui/gui.hpp"
#include "platform/net/reachability.hpp"

namespace engine {

class FontLibrary;
class SceneRenderer;
class SdlGuiPlatform;
class SdlAudio;
class SpriteCache;

struct SdlSettings {
    std::filesystem::path assets_dir;  // holds sprites/, sounds/, fonts.json
    int width = 0;                     // window size in screen pixels; 0 = fit the display
    int height = 0;
    bool fullscreen = false;
    bool mute = false;
    bool offline = false;      // the device reports no internet
    bool uncapped = false;     // no vsync and no sleeping: as many frames as the machine draws
    bool frame_stats = false;  // log once a second what the frames cost (see FrameStats)
    // Between input, slow down the loop when little or nothing moves (see end_frame()). A
    // script's frames keep the steady 60 a second instead, as its waits count frames.
    bool sleep_when_idle = false;
    std::string title = "Quiltora";
};

class SdlBackend final : public Backend {
public:
    // Opens the window, renderer and sound. Null with a one-line `error` when there is no display
    // (for instance DISPLAY and WAYLAND_DISPLAY unset) or SDL cannot make a window.
    static std::unique_ptr<SdlBackend> create(const SdlSettings& settings, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // --- Backend -------------------------------------------------------------------------------
    bool headless() const override { return false; }
    // Measured real seconds since the previous call (1/60 the first time).
    double begin_frame() override;
    void poll_events(World& world, Input& input) override;
    Gui& gui() override { return *m_gui; }
    // The scene, then the GUI pass over it; a frame whose pass drew something is always drawn.
    void draw(World& world) override;
    void end_frame() override;
    AudioDevice& audio() override;
    // The frame at `scale` times the window's size (not the canvas'), letterboxed as on screen.
    bool screenshot(World& world, const std::filesystem::path& file, int scale) override;
    void open_url(const std::string& url) override;
    bool internet_reachable() const override;
    bool in_background() const override { return m_pause_reasons != 0; }

    static constexpr int k_idle_wait_ms = 50;            // nothing changed: the next look at the world
    static constexpr double k_small_motion_fps = 30.0;   // only a small part of the canvas moves
    static constexpr float k_small_motion_share = 0.2f;  // of the canvas redrawn, at most

    // --- extras --------------------------------------------------------------------------------
    std::uint64_t frames_presented() const { return m_frames_presented; }
    std::size_t sprite_textures() const;
    bool vsync() const { return m_vsync; }
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    // Drawn after the scene, before presenting (developer overlays).
    void set_overlay(std::function<void()> overlay) { m_overlay = std::move(overlay); }
    // Sees every SDL event first; returning true keeps it from the game (an overlay using it).
    void set_event_hook(std::function<bool(const SDL_Event&)> hook) { m_event_hook = std::move(hook); }

private:
    // Why the game is paused; any bit set = in the background.
    enum PauseReason : unsigned { k_minimised = 1, k_unfocused = 2, k_app_background = 4, k_hidden = 8 };

    SdlBackend() = default;
    void set_pause_reason(unsigned reason, bool on, Input& input);
    bool can_be_seen() const { return (m_pause_reasons & (k_minimised | k_app_background | k_hidden)) == 0; }
    // A pointer event at a logical canvas point (SDL's y down).
    void pointer(Input& input, PointerInput::Kind kind, float logical_x, float logical_y);
    void release_pointer(Input& input);
    void handle_key(const SDL_Event& event, Input& input);
    void axis_key(Input& input, unsigned& held, unsigned which, bool down);
    void toggle_fullscreen();
    // Returns after `ms` milliseconds, or sooner when an event comes (which stays queued).
    void wait_for_input(int ms);

    // Once a second of real time (--frame-stats): frames run, pictures presented, the process's
    // CPU (every thread, the GL driver's included), and what the pictures drew.
    struct FrameStats {
        bool on = false;
        std::uint64_t started = 0;  // performance counter at the start of this second
        std::clock_t cpu_started = 0;
        std::uint64_t frames = 0;
        std::uint64_t pictures = 0;
        double pixels = 0.0;
        std::uint64_t draws = 0;
        std::uint64_t whole_pictures = 0;  // drawn whole, not only their changes
        double whole_pixels = 0.0;
    };
    void count_frame();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Sensor* m_accelerometer = nullptr;
    Uint32 m_subsystems = 0;
    std::unique_ptr<SpriteCache> m_sprites;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<SceneRenderer> m_scene;
    std::unique_ptr<SdlAudio> m_audio;
    std::unique_ptr<Gui> m_gui;
    SdlGuiPlatform* m_gui_platform = nullptr;  // owned by m_gui
    Reachability m_reachability;
    bool m_offline = false;
    bool m_uncapped = false;
    bool m_sleep_when_idle = false;
    bool m_keeps_picture = false;       // the output still holds the last picture after presenting
    bool m_busy = false;                // input came in this frame, or a finger or key is held
    bool m_picture_had_extras = false;  // the GUI pass or an overlay drew over the last picture
    float m_share_drawn = 0.0f;         // of the canvas, this frame (0: no picture)
    FrameStats m_stats;

    std::chrono::steady_clock::time_point m_started;
    std::uint64_t m_frames_presented = 0;
    bool m_complete_presented = false;  // a frame with every sprite it draws has been presented
    std::uint64_t m_perf_frequency = 1;
    std::uint64_t m_last_frame = 0;    // performance counter at the last begin_frame
    std::uint64_t m_deadline = 0;      // when the next frame may start, without vsync
    bool m_vsync = false;              // trusted to pace the frames
    bool m_presented = false;          // this frame was drawn (an unchanged one is not)
    bool m_redraw = true;              // a window event or a sprite that arrived asks for a fresh picture
    std::uint64_t m_last_picture = 0;  // signature of the picture on screen
    std::string m_scene_name;          // the scene last drawn
    std::uint64_t m_scene_mark = 0;    // sprite uses before its first frame, while it is new
    std::uint64_t m_text_mark = 0;     // the font library's frames then
    bool m_scene_new = false;
    int m_fast_frames = 0;  // frames in a row faster than any display: vsync not working

    unsigned m_pause_reasons = 0;
    bool m_mouse_down = false;
    bool m_finger_down = false;
    std::int64_t m_finger = 0;  // the finger that is the pointer while m_finger_down
    float m_last_x = 0.0f;      // last pointer position, canvas pixels y up
    float m_last_y = 0.0f;
    // Keys held for each side of the horizontal axis: an arrow key, a letter (A or D), or both.
    static constexpr unsigned k_arrow_key = 1;
    static constexpr unsigned k_letter_key = 2;
    unsigned m_left_held = 0;
    unsigned m_right_held = 0;

    std::function<void()> m_overlay;
    std::function<bool(const SDL_Event&)> m_event_hook;
};

}  // namespace engine

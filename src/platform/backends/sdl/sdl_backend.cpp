#include "platform/backends/sdl/sdl_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/backends/sdl/heap_settings.hpp"
#include "platform/backends/sdl/render/font_library.hpp"
#include "platform/backends/sdl/render/scene_renderer.hpp"
#include "platform/backends/sdl/render/sprite_cache.hpp"
#include "platform/backends/sdl/sdl_audio.hpp"
#include "platform/backends/sdl/sdl_gui_platform.hpp"
#include "platform/compat/browser.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/world.hpp"

namespace engine {

namespace {

constexpr int k_canvas_w = static_cast<int>(k_canvas_size.x);
constexpr int k_canvas_h = static_cast<int>(k_canvas_size.y);
constexpr double k_frame_cap = 1.0 / 60.0;  // seconds per frame without vsync
constexpr double k_too_fast = 1.0 / 250.0;  // faster than any display refreshes
constexpr int k_background_sleep_ms = 100;
constexpr int k_max_picture_side = 16384;

[[maybe_unused]] bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Portrait window of the canvas' proportions, about 90 % of the usable height of the display.
void default_window_size(int& width, int& height) {
    if (width > 0 && height <= 0) height = width * k_canvas_h / k_canvas_w;
    if (height > 0 && width <= 0) width = height * k_canvas_w / k_canvas_h;
    if (width > 0 && height > 0) return;
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 1080, 1920};
    height = usable.h * 9 / 10;
    width = height * k_canvas_w / k_canvas_h;
    if (width > usable.w * 95 / 100) {
        width = usable.w * 95 / 100;
        height = width * k_canvas_h / k_canvas_w;
    }
}

// The game's icon on the window's title bar and in the task switcher (the desktop entry gives the
// menu's). A missing icon costs nothing but the picture.
void set_window_icon(SDL_Window* window, const std::filesystem::path& assets) {
    const std::filesystem::path file = assets / "icons" / "quiltora-64.png";
    SDL_Surface* icon = IMG_Load(file.string().c_str());
    if (!icon) {
        spdlog::debug("window: no icon ({})", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Whether what is on the output is still there after presenting: true for drivers that copy
// the back buffer to the window (Mesa's software drivers do), false for those that swap buffers
// (where the buffer after a present holds an older picture, or nothing defined). Two presents of
// two shades, each read back: a swap shows the shade before. Runs before the first real frame;
// the shades are the clear colour's, so nothing shows.
bool picture_survives_present(SDL_Renderer* renderer) {
    for (const Uint8 blue : {static_cast<Uint8>(k_clear_color.b + 1), k_clear_color.b}) {
        SDL_SetRenderDrawColor(renderer, k_clear_color.r, k_clear_color.g, blue, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        Uint8 pixel[4] = {0, 0, 0, 0};
        const SDL_Rect one{0, 0, 1, 1};
        if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0) return false;
        if (pixel[0] != k_clear_color.r || pixel[1] != k_clear_color.g || pixel[2] != blue) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlSettings& settings, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL would otherwise fail with a less helpful message (or pick a driver that shows nothing).
    if (!env_set("SDL_VIDEODRIVER") && !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
        error =
            "no display available (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless to play "
            "without a window";
        return nullptr;
    }
#endif
    tune_heap_for_pictures();
    // A mouse is not also a finger; fingers do make mouse events, which poll_events drops.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error =
            std::string("no display available (") + SDL_GetError() + "); run with --headless to play without a window";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->m_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    b->m_started = started;
    b->m_offline = settings.offline;
    b->m_uncapped = settings.uncapped;
    b->m_sleep_when_idle = settings.sleep_when_idle && !settings.uncapped;
    b->m_stats.on = settings.frame_stats;

    int width = settings.width;
    int height = settings.height;
    default_window_size(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b->m_window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!b->m_window) {
        error =
            std::string("cannot open a window (") + SDL_GetError() + "); run with --headless to play without a window";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->m_window, k_canvas_w / 4, k_canvas_h / 4);
    set_window_icon(b->m_window, settings.assets_dir);

    const Uint32 pacing = settings.uncapped ? 0 : SDL_RENDERER_PRESENTVSYNC;
    b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_ACCELERATED | pacing);
    if (!b->m_renderer) {
        spdlog::info("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->m_renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->m_renderer, &info);
    b->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    b->m_keeps_picture = picture_survives_present(b->m_renderer);
    SDL_RenderSetLogicalSize(b->m_renderer, k_canvas_w, k_canvas_h);

    // A full-window background takes about a quarter of a second to rasterise: the window draws
    // on meanwhile (screenshots make their own synchronous cache). Small pictures share atlas
    // pages, so that a crowd of sprites goes out in a few draws.
    b->m_sprites =
        std::make_unique<SpriteCache>(b->m_renderer, settings.assets_dir / "sprites", SpriteCache::Loading::Background,
                                      SpriteCache::Margins::Trimmed, SpriteCache::Packing::Atlas);
    b->m_fonts = std::make_unique<FontLibrary>(b->m_renderer, settings.assets_dir);
    b->m_scene = std::make_unique<SceneRenderer>(b->m_renderer, *b->m_sprites, *b->m_fonts);
    b->m_scene->set_nearest_when_exact(true);
    b->m_audio = std::make_unique<SdlAudio>(settings.assets_dir / "sounds", settings.mute);
    auto gui_platform = std::make_unique<SdlGuiPlatform>(b->m_window, b->m_renderer);
    b->m_gui_platform = gui_platform.get();
    b->m_gui = std::make_unique<Gui>(std::move(gui_platform));

    // Phones tilt; desktops have no accelerometer and simply never report one.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        b->m_subsystems |= SDL_INIT_SENSOR;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                b->m_accelerometer = SDL_SensorOpen(i);
                break;
            }
    }

    // Making the renderer may hide and show the window again (X11 with OpenGL): those start-up
    // window events are not trips to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    b->m_perf_frequency = std::max<Uint64>(SDL_GetPerformanceFrequency(), 1);
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(b->m_renderer, &out_w, &out_h);
    SDL_GetWindowSize(b->m_window, &width, &height);
    spdlog::info("window: {}x{} ({}x{} pixels), renderer {}, {}{}", width, height, out_w, out_h,
                 info.name ? info.name : "?",
                 settings.uncapped ? "uncapped" : (b->m_vsync ? "vsync" : "capped at 60 fps"),
                 b->m_keeps_picture ? ", redrawing only what changes" : "");
    return b;
}

SdlBackend::~SdlBackend() {
    if (m_window) spdlog::info("frames presented: {}", m_frames_presented);
    // Textures go before their renderer (the sprite cache also stops its loading thread).
    m_gui.reset();
    m_scene.reset();
    m_fonts.reset();
    m_sprites.reset();
    m_audio.reset();
    if (m_accelerometer) SDL_SensorClose(m_accelerometer);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_subsystems) SDL_QuitSubSystem(m_subsystems);
}

double SdlBackend::begin_frame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        m_last_frame ? static_cast<double>(now - m_last_frame) / static_cast<double>(m_perf_frequency) : k_frame_cap;
    m_last_frame = now;
    return seconds;
}

void SdlBackend::count_frame() {
    if (!m_stats.on) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const std::clock_t cpu = std::clock();
    if (m_stats.started == 0) {
        m_stats.started = now;
        m_stats.cpu_started = cpu;
    }
    ++m_stats.frames;
    if (m_presented) {
        ++m_stats.pictures;
        m_stats.pixels += m_scene->stats().pixels;
        m_stats.draws += m_scene->stats().draws;
        if (m_share_drawn >= 1.0f) {
            ++m_stats.whole_pictures;
            m_stats.whole_pixels += m_scene->stats().pixels;
        }
    }
    m_scene->reset_stats();
    const double seconds = static_cast<double>(now - m_stats.started) / static_cast<double>(m_perf_frequency);
    if (seconds < 1.0) return;
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(m_renderer, &out_w, &out_h);
    const double canvas = std::max(1.0, static_cast<double>(out_w) * static_cast<double>(out_h));
    const double cpu_seconds = static_cast<double>(cpu - m_stats.cpu_started) / CLOCKS_PER_SEC;
    const double pictures = static_cast<double>(std::max<std::uint64_t>(m_stats.pictures, 1));
    spdlog::info(
        "frame stats: {:.3f} s, {} frames, {} pictures, CPU {:.1f} % of a core ({:.2f} ms a frame), {:.2f} "
        "canvas layers and {:.1f} draws a picture; {} whole pictures of {:.2f} canvas layers",
        seconds, m_stats.frames, m_stats.pictures, 100.0 * cpu_seconds / seconds,
        1000.0 * cpu_seconds / static_cast<double>(m_stats.frames), m_stats.pixels / canvas / pictures,
        static_cast<double>(m_stats.draws) / pictures, m_stats.whole_pictures,
        m_stats.whole_pixels / canvas / static_cast<double>(std::max<std::uint64_t>(m_stats.whole_pictures, 1)));
    m_stats = FrameStats{true, now, cpu, 0, 0, 0.0, 0, 0, 0.0};
}

void SdlBackend::end_frame() {
    count_frame();
    // In a web page the browser calls for each frame at the display's rate: nothing to wait for.
    static const bool paced_by_page = browser::in_page();
    if (m_uncapped || paced_by_page) return;
    if (!can_be_seen()) {
        SDL_Delay(k_background_sleep_ms);
        return;
    }
    const bool busy = m_busy || m_mouse_down || m_finger_down || m_left_held || m_right_held;
    m_busy = false;
    if (m_sleep_when_idle && !busy && !m_gui->drew() && !m_overlay) {
        // Waiting for an event, not sleeping: a touch starts the next frame at once.
        if (!m_presented) {
            wait_for_input(k_idle_wait_ms);
            m_deadline = 0;
            return;
        }
        if (m_share_drawn <= k_small_motion_share) {
            const Uint64 period = static_cast<Uint64>(static_cast<double>(m_perf_frequency) / k_small_motion_fps);
            const Uint64 due = m_last_frame + period;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (due > now) wait_for_input(static_cast<int>((due - now) * 1000 / m_perf_frequency));
            m_deadline = 0;
            return;
        }
    }
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - m_last_frame) / static_cast<double>(m_perf_frequency);
    if (m_vsync && m_presented) {
        // Some drivers (virtual displays among them) claim vsync and return at once.
        m_fast_frames = elapsed < k_too_fast ? m_fast_frames + 1 : 0;
        if (m_fast_frames < 30) return;
        m_vsync = false;
        spdlog::info("window: vsync does not hold frames back here; capping at 60 fps");
    }
    // Deadlines on a fixed grid, so sleeping whole milliseconds averages out to the frame rate.
    // After a slow frame (or the first) the grid starts again at this frame's start.
    const Uint64 period = static_cast<Uint64>(k_frame_cap * static_cast<double>(m_perf_frequency));
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_deadline == 0 || now > m_deadline + period) m_deadline = m_last_frame;
    m_deadline += period;
    if (m_deadline > now) SDL_Delay(static_cast<Uint32>((m_deadline - now) * 1000 / m_perf_frequency));
}

void SdlBackend::wait_for_input(int ms) {
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // leaves the event for poll_events()
}

void SdlBackend::set_pause_reason(unsigned reason, bool on, Input& input) {
    const bool was_paused = m_pause_reasons != 0;
    const bool was_seen = can_be_seen();
    m_pause_reasons = on ? (m_pause_reasons | reason) : (m_pause_reasons & ~reason);
    const bool paused = m_pause_reasons != 0;
    if (!was_seen && can_be_seen()) m_redraw = true;  // what was on screen may be gone
    if (paused != was_paused) {
        spdlog::info(paused ? "app: to the background" : "app: back from the background");
        input.push_pause(paused);
    }
    if (can_be_seen() != was_seen) m_audio->set_paused(!can_be_seen());
}

void SdlBackend::pointer(Input& input, PointerInput::Kind kind, float logical_x, float logical_y) {
    m_last_x = logical_x;
    m_last_y = static_cast<float>(k_canvas_h) - logical_y;
    input.push_pointer({kind, {m_last_x, m_last_y}});
}

void SdlBackend::release_pointer(Input& input) {
    // A press whose release will never arrive here (focus went elsewhere) ends where it was.
    if (!m_mouse_down && !m_finger_down) return;
    m_mouse_down = false;
    m_finger_down = false;
    input.push_pointer({PointerInput::Kind::Up, {m_last_x, m_last_y}});
}

void SdlBackend::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        spdlog::warn("window: cannot toggle full screen ({})", SDL_GetError());
}

void SdlBackend::axis_key(Input& input, unsigned& held, unsigned which, bool down) {
    held = down ? (held | which) : (held & ~which);
    input.set_horizontal_axis((m_right_held ? 1.0f : 0.0f) - (m_left_held ? 1.0f : 0.0f));
}

void SdlBackend::handle_key(const SDL_Event& event, Input& input) {
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.key.repeat) return;
    auto key = [&](Key k) {
        if (down)
            input.press_key(k);
        else
            input.release_key(k);
    };
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
            key(Key::Escape);
            key(Key::Back);
            break;
        case SDLK_AC_BACK:
            key(Key::Back);
            break;
        case SDLK_k:
            key(Key::K);
            break;
        case SDLK_s:
            key(Key::S);
            break;
        case SDLK_SPACE:
            key(Key::Space);
            break;
        // The horizontal axis: the arrow keys, and A and D for a hand on the letters.
        case SDLK_LEFT:
            key(Key::Left);
            axis_key(input, m_left_held, k_arrow_key, down);
            break;
        case SDLK_RIGHT:
            key(Key::Right);
            axis_key(input, m_right_held, k_arrow_key, down);
            break;
        case SDLK_a:
            axis_key(input, m_left_held, k_letter_key, down);
            break;
        case SDLK_d:
            axis_key(input, m_right_held, k_letter_key, down);
            break;
        case SDLK_F11:
            if (down) toggle_fullscreen();
            break;
        default:
            break;
    }
}

void SdlBackend::poll_events(World& world, Input& input) {
    using Kind = PointerInput::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_gui_platform) m_gui_platform->process_event(e);
        m_busy = m_busy || e.type != SDL_SENSORUPDATE;  // a phone's accelerometer reports all the time
        if (m_event_hook && m_event_hook(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                world.quit();
                break;
            case SDL_WINDOWEVENT:
                m_redraw = true;  // exposed, resized, shown...: the picture must be drawn again
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        world.quit();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        set_pause_reason(k_minimised, true, input);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        set_pause_reason(k_minimised, false, input);
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        set_pause_reason(k_hidden, true, input);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        set_pause_reason(k_hidden, false, input);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        release_pointer(input);
                        set_pause_reason(k_unfocused, true, input);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        set_pause_reason(k_unfocused, false, input);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                release_pointer(input);
                set_pause_reason(k_app_background, true, input);
                // The system may suspend the app inside the next poll: the game hears of the
                // pause (and saves) before that, in this frame.
                return;
            case SDL_APP_DIDENTERFOREGROUND:
                set_pause_reason(k_app_background, false, input);
                break;

            // The renderer reports mouse positions in logical canvas pixels already. Mouse events
            // that SDL makes from touches are dropped: the finger events below are the touch.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_finger_down) break;
                m_mouse_down = true;
                pointer(input, Kind::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouse_down) break;
                pointer(input, Kind::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouse_down) break;
                m_mouse_down = false;
                pointer(input, Kind::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;

            // With a logical size, SDL's renderer already maps finger positions to 0..1 of the
            // letterboxed canvas (clamped to its edges), so they only need the canvas size. The
            // first finger down is the pointer until it lifts; other fingers are ignored.
            case SDL_FINGERDOWN:
                if (m_finger_down || m_mouse_down) break;
                m_finger_down = true;
                m_finger = e.tfinger.fingerId;
                pointer(input, Kind::Down, e.tfinger.x * k_canvas_size.x, e.tfinger.y * k_canvas_size.y);
                break;
            case SDL_FINGERMOTION:
                if (!m_finger_down || e.tfinger.fingerId != m_finger) break;
                pointer(input, Kind::Move, e.tfinger.x * k_canvas_size.x, e.tfinger.y * k_canvas_size.y);
                break;
            case SDL_FINGERUP:
                if (!m_finger_down || e.tfinger.fingerId != m_finger) break;
                m_finger_down = false;
                pointer(input, Kind::Up, e.tfinger.x * k_canvas_size.x, e.tfinger.y * k_canvas_size.y);
                break;

            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handle_key(e, input);
                break;

            case SDL_SENSORUPDATE:
                // m/s^2 of the device's reaction to gravity; the game reads g with the opposite
                // sign (lying flat face up is (0, 0, -1)).
                if (m_accelerometer && e.sensor.which == SDL_SensorGetInstanceID(m_accelerometer))
                    input.set_acceleration({-e.sensor.data[0] / SDL_STANDARD_GRAVITY,
                                            -e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                            -e.sensor.data[2] / SDL_STANDARD_GRAVITY});
                break;

            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m_redraw = true;
                // The textures are gone with the device; they are made again as they are drawn.
                m_sprites->clear();
                m_fonts->clear_textures();
                break;
            default:
                break;
        }
    }
}

void SdlBackend::draw(World& world) {
    m_presented = false;
    if (!can_be_seen()) return;
    // A sprite that finished loading changes the picture though the world did not.
    if (m_sprites->pump()) m_redraw = true;
    // The same picture as last time: nothing to draw. Window events force a redraw.
    const std::uint64_t picture = m_scene->signature(world);
    m_share_drawn = 0.0f;
    const bool extras = m_overlay || m_gui->drew();
    if (picture == m_last_picture && !m_redraw && !extras) return;
    // Only the changes over the last picture, where the window keeps it and nothing but the
    // scene is in it.
    if (m_redraw || !m_keeps_picture || extras || m_picture_had_extras) m_scene->forget_picture();
    m_picture_had_extras = extras;
    m_last_picture = picture;
    m_redraw = false;
    m_presented = true;
    if (world.scene_name() != m_scene_name) {
        m_scene_name = world.scene_name();
        m_scene_mark = m_sprites->use_mark();
        m_text_mark = m_fonts->use_mark();
        m_scene_new = true;
    }
    m_share_drawn = m_scene->draw_changes(world);
    // The scene before's textures go once the new one's first frame shows what it draws, before
    // its own art arrives, so the two scenes' art is not in memory together. A sprite the new
    // scene shows only later (one it shares with the old scene) is rasterised again then; so is
    // a text, and a font size it needs is opened again (well under a millisecond).
    if (m_scene_new) {
        m_scene_new = false;
        m_fonts->drop_unused_since(m_text_mark);
        m_sprites->drop_unused_since(m_scene_mark);
    }
    m_gui->render();
    if (m_overlay) m_overlay();
    SDL_RenderPresent(m_renderer);
    ++m_frames_presented;
    // Sprites load on a thread, so the first frame may lack some: the first without a sprite
    // still on its way is noted too.
    const bool complete = m_sprites->pending() == 0;
    if (m_frames_presented == 1 || (complete && !m_complete_presented)) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started).count();
        if (m_frames_presented == 1) spdlog::info("first frame presented after {} ms", ms);
        if (complete && !m_complete_presented) spdlog::info("first complete frame presented after {} ms", ms);
        if (complete) m_complete_presented = true;
    }
}

std::size_t SdlBackend::sprite_textures() const { return m_sprites->texture_count(); }

AudioDevice& SdlBackend::audio() { return *m_audio; }

bool SdlBackend::screenshot(World& world, const std::filesystem::path& file, int scale) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (w <= 0 || h <= 0) {
        w = k_canvas_w;
        h = k_canvas_h;
    }
    scale = std::max(scale, 1);
    long long pw = static_cast<long long>(w) * scale;
    long long ph = static_cast<long long>(h) * scale;
    if (const long long side = std::max(pw, ph); side > k_max_picture_side) {
        pw = pw * k_max_picture_side / side;
        ph = ph * k_max_picture_side / side;
    }
    const bool ok = render_world_png(world, file, static_cast<int>(pw), static_cast<int>(ph));
    if (ok) spdlog::info("screenshot {} ({}x{})", file.string(), pw, ph);
    return ok;
}

void SdlBackend::open_url(const std::string& url) {
    spdlog::info("open url {}", url);
    if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("open url {}: {}", url, SDL_GetError());
}

bool SdlBackend::internet_reachable() const { return !m_offline && m_reachability.online(); }

}  // namespace engine

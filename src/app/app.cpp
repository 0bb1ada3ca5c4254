#include "app/app.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "app/assets_folder.hpp"
#include "app/browser_loop.hpp"
#include "app/command_line.hpp"
#include "app/game_services.hpp"
#include "app/game_types.hpp"
#include "app/script.hpp"
#include "app/script_driver.hpp"
#include "core/SoundSettings.hpp"
#include "core/StaticVariables.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/backends/sdl/sdl_backend.hpp"
#include "platform/compat/browser.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/ad_simulation.hpp"
#include "platform/storage/data_folder.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/prefs.hpp"

namespace app {

namespace {

constexpr int k_bad_input = 2;
constexpr int k_internal_error = 3;

// A message as one line on the terminal, whatever a file name in it holds: control characters
// (a newline in a name) are written as \xNN.
std::string one_clear_line(const std::string& text) {
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            line += "\\x";
            line += k_hex[c >> 4];
            line += k_hex[c & 0xf];
        } else {
            line += ch;
        }
    }
    return line;
}

int fail(const std::string& line) {
    std::cerr << "quiltora: " << one_clear_line(line) << '\n';
    return k_bad_input;
}

// --data-dir, else SDL's per-user folder; made if missing, and it must take a file (a probe is
// created, flushed and removed). Empty with `error` when --data-dir fails that. The default folder
// failing it (a full or read-only device) is no reason to stop a child's game: `unusable` then
// says why, and the run keeps its progress in memory.
std::filesystem::path data_dir(const Options& options, std::string& error, std::string& unusable) {
    std::filesystem::path dir = options.data_dir;
    if (dir.empty()) {
        // The pref path needs no SDL subsystem; SDL_Init(0) only sets up SDL's own state.
        if (SDL_Init(0) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return {};
        }
        char* path = SDL_GetPrefPath("", "quiltora");
        if (!path) {
            error = std::string("no per-user data folder (") + SDL_GetError() + "); give one with --data-dir";
            SDL_Quit();
            return {};
        }
        dir = path;
        SDL_free(path);
        SDL_Quit();
    }
    const std::string problem = engine::prepare_data_folder(dir);
    if (!problem.empty()) {
        if (!options.data_dir.empty()) {
            error = "--data-dir '" + dir.string() + "' cannot hold the saved progress: " + problem;
            return {};
        }
        unusable = problem;
    }
    return dir;
}

// At quit, when the last save failed too: one line in the log and on the console (the console
// log may be quieter than errors, then the line goes there directly).
void report_unsaved(const engine::Prefs& prefs) {
    const std::string line = "this run's progress could not be saved to " + prefs.file_path().string();
    spdlog::error("{}", line);
    if (!spdlog::default_logger()->should_log(spdlog::level::err)) std::cerr << "quiltora: " << line << '\n';
}

// The first scene: --scene (in the build list, or a file in assets/scenes), else build index 0.
std::optional<std::string> first_scene(const engine::World& world, const Options& options,
                                       const std::filesystem::path& assets, std::string& error) {
    if (options.scene.empty()) {
        if (world.build_list().empty()) {
            error = "the build list in " + (assets / "scenes" / "build.json").string() + " has no scenes";
            return std::nullopt;
        }
        return world.build_list().front();
    }
    if (world.build_index_of(options.scene) >= 0) return options.scene;
    // A scene is a file name in assets/scenes, never a path that could lead elsewhere.
    if (options.scene.find_first_of("/\\") != std::string::npos || options.scene.find("..") != std::string::npos) {
        error = "--scene: '" + options.scene + "' is not a scene name";
        return std::nullopt;
    }
    std::error_code ec;
    const auto file = assets / "scenes" / (options.scene + ".json");
    if (std::filesystem::is_regular_file(file, ec)) return options.scene;
    error = "--scene: no scene '" + options.scene + "' (not in the build list, and no file " + file.string() + ")";
    return std::nullopt;
}

}  // namespace

bool start_world(engine::World& world, const Options& options, std::string& error) {
    // Before the first scene, so that its awake and start see the preset values.
    for (const auto& [name, value] : options.vars) {
        if (!StaticVariables::set_by_name(name, value, &error)) {
            error = "--var " + name + "=" + value + ": " + error;
            return false;
        }
        spdlog::info("--var {}={}", name, value);
    }
    // Before the first scene too, so that the music it starts already knows whether to sound.
    engine::SoundSwitches sound = world.sound_switches();
    sound.muted = options.mute;
    world.set_sound_switches(sound);
    SoundSettings::apply_saved(world);
    const std::optional<std::string> scene = first_scene(world, options, world.settings().assets_dir, error);
    if (!scene) return false;
    if (!world.load_scene_now(*scene)) {
        error = world.error().value_or("scene '" + *scene + "' failed to load");
        return false;
    }
    return true;
}

namespace {

// Help, version or a mistake: printed, and the status to exit with.
int finish_early(const CommandLine& command_line) {
    if (!command_line.output.empty()) std::cout << command_line.output << std::flush;
    if (!command_line.error.empty()) std::cerr << one_clear_line(command_line.error) << '\n';
    return command_line.exit_status;
}

int run(int argc, char** argv) {
    CommandLine command_line = parse_command_line(argc, argv);
    if (command_line.exit) return finish_early(command_line);

    // The whole script is read before anything runs, so a bad line costs no frames. Its "#!"
    // line can give options (the scene, fields to preset), so it is read before they are used.
    std::optional<Script> script;
    if (!command_line.options.script.empty()) {
        ScriptParse parsed = load_script(command_line.options.script);
        if (!parsed.start.args.empty()) {
            command_line = parse_command_line(argc, argv, parsed.start);
            if (command_line.exit) return finish_early(command_line);
        }
        if (!parsed.ok()) {
            // Plain "FILE:LINE: ...", like a failed check, so editors can jump to the line.
            std::cerr << one_clear_line(parsed.error) << '\n';
            return k_bad_input;
        }
        script = std::move(parsed.script);
    }
    const Options& options = command_line.options;

    // Before anything is made (data folder, log, window): without its assets the game cannot start.
    const AssetsFound found_assets = find_assets(this_executable_places());
    if (!found_assets.folder) return fail(found_assets.missing_message());
    const std::filesystem::path& assets = *found_assets.folder;

    std::string error;
    std::string unusable;
    const std::filesystem::path data = data_dir(options, error, unusable);
    if (data.empty()) return fail(error);

    engine::init_logging({data / "quiltora.log", options.log_level, true});
    const std::shared_ptr<engine::LogMemory> log = engine::record_log();
    spdlog::info("quiltora {} starting; data folder {}, assets {}", QUILTORA_VERSION, data.string(), assets.string());

    // The ad networks' stand-ins: every ad fills after 0.5 s unless --ads says otherwise.
    engine::AdSimulation ads;
    if (!options.ads.empty()) {
        std::optional<engine::AdSimulation> loaded = engine::load_ad_simulation(options.ads, error);
        if (!loaded) return fail("--ads " + error);
        ads = std::move(*loaded);
        spdlog::info("ad settings from {}", options.ads.string());
    }
    // Headless runs repeat to the frame; the window lets network A's SDK thread run free.
    ads.timing = options.headless ? engine::SdkThreadTiming::Lockstep : engine::SdkThreadTiming::Free;

    engine::Prefs prefs(data);
    prefs.load();
    if (!unusable.empty()) {
        spdlog::error("data folder {}: {}; playing on with progress kept in memory only", data.string(), unusable);
        prefs.keep_in_memory_only();
    }

    std::unique_ptr<engine::Backend> backend;
    engine::HeadlessBackend* headless = nullptr;
    if (options.headless) {
        auto owned = std::make_unique<engine::HeadlessBackend>(options.fps);
        owned->set_online(!options.offline);
        headless = owned.get();
        backend = std::move(owned);
    } else {
        engine::SdlSettings settings;
        settings.assets_dir = assets;
        settings.width = options.window_width;
        settings.height = options.window_height;
        settings.fullscreen = options.fullscreen;
        settings.mute = options.mute;
        settings.offline = options.offline;
        settings.uncapped = options.uncapped;
        settings.frame_stats = options.frame_stats;
        // A script counts frames (its waits are frames at 60 a second): no slowing down there.
        settings.sleep_when_idle = !script.has_value();
        backend = engine::SdlBackend::create(settings, error);
        if (!backend) return fail(error);
    }

    engine::Registry registry;
    register_game_types(registry);
    engine::WorldSettings world_settings{assets, data, options.seed};
    world_settings.scripted = script.has_value();
    engine::World world(registry, *backend, prefs, std::move(world_settings));
    if (world.error()) return fail(*world.error());
    GameServices services(world, std::move(ads));

    if (!start_world(world, options, error)) return fail(error);

    int status = 0;
    std::int64_t frames = 0;
    if (script) {
        ScriptDriver driver(world, *backend, headless ? headless->fps() : k_window_fps, log.get());
        const ScriptResult result = driver.run(*script);
        frames = driver.frames_run();
        status = result.status;
        if (status == 0) {
            spdlog::info("script {}: every check held", script->file);
        } else {
            // The message goes to stderr once, plain; the log only notes the outcome.
            std::cerr << result.message << '\n';
            spdlog::info("script {} stopped with status {}", script->file, status);
        }
    } else if (!options.headless && engine::browser::in_page()) {
        // A web page: the browser calls for the frames, and this does not come back.
        run_in_browser(world, *backend);
    } else {
        std::optional<std::int64_t> limit = options.max_frames;
        if (!limit && options.headless) limit = k_headless_frames;
        while (!world.quit_requested() && (!limit || frames < *limit)) {
            const double dt = backend->begin_frame();
            world.step_frame(dt);
            backend->end_frame();
            ++frames;
            if (world.error()) {
                status = fail(*world.error());
                break;
            }
        }
    }
    world.shutdown();
    if (prefs.dirty()) report_unsaved(prefs);
    spdlog::info("frames: {}", frames);
    spdlog::default_logger()->flush();
    return status;
}

}  // namespace

int run_app(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "quiltora: internal error: " << e.what() << '\n';
        return k_internal_error;
    }
}

}  // namespace app

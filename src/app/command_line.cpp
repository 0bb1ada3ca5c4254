#include "app/command_line.hpp"

#include <array>
#include <charconv>
#include <exception>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/script.hpp"

namespace app {

namespace {

constexpr int k_max_fps = 1000;
constexpr int k_max_window_side = 16384;
constexpr std::array<std::string_view, 7> k_log_levels{"trace", "debug", "info", "warn", "error", "critical", "off"};

template <class Int>
bool parse_whole(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

std::string in_quotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// CLI11 messages are meant for a terminal; the contract here is one line.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool is_existing_file(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Raw texts as typed; checked after CLI11 has matched the options, so that every message is ours.
struct RawOptions {
    std::string data_dir, script, fps, seed, ads, window, max_frames;
    std::vector<std::string> vars;
};

bool given(const CLI::App& cli, const char* name) { return cli.get_option(name)->count() > 0; }

// Returns an empty string when the raw texts are good, else the message.
std::string convert(const CLI::App& cli, const RawOptions& raw, Options& o) {
    if (given(cli, "--data-dir")) {
        if (raw.data_dir.empty()) return "--data-dir expects a folder, got ''";
        o.data_dir = raw.data_dir;
    }
    if (given(cli, "--scene") && o.scene.empty()) return "--scene expects a scene name, got ''";
    if (given(cli, "--fps")) {
        if (!parse_whole(raw.fps, o.fps) || o.fps <= 0 || o.fps > k_max_fps)
            return "--fps expects a whole number of frames per second from 1 to " + std::to_string(k_max_fps) +
                   ", got " + in_quotes(raw.fps);
    }
    if (given(cli, "--seed") && !parse_whole(raw.seed, o.seed))
        return "--seed expects a whole number from 0 to 18446744073709551615, got " + in_quotes(raw.seed);
    if (given(cli, "--max-frames")) {
        std::int64_t n = 0;
        if (!parse_whole(raw.max_frames, n) || n < 0)
            return "--max-frames expects a whole number of frames (0 or more), got " + in_quotes(raw.max_frames);
        o.max_frames = n;
    }
    if (given(cli, "--window")) {
        const auto x = raw.window.find('x');
        const std::string_view text = raw.window;
        int w = 0, h = 0;
        if (x == std::string::npos || !parse_whole(text.substr(0, x), w) || !parse_whole(text.substr(x + 1), h) ||
            w <= 0 || h <= 0 || w > k_max_window_side || h > k_max_window_side)
            return "--window expects WIDTHxHEIGHT in pixels such as 540x960, got " + in_quotes(raw.window);
        o.window_width = w;
        o.window_height = h;
    }
    bool known_level = false;
    for (std::string_view level : k_log_levels) known_level = known_level || o.log_level == level;
    if (!known_level)
        return "--log-level expects trace, debug, info, warn, error, critical or off, got " + in_quotes(o.log_level);
    if (given(cli, "--script")) {
        o.script = raw.script;
        if (!is_existing_file(o.script)) return "--script: no such file " + in_quotes(raw.script);
        // A script plays headless unless a window is asked for (the real-window smoke test).
        if (!given(cli, "--window") && !o.fullscreen) o.headless = true;
    }
    if (given(cli, "--ads")) {
        o.ads = raw.ads;
        if (!is_existing_file(o.ads)) return "--ads: no such file " + in_quotes(raw.ads);
    }
    for (const std::string& var : raw.vars) {
        const auto eq = var.find('=');
        if (eq == std::string::npos || eq == 0) return "--var expects NAME=VALUE, got " + in_quotes(var);
        std::string name = var.substr(0, eq);
        std::string value = var.substr(eq + 1);
        std::string problem;
        if (!check_game_var(name, value, &problem)) return "--var " + var + ": " + problem;
        o.vars.emplace_back(std::move(name), std::move(value));
    }
    return {};
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine result;
    auto fail = [&result](std::string message) {
        result.exit = true;
        result.exit_status = 2;
        result.error = "quiltora: " + one_line(std::move(message)) + " (see --help)";
        return result;
    };
    try {
        Options& o = result.options;
        RawOptions raw;
        CLI::App cli{"Quiltora: make a dress, step by step.", "quiltora"};
        cli.set_help_flag("--help", "Print this help and exit");
        cli.set_version_flag("--version", std::string("quiltora ") + QUILTORA_VERSION, "Print the version and exit");
        cli.add_option("--data-dir", raw.data_dir, "Folder of saved progress, log and screenshots (default: the per-user folder)")
            ->type_name("DIR");
        cli.add_flag("--headless", o.headless, "No window: a virtual clock at --fps, no sound device");
        cli.add_option("--script", raw.script, "Play a script of actions and checks, then exit (headless unless --window or --fullscreen)")
            ->type_name("FILE");
        cli.add_option("--fps", raw.fps, "Frames per second of the headless clock (default 60)")->type_name("N");
        cli.add_option("--seed", raw.seed, "Seed of the random generator (default 1)")->type_name("N");
        cli.add_option("--scene", o.scene, "Start in this scene instead of build index 0")->type_name("NAME");
        cli.add_flag("--offline", o.offline, "The device reports no internet");
        cli.add_option("--ads", raw.ads, "Ad simulation settings")->type_name("FILE");
        cli.add_option("--window", raw.window, "Window size in pixels, such as 540x960")->type_name("WxH");
        cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
        cli.add_flag("--mute", o.mute, "No sound");
        cli.add_option("--log-level", o.log_level, "trace, debug, info, warn, error, critical or off (default info)")
            ->type_name("LEVEL");
        cli.add_option("--max-frames", raw.max_frames,
                       "Quit after N frames (headless default 600; not used with --script)")
            ->type_name("N");
        cli.add_option("--var", raw.vars, "Preset a field of the game-state record (repeatable)")
            ->type_name("NAME=VALUE")
            ->allow_extra_args(false);
        try {
            cli.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            result.exit = true;
            result.output = cli.help();
            return result;
        } catch (const CLI::CallForVersion& e) {
            result.exit = true;
            result.output = std::string(e.what()) + "\n";
            return result;
        } catch (const CLI::ParseError& e) {
            return fail(e.what());
        }
        if (std::string problem = convert(cli, raw, o); !problem.empty()) return fail(std::move(problem));
        return result;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace app

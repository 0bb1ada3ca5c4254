#include "app/command_line.hpp"

#include <array>
#include <charconv>
#include <exception>
#include <functional>
#include <map>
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

// Quoted, with control characters as \xNN, so that a value (a file name with a newline) cannot
// break the message's one line.
std::string in_quotes(std::string_view text) {
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            quoted += "\\x";
            quoted += k_hex[c >> 4];
            quoted += k_hex[c & 0xf];
        } else {
            quoted += ch;
        }
    }
    return quoted + "'";
}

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

// Each option given in one argument list, with its texts as typed, by option name ("--fps").
// Checked after CLI11 has matched the options, so that every message is ours; kept as texts so
// that a script's start arguments and the real command line can be laid over each other.
using Given = std::map<std::string, std::vector<std::string>, std::less<>>;

bool given(const Given& g, std::string_view name) { return g.find(name) != g.end(); }

// The last text of a single-valued option ("" when it came without one, as in --fps "").
std::string text(const Given& g, std::string_view name) {
    const auto it = g.find(name);
    return it == g.end() || it->second.empty() ? std::string() : it->second.back();
}

// A flag given as --mute or --mute=true is on; --mute=false is off.
bool flag(const Given& g, std::string_view name) {
    const auto it = g.find(name);
    return it != g.end() && !it->second.empty() && it->second.back() != "false" && it->second.back() != "0";
}

// The values a flag takes after "=": true or false (1 or 0); anything else is a mistake, so that
// --mute=maybe or --headless=yes is not quietly taken for "on".
std::string flag_value_problem(const Given& g) {
    for (const char* name : {"--headless", "--offline", "--fullscreen", "--mute", "--uncapped", "--frame-stats"}) {
        const auto it = g.find(name);
        if (it == g.end()) continue;
        for (const std::string& value : it->second)
            if (value != "true" && value != "false" && value != "1" && value != "0")
                return std::string(name) + " takes no value, or true or false, got " + in_quotes(value);
    }
    return {};
}

// Fields the command line may preset only within what the game can play.
struct VarRange {
    std::string_view name;
    int low, high;
    const char* what;
};
constexpr VarRange k_var_ranges[] = {
    {"CharacterSelected", 1, 3, "a girl from 1 to 3"},
    {"LevelSelect", 1, 4, "a stage from 1 to 4"},
};

std::string var_range_problem(const std::string& name, const std::string& value) {
    for (const VarRange& r : k_var_ranges) {
        int n = 0;
        if (name == r.name && (!parse_whole(value, n) || n < r.low || n > r.high))
            return "--var " + name + " expects " + r.what + ", got " + in_quotes(value);
    }
    return {};
}

// Returns an empty string when the texts are good, else the message.
std::string convert(const Given& g, Options& o) {
    if (std::string problem = flag_value_problem(g); !problem.empty()) return problem;
    o.headless = flag(g, "--headless");
    o.offline = flag(g, "--offline");
    o.fullscreen = flag(g, "--fullscreen");
    o.mute = flag(g, "--mute");
    o.uncapped = flag(g, "--uncapped");
    o.frame_stats = flag(g, "--frame-stats");
    if (given(g, "--data-dir")) {
        o.data_dir = text(g, "--data-dir");
        if (o.data_dir.empty()) return "--data-dir expects a folder, got ''";
    }
    if (given(g, "--scene")) {
        o.scene = text(g, "--scene");
        if (o.scene.empty()) return "--scene expects a scene name, got ''";
    }
    if (given(g, "--fps")) {
        const std::string fps = text(g, "--fps");
        if (!parse_whole(fps, o.fps) || o.fps <= 0 || o.fps > k_max_fps)
            return "--fps expects a whole number of frames per second from 1 to " + std::to_string(k_max_fps) +
                   ", got " + in_quotes(fps);
    }
    if (given(g, "--seed") && !parse_whole(text(g, "--seed"), o.seed))
        return "--seed expects a whole number from 0 to 18446744073709551615, got " + in_quotes(text(g, "--seed"));
    if (given(g, "--max-frames")) {
        const std::string max_frames = text(g, "--max-frames");
        std::int64_t n = 0;
        if (!parse_whole(max_frames, n) || n < 0)
            return "--max-frames expects a whole number of frames (0 or more), got " + in_quotes(max_frames);
        o.max_frames = n;
    }
    if (given(g, "--window")) {
        const std::string window = text(g, "--window");
        const auto x = window.find('x');
        const std::string_view view = window;
        int w = 0, h = 0;
        if (x == std::string::npos || !parse_whole(view.substr(0, x), w) || !parse_whole(view.substr(x + 1), h) ||
            w <= 0 || h <= 0 || w > k_max_window_side || h > k_max_window_side)
            return "--window expects WIDTHxHEIGHT in pixels such as 540x960, got " + in_quotes(window);
        o.window_width = w;
        o.window_height = h;
    }
    if (given(g, "--log-level")) o.log_level = text(g, "--log-level");
    bool known_level = false;
    for (std::string_view level : k_log_levels) known_level = known_level || o.log_level == level;
    if (!known_level)
        return "--log-level expects trace, debug, info, warn, error, critical or off, got " + in_quotes(o.log_level);
    if (given(g, "--script")) {
        o.script = text(g, "--script");
        if (!is_existing_file(o.script)) return "--script: no such file " + in_quotes(o.script.string());
        // A script plays headless unless a window is asked for (the real-window smoke test).
        if (!given(g, "--window") && !o.fullscreen) o.headless = true;
    }
    if (given(g, "--ads")) {
        o.ads = text(g, "--ads");
        if (!is_existing_file(o.ads)) return "--ads: no such file " + in_quotes(o.ads.string());
    }
    if (const auto vars = g.find("--var"); vars != g.end()) {
        for (const std::string& var : vars->second) {
            const auto eq = var.find('=');
            if (eq == std::string::npos || eq == 0) return "--var expects NAME=VALUE, got " + in_quotes(var);
            std::string name = var.substr(0, eq);
            std::string value = var.substr(eq + 1);
            std::string problem;
            if (!check_game_var(name, value, &problem)) return "--var " + var + ": " + problem;
            if (problem = var_range_problem(name, value); !problem.empty()) return problem;
            o.vars.emplace_back(std::move(name), std::move(value));
        }
    }
    return {};
}

// What matching one argument list gave: the options, or an exit (help, version, a mistake).
struct Matched {
    Given given;
    bool exit = false;
    std::string output;  // help or version text
    std::string error;   // a mistake, as CLI11 put it
};

// Matches an argument list (argv[0] first, not parsed) against the options. Every option is
// declared here once; the real command line and a script's start arguments both come through here.
Matched match(int argc, const char* const* argv) {
    Matched m;
    CLI::App cli{"Quiltora: make a dress, step by step.", "quiltora"};
    cli.set_help_flag("--help", "Print this help and exit");
    cli.set_version_flag("--version", std::string("quiltora ") + QUILTORA_VERSION, "Print the version and exit");
    cli.add_option("--data-dir")
        ->description("Folder of saved progress, log and screenshots (default: the per-user folder)")
        ->type_name("DIR");
    cli.add_flag("--headless")->description("No window: a virtual clock at --fps, no sound device");
    cli.add_option("--script")
        ->description(
            "Play a script of actions and checks, then exit (headless unless --window or --fullscreen); "
            "a first line \"#! ARGS\" gives it arguments of its own; those given here win")
        ->type_name("FILE");
    cli.add_option("--fps")->description("Frames per second of the headless clock (default 60)")->type_name("N");
    cli.add_option("--seed")->description("Seed of the random generator (default 1)")->type_name("N");
    cli.add_option("--scene")->description("Start in this scene instead of build index 0")->type_name("NAME");
    cli.add_flag("--offline")->description("The device reports no internet");
    cli.add_option("--ads")->description("Ad simulation settings")->type_name("FILE");
    cli.add_option("--window")->description("Window size in pixels, such as 540x960")->type_name("WxH");
    cli.add_flag("--fullscreen")->description("Start in full screen");
    cli.add_flag("--mute")->description("No sound");
    cli.add_flag("--uncapped")->description("Window: as many frames as the machine draws (no vsync, no sleeping)");
    cli.add_flag("--frame-stats")
        ->description("Window: log once a second the frames, pictures, CPU and canvas layers drawn");
    cli.add_option("--log-level")
        ->description("trace, debug, info, warn, error, critical or off (default info)")
        ->type_name("LEVEL");
    cli.add_option("--max-frames")
        ->description("Quit after N frames (headless default 600; not used with --script)")
        ->type_name("N");
    cli.add_option("--var")
        ->description("Preset a field of the game-state record (repeatable)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        m.exit = true;
        m.output = cli.help();
        return m;
    } catch (const CLI::CallForVersion& e) {
        m.exit = true;
        m.output = std::string(e.what()) + "\n";
        return m;
    } catch (const CLI::ParseError& e) {
        m.exit = true;
        m.error = e.what();
        return m;
    }
    for (const CLI::Option* option : cli.get_options())
        if (option->count() > 0) m.given[option->get_name()] = option->results();
    return m;
}

CommandLine failed(std::string line) {
    CommandLine result;
    result.exit = true;
    result.exit_status = 2;
    result.error = std::move(line);
    return result;
}

CommandLine command_line_mistake(std::string message) {
    return failed("quiltora: " + one_line(std::move(message)) + " (see --help)");
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    try {
        const Matched m = match(argc, argv);
        if (m.exit) {
            if (!m.error.empty()) return command_line_mistake(m.error);
            CommandLine result;
            result.exit = true;
            result.output = m.output;
            return result;
        }
        CommandLine result;
        if (std::string problem = convert(m.given, result.options); !problem.empty())
            return command_line_mistake(std::move(problem));
        return result;
    } catch (const std::exception& e) {
        return command_line_mistake(e.what());
    }
}

CommandLine parse_command_line(int argc, const char* const* argv, const ScriptStart& start) {
    CommandLine real = parse_command_line(argc, argv);
    if (real.exit || start.args.empty()) return real;
    const std::string where = start.file + ":1: '#!' line: ";
    try {
        // A relative --ads on the "#!" line names a file beside the script, wherever it is run from.
        std::vector<std::string> args = start.args;
        const std::filesystem::path folder = std::filesystem::path(start.file).parent_path();
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string* file = nullptr;
            std::string prefix;
            if (args[i] == "--ads" && i + 1 < args.size()) {
                file = &args[++i];
            } else if (args[i].rfind("--ads=", 0) == 0) {
                prefix = "--ads=";
                args[i] = args[i].substr(prefix.size());
                file = &args[i];
            }
            if (file && !file->empty() && std::filesystem::path(*file).is_relative())
                *file = (folder / *file).lexically_normal().string();
            if (file) *file = prefix + *file;
        }
        std::vector<const char*> script_args{"quiltora"};
        for (const std::string& arg : args) script_args.push_back(arg.c_str());
        const Matched from_script = match(static_cast<int>(script_args.size()), script_args.data());
        if (from_script.exit) {
            // Help or version from a script would end every run of it before it starts.
            return failed(where + (from_script.error.empty() ? "--help and --version do not belong here"
                                                             : one_line(from_script.error)));
        }
        if (given(from_script.given, "--script")) return failed(where + "a script cannot name another script");
        // Checked alone first, so that a mistake is reported as the script's.
        Options alone;
        if (std::string problem = convert(from_script.given, alone); !problem.empty())
            return failed(where + one_line(std::move(problem)));

        const Matched from_command_line = match(argc, argv);
        Given merged = from_script.given;
        for (const auto& [name, texts] : from_command_line.given) {
            if (name == "--var") {
                // Both sets apply in order, the command line's last, so its value of a field wins.
                std::vector<std::string>& vars = merged[name];
                vars.insert(vars.end(), texts.begin(), texts.end());
            } else {
                merged[name] = texts;
            }
        }
        CommandLine result;
        if (std::string problem = convert(merged, result.options); !problem.empty())
            return command_line_mistake(std::move(problem));
        return result;
    } catch (const std::exception& e) {
        return failed(where + one_line(e.what()));
    }
}

}  // namespace app

#pragma once
// The command line of the quiltora executable:
//
//   quiltora [--data-dir DIR] [--headless] [--script FILE] [--fps N] [--seed N] [--scene NAME]
//            [--offline] [--ads FILE] [--window WxH] [--fullscreen] [--mute] [--log-level LEVEL]
//            [--max-frames N] [--var NAME=VALUE]... [--uncapped] [--frame-stats] [--version] [--help]
//
// Parsing checks everything that can be checked without a world: numbers, the window size, the
// log level, that --script and --ads name existing files, and that each --var names a field of
// the game-state record with a value it can hold. Whether --scene exists is checked by the app
// (it needs the assets folder).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ScriptStart;  // script.hpp

struct Options {
    std::filesystem::path data_dir;  // empty: SDL's per-user folder for "quiltora"
    bool headless = false;           // also set by --script
    std::filesystem::path script;    // empty: no script
    int fps = 60;                    // frames per second of the headless virtual clock
    std::uint64_t seed = 1;
    std::string scene;          // empty: build index 0
    bool offline = false;       // the device reports no internet
    std::filesystem::path ads;  // ad simulation settings; empty: none
    int window_width = 0;       // 0: fit the screen
    int window_height = 0;
    bool fullscreen = false;
    bool mute = false;
    bool uncapped = false;           // window: no vsync and no sleeping between frames (frame-rate measurements)
    bool frame_stats = false;        // window: one log line a second of what the frames cost
    std::string log_level = "info";  // trace, debug, info, warn, error, critical, off
    std::optional<std::int64_t> max_frames;                 // frames to run before quitting; unset: see app.hpp
    std::vector<std::pair<std::string, std::string>> vars;  // --var NAME=VALUE, in order given
};

// What the process does after parsing: run with `options`, or exit at once with `exit_status`
// after printing `output` on stdout (help, version) or `error` on stderr (one line, no newline).
struct CommandLine {
    Options options;
    bool exit = false;
    int exit_status = 0;  // 0 for --help and --version, 2 for any mistake
    std::string output;
    std::string error;
};

// Never throws. argv[0] is the program name and is not parsed.
CommandLine parse_command_line(int argc, const char* const* argv);

// The same for a run whose script starts with "#! ARGUMENTS" (start.args): those arguments are
// taken as if given before the real ones, and every option the real command line gives wins over
// the script's. --var is the one option that adds up: the script's fields are preset first, then
// the command line's, so its value of a field wins too. A relative --ads there names a file in
// the script's own folder. A mistake in the script's arguments (or
// --script, --help or --version among them) is one line "FILE:1: '#!' line: ..." with status 2.
CommandLine parse_command_line(int argc, const char* const* argv, const ScriptStart& start);

}  // namespace app

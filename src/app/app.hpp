#pragma once
// The application: command line, data folder, log, saved progress, backend, world, first scene,
// then either a script (--script) or the run loop.
//
// Exit status: 0 done (or every check of the script held), 1 a script check failed, 2 a bad
// command line, a missing file, a script error, or a scene that failed to load (at start or
// later), 3 an unexpected internal error. Each failure is one line on stderr.
//
// Frames: a script decides how many frames run. Otherwise the game runs until it asks to quit,
// or until --max-frames frames; headless without --max-frames stops after k_headless_frames.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/command_line.hpp"

namespace engine {
class World;
}  // namespace engine

namespace app {

inline constexpr std::int64_t k_headless_frames = 600;
// `wait S` in a script run in the real window counts frames at this nominal rate.
inline constexpr int k_window_fps = 60;

// Presets the --var fields in the order given, then loads the first scene: --scene (in the build
// list, or a file in the world's assets/scenes), else build index 0. This is how the executable
// starts a world, and how a test starts one to play a script exactly as the executable would.
// False with `error` (one line) when a value or the scene is refused.
bool start_world(engine::World& world, const Options& options, std::string& error);

// main() is only this.
int run_app(int argc, char** argv);

}  // namespace app

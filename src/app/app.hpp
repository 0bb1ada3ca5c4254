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

namespace app {

inline constexpr std::int64_t k_headless_frames = 600;
// `wait S` in a script run in the real window counts frames at this nominal rate.
inline constexpr int k_window_fps = 60;

// assets/ of the source tree, or $QUILTORA_ASSETS when set and not empty (an installed copy).
std::filesystem::path assets_dir();

// main() is only this.
int run_app(int argc, char** argv);

}  // namespace app

#pragma once
// The data folder (saved progress, the log, screenshots) is checked once at start: a folder that
// cannot hold a file is found before the player's progress depends on it, not at the first save.

#include <filesystem>
#include <string>

namespace engine {

// Creates `dir` (and its parents) if missing, then creates, writes, fsyncs and removes a probe
// file in it. Empty when all of that worked; otherwise what failed, for one line, such as
// "cannot create a file in it: No such file or directory".
std::string prepare_data_folder(const std::filesystem::path& dir);

}  // namespace engine

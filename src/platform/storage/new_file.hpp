#pragma once
// Files the game writes for the player to keep (pictures): always a new file. The open fails
// when anything already exists under the name, a symbolic link included, so a link planted in the
// data folder is never followed and an earlier picture is never overwritten.

#include <filesystem>

namespace engine {

// A descriptor open for writing on a file created by this call (O_CREAT | O_EXCL | O_NOFOLLOW,
// mode 0644), or -1 with errno set (EEXIST: the name is taken).
int create_new_file(const std::filesystem::path& file);

}  // namespace engine

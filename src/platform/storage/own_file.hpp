#pragma once
// Files the game writes in its data folder under names anyone could predict (the log, the
// analytics file, the screenshots) are the game's own regular files: nothing planted under such
// a name can make the game write somewhere else. A symbolic link, a FIFO, a device, a directory
// or a second hard link to some other file found under the name is moved aside (renamed to NAME
// + ".moved-aside", replacing an older one) and a fresh file created; the link itself is never
// followed (O_NOFOLLOW, and the type is checked on the open descriptor before anything is
// written or truncated). The saves have their own, stricter scheme (prefs.hpp).

#include <filesystem>
#include <string>

namespace engine {

enum class OwnFileMode {
    Truncate,  // start the file empty (the log of this run, a screenshot)
    Append,    // add to the end (the analytics lines)
};

struct OwnFile {
    int fd = -1;       // open for writing, or -1 when refused (errno-style reason in `note`)
    std::string note;  // one line for the log when something was moved aside or refused, else ""
};

OwnFile open_own_file(const std::filesystem::path& file, OwnFileMode mode);

}  // namespace engine

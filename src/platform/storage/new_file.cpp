/*
 * Makes a new file in one atomic open, leaving failures to errno.
 */
#include "platform/storage/new_file.hpp"

#include <fcntl.h>

namespace engine {

int create_new_file(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace engine

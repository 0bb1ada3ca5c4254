#include "platform/storage/own_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string what_is(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISDIR(info.st_mode)) return "a directory";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    if (S_ISREG(info.st_mode) && info.st_nlink > 1) return "a second name of another file (a hard link)";
    return "not a regular file";
}

bool ours(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

// rename() over whatever is at `to` (an older moved-aside entry, a directory included).
int move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
    const int error = errno;
    if (error != EISDIR && error != ENOTDIR && error != ENOTEMPTY && error != EEXIST) return error;
    std::error_code ignored;
    std::filesystem::remove_all(to, ignored);  // does not follow a symbolic link
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int open_flags(OwnFileMode mode, bool fresh) {
    // No O_TRUNC here: a file is emptied only once it is known to be the game's own.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (mode == OwnFileMode::Append) flags |= O_APPEND;
    if (fresh) flags |= O_EXCL;
    return flags;
}

}  // namespace

OwnFile open_own_file(const std::filesystem::path& file, OwnFileMode mode) {
    OwnFile result;
    int fd = ::open(file.c_str(), open_flags(mode, false), 0644);
    struct stat info {};
    if (fd >= 0) {
        if (::fstat(fd, &info) == 0 && ours(info)) {
            if (mode == OwnFileMode::Truncate && ::ftruncate(fd, 0) != 0) {
                const int error = errno;
                ::close(fd);
                result.note = file.filename().string() + " could not be emptied (" + std::strerror(error) + ")";
                return result;
            }
            result.fd = fd;
            return result;
        }
        ::close(fd);
    }
    // Something is in the way (ELOOP: a symbolic link; ENXIO: a FIFO with no reader; EISDIR ...),
    // or the open failed for a reason of its own.
    const int open_error = errno;
    if (::lstat(file.c_str(), &info) != 0) {
        result.note = file.filename().string() + " could not be opened (" + std::strerror(open_error) + ")";
        return result;
    }
    if (ours(info)) {  // a plain file that could not be opened: a real error, nothing to move
        result.note = file.filename().string() + " could not be opened (" + std::strerror(open_error) + ")";
        return result;
    }
    const std::string kind = what_is(info);
    std::filesystem::path aside = file;
    aside += ".moved-aside";
    if (const int error = move_over(file, aside)) {
        result.note = file.filename().string() + " is " + kind + "; it could not be moved aside (" +
                      std::strerror(error) + "), so nothing is written there";
        return result;
    }
    fd = ::open(file.c_str(), open_flags(mode, true), 0644);
    if (fd < 0) {
        result.note = file.filename().string() + " was " + kind + " and was moved aside to " +
                      aside.filename().string() + ", but a new file could not be made (" + std::strerror(errno) + ")";
        return result;
    }
    result.fd = fd;
    result.note = file.filename().string() + " was " + kind + "; moved it aside to " + aside.filename().string() +
                  " and started a new file";
    return result;
}

}  // namespace engine

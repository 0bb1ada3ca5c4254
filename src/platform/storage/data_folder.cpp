/*
 * Finds out whether a folder can hold a save by making it if needed and taking a small probe file
 * through create, write, fsync, close and remove. The first failure becomes the returned text;
 * once the probe is open, it is closed and its removal tried even after a failure.
 */
#include "platform/storage/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

std::string prepare_data_folder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) return "it is not a folder";
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create it: " + ec.message();

    // A save writes a few hundred bytes; the probe writes as much, so that a full device (which
    // may still hand out an empty file) fails here too.
    const std::filesystem::path probe = dir / (".quiltora-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "cannot create a file in it: " + error_text(errno);
    const std::string bytes(512, '\n');
    std::string problem;
    std::size_t written = 0;
    while (problem.empty() && written < bytes.size()) {
        // A write may take fewer bytes than asked: after 200 of 512, the next round offers the
        // remaining 312.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as EIO instead of looping
        // forever.
        if (n <= 0)
            problem = "cannot write a file in it: " + error_text(n < 0 ? errno : EIO);
        else
            written += static_cast<std::size_t>(n);
    }
    if (problem.empty() && ::fsync(fd) != 0) problem = "cannot flush a file in it: " + error_text(errno);
    if (::close(fd) != 0 && problem.empty()) problem = "cannot close a file in it: " + error_text(errno);
    if (::unlink(probe.c_str()) != 0 && problem.empty()) problem = "cannot remove a file in it: " + error_text(errno);
    return problem;
}

}  // namespace engine

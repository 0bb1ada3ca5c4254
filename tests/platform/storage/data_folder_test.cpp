// The data folder check at start: made when missing, refused when it cannot hold a file.
#include "platform/storage/data_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The process id in the root name keeps two runs of this binary at the same time out of each
// other's folders. The root is removed first, so root, "a" and "b" are all missing when the first
// call runs.
TEST(DataFolder, MissingFoldersAreMadeAndTheProbeLeavesNothing) {
    const fs::path root = fs::temp_directory_path() / ("quiltora-data-" + std::to_string(::getpid()));
    const fs::path dir = root / "a" / "b";
    fs::remove_all(root);
    EXPECT_EQ(engine::prepare_data_folder(dir), "");
    EXPECT_TRUE(fs::is_directory(dir));
    // Empty means that a file made to test the folder is gone again once the call returns.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(engine::prepare_data_folder(dir), "");  // an existing folder is fine too
    fs::remove_all(root);
}

TEST(DataFolder, AFolderThatCannotHoldAFileIsRefusedWithTheReason) {
    const fs::path root = fs::temp_directory_path() / ("quiltora-data-bad-" + std::to_string(::getpid()));
    // Each case needs a different obstacle: /proc is a folder that takes no new files even from
    // root, plain-file is no folder at all, and a path below a file or a device cannot be created.
    fs::create_directories(root);
    std::ofstream(root / "plain-file") << "not a folder";
    struct Case {
        fs::path dir;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"/proc", "cannot create a file in it"}, {"/proc/self", "cannot create a file in it"},
        {root / "plain-file", "not a folder"},   {root / "plain-file" / "below", "cannot create it"},
        {"/dev/null/x", "cannot create it"},
    };
    // A read-only folder stops only a process that permissions apply to (not root).
    const fs::path read_only = root / "read-only";
    fs::create_directories(read_only);
    ::chmod(read_only.c_str(), 0500);
    // access() asks for the real user. Root passes it despite mode 0500, so the row is then left
    // out.
    if (::access(read_only.c_str(), W_OK) != 0) cases.push_back({read_only, "Permission denied"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir.string());
        const std::string problem = engine::prepare_data_folder(c.dir);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        // The reason has to fit on one line.
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
    ::chmod(read_only.c_str(), 0700);
    fs::remove_all(root);
}

}  // namespace

// The game's own files in the data folder (the log, the analytics file, screenshots): whatever is
// planted under such a name, a symbolic link above all, is moved aside with one line and a fresh
// file made; the file a link points at is never written, truncated or appended to.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/storage/own_file.hpp"

namespace {

namespace fs = std::filesystem;
using engine::OwnFileMode;

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OwnFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quiltora-own-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        fs::create_directory(m_root / "data");
        fs::create_directory(m_root / "elsewhere");
        std::ofstream(outside()) << "a parent's own file\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

public:
    fs::path data() const { return m_root / "data"; }
    fs::path outside() const { return m_root / "elsewhere" / "precious.txt"; }

protected:
    // Writes `text` through the file as the game would.
    engine::OwnFile write(const fs::path& file, OwnFileMode mode, const std::string& text) {
        engine::OwnFile own = engine::open_own_file(file, mode);
        if (own.fd >= 0) {
            EXPECT_EQ(::write(own.fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            ::close(own.fd);
        }
        return own;
    }

    fs::path m_root;
};

// What can be planted under the name, in both modes: each is moved aside with one line, a fresh
// regular file of the game's holds only what it wrote, and nothing outside the folder changed.
TEST_F(OwnFileTest, AnythingPlantedUnderTheNameIsMovedAsideAndNeverWrittenThrough) {
    struct Planted {
        const char* name;
        std::function<void(const OwnFileTest&, const fs::path&)> plant;
        const char* said;
    };
    const Planted planted[] = {
        {"a link to a file elsewhere",
         [](const OwnFileTest& t, const fs::path& f) { fs::create_symlink(t.outside(), f); }, "was a symbolic link"},
        {"a link to nothing yet",
         [](const OwnFileTest& t, const fs::path& f) {
             fs::create_symlink(t.outside().parent_path() / "not-yet.txt", f);
         },
         "was a symbolic link"},
        {"a link to /dev/null", [](const OwnFileTest&, const fs::path& f) { fs::create_symlink("/dev/null", f); },
         "was a symbolic link"},
        {"a hard link to a file elsewhere",
         [](const OwnFileTest& t, const fs::path& f) { fs::create_hard_link(t.outside(), f); }, "(a hard link)"},
        {"a FIFO", [](const OwnFileTest&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "was a FIFO"},
        {"a directory",
         [](const OwnFileTest&, const fs::path& f) {
             fs::create_directory(f);
             std::ofstream(f / "inside") << "x";
         },
         "was a directory"},
    };
    int row = 0;
    for (const OwnFileMode mode : {OwnFileMode::Truncate, OwnFileMode::Append}) {
        for (const Planted& p : planted) {
            SCOPED_TRACE(std::string(p.name) + (mode == OwnFileMode::Append ? ", appending" : ", truncating"));
            const fs::path file = data() / ("quiltora" + std::to_string(row++) + ".log");
            p.plant(*this, file);
            const engine::OwnFile own = write(file, mode, "the game's line\n");
            ASSERT_GE(own.fd, 0) << own.note;
            EXPECT_NE(own.note.find(p.said), std::string::npos) << own.note;
            EXPECT_NE(own.note.find("moved it aside to " + file.filename().string() + ".moved-aside"),
                      std::string::npos)
                << own.note;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            EXPECT_EQ(read_all(file), "the game's line\n");
            EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(file.string() + ".moved-aside"))));
            EXPECT_EQ(read_all(outside()), "a parent's own file\n");
            EXPECT_FALSE(fs::exists(outside().parent_path() / "not-yet.txt"));
        }
    }
}

// The game's own file is used as it is: emptied for a new log, added to for analytics, silently.
TEST_F(OwnFileTest, TheGamesOwnFileIsEmptiedOrAddedToWithoutAWord) {
    const fs::path file = data() / "analytics.jsonl";
    EXPECT_EQ(write(file, OwnFileMode::Append, "one\n").note, "");
    EXPECT_EQ(write(file, OwnFileMode::Append, "two\n").note, "");
    EXPECT_EQ(read_all(file), "one\ntwo\n");
    EXPECT_EQ(write(file, OwnFileMode::Truncate, "new\n").note, "");
    EXPECT_EQ(read_all(file), "new\n");
    EXPECT_FALSE(fs::exists(data() / "analytics.jsonl.moved-aside"));
}

// A second plant after the first was moved aside replaces the older moved-aside entry.
TEST_F(OwnFileTest, AnOlderMovedAsideEntryIsReplaced) {
    const fs::path file = data() / "Screenshot1.png";
    fs::create_directory(data() / "Screenshot1.png.moved-aside");
    fs::create_symlink(outside(), file);
    const engine::OwnFile own = write(file, OwnFileMode::Truncate, "png");
    ASSERT_GE(own.fd, 0) << own.note;
    EXPECT_TRUE(fs::is_symlink(data() / "Screenshot1.png.moved-aside"));
    EXPECT_EQ(read_all(outside()), "a parent's own file\n");
}

}  // namespace

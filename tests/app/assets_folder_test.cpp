// Where the game finds its assets: the order of the places looked in, and the real executable
// started from copies of the layouts it is shipped in (installed tree, unpacked archive), without
// any assets, and with QUILTORA_ASSETS pointing elsewhere.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/assets_folder.hpp"

namespace {

namespace fs = std::filesystem;
using app::AssetsPlaces;

TEST(AssetsCandidates, InstalledTreeThenBesideTheExecutableThenTheConfiguredPathAndTheEnvironmentAlone) {
    struct Case {
        const char* name;
        AssetsPlaces places;
        std::vector<fs::path> expected;
    };
    // Each row fills AssetsPlaces in order: the QUILTORA_ASSETS value, the executable's folder,
    // the way from that folder to the installed assets, and the configured path. Expected paths
    // are normalised: /opt/q/bin/ joined with ../share/quiltora/assets must come out as
    // /opt/q/share/quiltora/assets. In the second row that joining yields the configured path
    // itself, which must then appear once, in the earlier position.
    const Case cases[] = {
        {"installed under a prefix",
         {"", "/opt/q/bin/", "../share/quiltora/assets", "/usr/share/quiltora/assets"},
         {"/opt/q/share/quiltora/assets", "/opt/q/bin/assets", "/usr/share/quiltora/assets"}},
        {"the configured path is the installed tree's: looked in once",
         {"", "/usr/bin/", "../share/quiltora/assets", "/usr/share/quiltora/assets"},
         {"/usr/share/quiltora/assets", "/usr/bin/assets"}},
        {"QUILTORA_ASSETS: that folder only",
         {"/home/dev/assets", "/usr/bin/", "../share/quiltora/assets", "/usr/share/quiltora/assets"},
         {"/home/dev/assets"}},
        {"the executable's folder unknown",
         {"", "", "../share/quiltora/assets", "/usr/share/quiltora/assets"},
         {"/usr/share/quiltora/assets"}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::assets_candidates(c.places), c.expected) << c.name;
}

TEST(AssetsCandidates, TheFirstPlaceHoldingTheBuildListWins) {
    const fs::path root = fs::temp_directory_path() / ("quiltora-assets-order-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin" / "assets" / "scenes");
    fs::create_directories(root / "share" / "quiltora" / "assets");  // no build list: not the assets
    std::ofstream(root / "bin" / "assets" / "scenes" / "build.json") << R"({"scenes": []})";
    // The first candidate is a real folder without scenes/build.json and the last, elsewhere, is
    // never made, so the search has to pass over one place and settle on bin/assets.
    const AssetsPlaces places{"", root / "bin", "../share/quiltora/assets", root / "elsewhere"};
    const app::AssetsFound found = app::find_assets(places);
    ASSERT_TRUE(found.folder);
    EXPECT_EQ(*found.folder, root / "bin" / "assets");
    // The list holds all three candidates, including the one that comes after the winner.
    EXPECT_EQ(found.looked_in.size(), 3u);
    fs::remove_all(root);
}

// --- the real executable, copied -----------------------------------------------------------------

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quiltora-assets-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the path can
        // be taken from that buffer only after the call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing. remove_all deletes symbolic
        // links without following them, so the source assets linked in by place_assets stay.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::string quoted(const std::string& word) {
    std::string out = "'";
    // Inside single quotes the shell takes everything literally except the quote itself, so each
    // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The game's executable at `where` (a hard link when it can be: the executable is large).
void place_game(const fs::path& where) {
    fs::create_directories(where.parent_path());
    std::error_code ec;
    fs::create_hard_link(QUILTORA_BINARY, where, ec);
    // A hard link cannot cross file systems, for one; after any failure the file is copied, and
    // this overload throws if that fails too.
    if (ec) fs::copy_file(QUILTORA_BINARY, where);
}

// The source tree's assets at `where`, as a link to them.
void place_assets(const fs::path& where) {
    fs::create_directories(where.parent_path());
    fs::create_directory_symlink(QUILTORA_ASSETS_DIR, where);
}

struct Started {
    // Stays -1 unless the command exits normally, so it matches none of the statuses the tests
    // expect.
    int status = -1;
    std::string errors;  // stderr
    std::string log;     // the data folder's quiltora.log, if any
};

// Starts `game` headless for a few frames from the root folder (nowhere near the source tree or
// the copy), with `environment` before it; QUILTORA_ASSETS is unset unless `environment` sets it.
Started start(const fs::path& game, const fs::path& data, const std::string& environment = "") {
    // Kept beside the data folder, not in it, so that a test can still tell whether the game made
    // that folder. Starts that share a parent overwrite this file, which is read before start
    // returns.
    const fs::path errors = data.parent_path() / "stderr.txt";
    // env first drops any inherited QUILTORA_ASSETS and then applies the assignment in
    // environment, whose value the caller has already quoted. Because of the cd, the paths passed
    // in must be absolute.
    const std::string command = "cd / && env -u QUILTORA_ASSETS " + environment + " " + quoted(game.string()) +
                                " --headless --max-frames 3 --data-dir " + quoted(data.string()) + " 2> " +
                                quoted(errors.string()) + " > /dev/null";
    Started run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ostringstream err;
    // When stderr was empty, inserting the buffer merely sets failbit on err, and str() is still
    // an empty string.
    err << std::ifstream(errors).rdbuf();
    run.errors = err.str();
    std::ostringstream log;
    if (std::ifstream in(data / "quiltora.log"); in) log << in.rdbuf();
    run.log = log.str();
    return run;
}

bool uses(const Started& run, const fs::path& assets) {
    // The newline closes the match, so a longer path that begins with the same text does not
    // count.
    return run.log.find("assets " + assets.string() + "\n") != std::string::npos;
}

TEST(AssetsFromWhereTheGameIs, AnInstalledTreeAndAnUnpackedArchiveFindTheirOwnAssets) {
    TempDir installed;
    const fs::path prefix = installed.path() / "prefix";
    place_game(prefix / "bin" / "quiltora");
    // Normalising works on the text alone: any bin/.. collapses, but the link at that path is not
    // resolved. Resolving it would give the source tree's folder, which is not what the log is
    // expected to name.
    const fs::path tree_assets = (prefix / "bin" / QUILTORA_ASSETS_FROM_EXECUTABLE).lexically_normal();
    place_assets(tree_assets);
    const Started from_tree = start(prefix / "bin" / "quiltora", installed.path() / "data");
    EXPECT_EQ(from_tree.status, 0) << from_tree.errors;
    EXPECT_TRUE(uses(from_tree, tree_assets)) << from_tree.log.substr(0, 300);

    TempDir unpacked;
    place_game(unpacked.path() / "quiltora-0.1" / "quiltora");
    place_assets(unpacked.path() / "quiltora-0.1" / "assets");
    const Started from_archive = start(unpacked.path() / "quiltora-0.1" / "quiltora", unpacked.path() / "data");
    EXPECT_EQ(from_archive.status, 0) << from_archive.errors;
    EXPECT_TRUE(uses(from_archive, unpacked.path() / "quiltora-0.1" / "assets")) << from_archive.log.substr(0, 300);
}

TEST(AssetsFromWhereTheGameIs, QuiltoraAssetsWinsOverTheAssetsBesideTheGame) {
    TempDir dir;
    place_game(dir.path() / "quiltora");
    place_assets(dir.path() / "assets");
    const fs::path other = fs::path(QUILTORA_TESTS_DIR) / "platform" / "assets" / "limits";
    const Started run =
        start(dir.path() / "quiltora", dir.path() / "data", "QUILTORA_ASSETS=" + quoted(other.string()) + " ");
    EXPECT_TRUE(uses(run, other)) << run.log.substr(0, 300);

    // Pointing at nothing is an error, not a quiet fall back to the assets beside the game.
    const Started nowhere =
        start(dir.path() / "quiltora", dir.path() / "data2", "QUILTORA_ASSETS=" + quoted("/nonexistent/assets") + " ");
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.errors,
              "quiltora: the game's assets are missing: QUILTORA_ASSETS is '/nonexistent/assets', which holds no "
              "scenes/build.json\n");
}

TEST(AssetsFromWhereTheGameIs, WithoutAssetsOneLineNamesEveryPlaceLookedInAndNothingIsMade) {
    // The installed path is one of the places the game looks in, so with a build list there this
    // copy would find assets and start.
    if (fs::exists(fs::path(QUILTORA_ASSETS_INSTALLED) / "scenes" / "build.json"))
        GTEST_SKIP() << "the game is installed at " << QUILTORA_ASSETS_INSTALLED << ", so every copy finds assets";
    TempDir dir;
    const fs::path game = dir.path() / "bin" / "quiltora";
    place_game(game);
    const Started run = start(game, dir.path() / "data");
    EXPECT_EQ(run.status, 2);
    // Needed by the next check: with an empty string, size() - 1 wraps round to npos, which is
    // also what find returns, and the two would compare equal.
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
    EXPECT_EQ(run.errors.rfind("quiltora: the game's assets are missing: no scenes/build.json in ", 0), 0u)
        << run.errors;
    for (const fs::path& place : {(dir.path() / "bin" / QUILTORA_ASSETS_FROM_EXECUTABLE).lexically_normal(),
                                  dir.path() / "bin" / "assets", fs::path(QUILTORA_ASSETS_INSTALLED)})
        EXPECT_NE(run.errors.find(place.string()), std::string::npos) << place << " in " << run.errors;
    EXPECT_FALSE(fs::exists(dir.path() / "data")) << "the data folder is made only for a game that can start";
}

}  // namespace

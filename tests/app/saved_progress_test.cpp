// The executable with saved progress that is damaged or cannot be written: it starts and plays
// whatever the save holds, refuses a --data-dir that cannot hold a file, plays on in memory when
// the default folder cannot, and says at quit when a run's progress was not saved.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quiltora-saves-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

struct Played {
    int status = -1;
    std::string output;  // stdout and stderr together
};

std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Plays `script` through the real executable: `prefix` goes before the command (environment),
// `args` after it.
Played play(const fs::path& work, const std::string& script, const std::vector<std::string>& args,
            const std::string& prefix = "") {
    const fs::path file = work / "s.qs";
    std::ofstream(file) << script;
    std::string command = prefix + quoted(QUILTORA_BINARY) + " --script " + quoted(file.string());
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " 2>&1";
    Played run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Every damaged save of the kinds found so far: the game starts on the backup (or fresh), plays,
// saves, and the next start loads what it saved.
TEST(SavedProgress, TheGameStartsOnEveryDamagedSaveAndItsNextSaveLoads) {
    struct Damage {
        const char* name;
        void (*make)(const fs::path& file);
        int coins;  // what the first run reads: the backup's 40, the mended file's own, or 0
    };
    const Damage damages[] = {
        {"a save nested 70,000 deep",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"A\": " << std::string(70000, '[') << std::string(70000, ']') << "}";
         },
         40},
        {"1e999", [](const fs::path& f) { std::ofstream(f) << R"({"TotalCoins": 1e999})"; }, 40},
        {"a directory", [](const fs::path& f) { fs::create_directories(f / "x"); }, 40},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, 40},
        {"/dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, 40},
        {"a 2 MB file",
         [](const fs::path& f) {
             std::ofstream out(f);
             out << "{\"TotalCoins\": 7";
             for (int i = 0; i < 100000; ++i) out << ", \"Padding" << i << "\": " << i;
             out << "}";
         },
         40},
        {"a half-bad object",
         [](const fs::path& f) { std::ofstream(f) << R"({"TotalCoins": 120, "Character2Unlock": "yes"})"; }, 120},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir work;
        const fs::path data = work.path() / "data";
        fs::create_directories(data);
        damage.make(data / "prefs.json");
        std::ofstream(data / "prefs.json.bak") << R"({"TotalCoins": 40})";

        const std::string check =
            "frames 2\nexpect pref TotalCoins " + std::to_string(damage.coins) + "\nset pref TotalCoins 55\nframes 1\n";
        const Played first = play(work.path(), check, {"--data-dir", data.string(), "--scene", "MainMenu"});
        EXPECT_EQ(first.status, 0) << first.output;
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / "prefs.json.corrupt"))) << first.output;

        const Played second = play(work.path(), "frames 1\nexpect pref TotalCoins 55\n",
                                   {"--data-dir", data.string(), "--scene", "MainMenu"});
        EXPECT_EQ(second.status, 0) << second.output;
        EXPECT_EQ(count_of(second.output, "prefs: loaded"), 1) << second.output;
    }
}

TEST(SavedProgress, ADataDirThatCannotHoldAFileIsACommandLineError) {
    TempDir work;
    std::ofstream(work.path() / "a-file") << "x";
    for (const std::string& dir : {std::string("/proc"), (work.path() / "a-file").string()}) {
        SCOPED_TRACE(dir);
        const Played run = play(work.path(), "frames 1\n", {"--data-dir", dir});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(count_of(run.output, "\n"), 1) << run.output;
        EXPECT_NE(run.output.find("--data-dir '" + dir + "' cannot hold the saved progress"), std::string::npos)
            << run.output;
    }
}

// The default folder (SDL's per-user folder under $XDG_DATA_HOME) exists but takes no file: the
// game plays, keeps progress in memory, and says at quit that it was not saved.
TEST(SavedProgress, ADefaultFolderThatCannotHoldAFilePlaysOnAndSaysSoAtQuit) {
    TempDir work;
    const fs::path home = work.path() / "home";
    fs::create_directories(home);
    fs::create_directory_symlink("/proc/self", home / "quiltora");
    // A scene that writes nothing of its own (the menus save on their first frame), so that only
    // the script decides whether anything changed.
    const fs::path assets = fs::path(QUILTORA_TESTS_DIR) / "platform" / "assets" / "limits";
    const std::string env =
        "XDG_DATA_HOME=" + quoted(home.string()) + " QUILTORA_ASSETS=" + quoted(assets.string()) + " ";

    const Played changed = play(work.path(), "frames 2\nset pref TotalCoins 9\nframes 2\nexpect pref TotalCoins 9\n",
                                {"--scene", "Start"}, env);
    EXPECT_EQ(changed.status, 0) << changed.output;
    EXPECT_EQ(count_of(changed.output, "playing on with progress kept in memory only"), 1) << changed.output;
    EXPECT_EQ(count_of(changed.output, "this run's progress could not be saved"), 1) << changed.output;
    EXPECT_EQ(count_of(changed.output, "could not save"), 0) << changed.output;  // no retry lines

    // Nothing changed, nothing lost: no line at quit. Quiet logging still gets the quit line.
    const Played unchanged = play(work.path(), "frames 2\n", {"--scene", "Start"}, env);
    EXPECT_EQ(unchanged.status, 0) << unchanged.output;
    EXPECT_EQ(count_of(unchanged.output, "could not be saved"), 0) << unchanged.output;
    const Played quiet =
        play(work.path(), "set pref TotalCoins 9\nframes 2\n", {"--scene", "Start", "--log-level", "off"}, env);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(count_of(quiet.output, "this run's progress could not be saved"), 1) << quiet.output;
}

// Links planted in the data folder under the names of the log, the analytics file and the next
// screenshot: the game moves each aside with one line and writes its own files, and the files
// the links point at, wherever they are, stay as they were.
TEST(SavedProgress, LinksPlantedInTheDataFolderAreMovedAsideNeverWrittenThrough) {
    TempDir work;
    const fs::path data = work.path() / "data";
    const fs::path elsewhere = work.path() / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    const char* names[] = {"quiltora.log", "analytics.jsonl", "Screenshot1.png"};
    for (const char* name : names) {
        std::ofstream(elsewhere / name) << "not the game's\n";
        fs::create_symlink(elsewhere / name, data / name);
    }
    // The Dress-up panel sends a progress event (its Done button shows once something is worn);
    // the start-up scene, where the screenshot key lives, takes a screenshot with K.
    const Played stage =
        play(work.path(),
             "frames 1\nset var SandlesPick true\nwait 0.5\ntap DoneButton\nwait 1.5\n"
             "expect event Complete Level4\n",
             {"--headless", "--data-dir", data.string(), "--scene", "DressupScene", "--var", "LevelSelect=4"});
    EXPECT_EQ(stage.status, 0) << stage.output;
    const Played start =
        play(work.path(), "set pref showConsent 1\nframes 2\nkey K\nframes 1\nexpect pref Screenshot 2\n",
             {"--headless", "--offline", "--data-dir", data.string()});
    Played run{start.status, stage.output + start.output};
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::ifstream kept(elsewhere / name);
        const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "not the game's\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / name)));
        EXPECT_TRUE(fs::is_symlink(data / (std::string(name) + ".moved-aside")));
        EXPECT_EQ(count_of(run.output, std::string(name) + " was a symbolic link; moved it aside"), 1) << run.output;
    }
    EXPECT_GT(fs::file_size(data / "Screenshot1.png"), 1000u);
    std::ifstream events(data / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"value\":\"Level4\""), std::string::npos) << lines;
}

}  // namespace

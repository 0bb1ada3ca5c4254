// The executable itself on scripts that carry their own start ("#! ARGUMENTS" on the first line):
// the start applies, the real command line wins over it, and a bad start line is a script error.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace {

struct Played {
    int status = -1;
    std::string output;  // stdout and stderr together
};

std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Writes `script` to a fresh folder and plays it through the real executable with `args`.
Played play(const std::string& script, const std::vector<std::string>& args) {
    TempFolder dir("quiltora-app");
    const std::filesystem::path file = dir.path() / "s.qs";
    std::ofstream(file) << script;
    std::string command = quoted(QUILTORA_BINARY) + " --data-dir " + quoted((dir.path() / "data").string()) +
                          " --script " + quoted(file.string());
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

const std::string k_cutting_for_girl_2 = "#! --scene CuttingScene --var CharacterSelected=2 --var LevelSelect=2\n";

TEST(App, AScriptStartsWhereItsStartLineSaysAndTheCommandLineWins) {
    struct Case {
        std::string script;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {k_cutting_for_girl_2 + "frames 1\nexpect scene CuttingScene\nexpect var CharacterSelected 2\n"
                                "expect sprite Cloth Stage-2/2\n",
         {}},
        // The stage set-up saw the command line's girl, not the script's.
        {k_cutting_for_girl_2 + "frames 1\nexpect var CharacterSelected 3\nexpect sprite Cloth Stage-2/3\n",
         {"--var", "CharacterSelected=3"}},
        {k_cutting_for_girl_2 + "frames 1\nexpect scene PreparationScene\nexpect var LevelSelect 2\n",
         {"--scene", "PreparationScene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Played run = play(c.script, c.args);
        EXPECT_EQ(run.status, 0) << run.output;
    }
}

TEST(App, ABadStartLineIsAScriptError) {
    struct Case {
        std::string script;
        std::string message;  // part of the one line on stderr
    };
    const std::vector<Case> cases = {
        {"#! --fps zero\nframes 1\n", "s.qs:1: '#!' line: --fps expects a whole number"},
        {"#! --scene\nframes 1\n", "s.qs:1: '#!' line: --scene"},
        {"#! --var Nope=1\nexpect scene NoSuchSceneEver\n",
         "s.qs:1: '#!' line: --var Nope=1: unknown game-state field"},
        // Found before the body's mistake on line 2.
        {"#! stray\nfly away\n", "s.qs:1: '#!' line:"},
        {"frames 1\n#! --scene CuttingScene\n", "s.qs:2: a '#!' line of start arguments must be the first line"},
        {"#! --scene NoSuchScene\nframes 1\n", "--scene: no scene 'NoSuchScene'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Played run = play(c.script, {});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace

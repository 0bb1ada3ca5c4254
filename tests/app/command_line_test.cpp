/*
 * Checks how the words of a command line become app::Options, or else a one-line error or a text
 * to print, with an exit status. Two helpers put the program name in front and call
 * app::parse_command_line: one with the command line alone, the other with a script's start
 * arguments as well. The larger tests walk a table whose rows pair arguments with a check of the
 * options or with part of the expected error. Parsing happens in the test's own process and starts
 * no game, so a script or ad file named in an accepted row only has to exist.
 */
#include "app/command_line.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script.hpp"
#include "core/StaticVariables.hpp"

namespace {

// A file that exists, since --script is refused when it names none. The start arguments under test
// are handed to the parser separately, through app::ScriptStart.
const std::string k_script = std::string(QUILTORA_TESTS_DIR) + "/scripts/driver_fails_on_false_expect.qs";
// A scene list serves for --ads, because parsing checks that the file is there and leaves its
// contents alone.
const std::string k_existing_file = std::string(QUILTORA_TESTS_DIR) + "/app/assets/scenes/build.json";

app::CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quiltora");
    std::vector<const char*> argv;
    // The pointers borrow from args, so they are taken after the insert, which may move the
    // strings. No null closes the array: the parser has to go by the count it is given.
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// As the app does for a script whose first line is "#! " + the words of `script_start`.
app::CommandLine parse_with_start(std::vector<std::string> args, std::vector<std::string> script_start) {
    args.insert(args.begin(), "quiltora");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    // The start words carry no program name. The name s.qs is what errors about them begin with,
    // as in "s.qs:1: '#!' line:".
    return app::parse_command_line(static_cast<int>(argv.size()), argv.data(),
                                   app::ScriptStart{"s.qs", std::move(script_start)});
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const app::CommandLine c = parse({});
    ASSERT_FALSE(c.exit) << c.error;
    const app::Options& o = c.options;
    EXPECT_TRUE(o.data_dir.empty());
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.script.empty());
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_TRUE(o.scene.empty());
    EXPECT_FALSE(o.offline);
    EXPECT_TRUE(o.ads.empty());
    EXPECT_EQ(o.window_width, 0);
    EXPECT_EQ(o.window_height, 0);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.mute);
    EXPECT_EQ(o.log_level, "info");
    // An optional rather than a zero, because --max-frames 0 is a valid request of its own.
    EXPECT_FALSE(o.max_frames.has_value());
    EXPECT_TRUE(o.vars.empty());
}

TEST(CommandLine, GoodArgumentsFillTheOptions) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const app::Options&)> check;
    };
    // Values are accepted after a space or an equals sign. Some numbers sit at their limits: 1 is
    // the lowest --fps, and 18446744073709551615, which is 2^64 - 1, the highest --seed; the next
    // test has the values just outside, 0 and 18446744073709551616. A repeated --var is kept
    // rather than merged, so three of them for two fields give three entries.
    const std::vector<Case> cases = {
        {{"--data-dir", "/tmp/q"}, [](const app::Options& o) { EXPECT_EQ(o.data_dir, "/tmp/q"); }},
        {{"--data-dir=/tmp/q2"}, [](const app::Options& o) { EXPECT_EQ(o.data_dir, "/tmp/q2"); }},
        {{"--headless"}, [](const app::Options& o) { EXPECT_TRUE(o.headless); }},
        {{"--headless=true", "--mute=1"}, [](const app::Options& o) { EXPECT_TRUE(o.headless && o.mute); }},
        {{"--headless=false", "--mute=0"}, [](const app::Options& o) { EXPECT_FALSE(o.headless || o.mute); }},
        {{"--var", "CharacterSelected=3", "--var", "LevelSelect=4", "--var", "CharacterSelected=1"},
         [](const app::Options& o) { EXPECT_EQ(o.vars.size(), 3u); }},
        {{"--script", k_script},
         [](const app::Options& o) {
             EXPECT_EQ(o.script, k_script);
             EXPECT_TRUE(o.headless) << "a script always runs headless";
         }},
        {{"--fps", "50"}, [](const app::Options& o) { EXPECT_EQ(o.fps, 50); }},
        {{"--fps", "1"}, [](const app::Options& o) { EXPECT_EQ(o.fps, 1); }},
        {{"--seed", "18446744073709551615"}, [](const app::Options& o) { EXPECT_EQ(o.seed, 18446744073709551615u); }},
        {{"--seed", "0"}, [](const app::Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--scene", "MainMenu"}, [](const app::Options& o) { EXPECT_EQ(o.scene, "MainMenu"); }},
        {{"--offline"}, [](const app::Options& o) { EXPECT_TRUE(o.offline); }},
        {{"--ads", k_existing_file}, [](const app::Options& o) { EXPECT_EQ(o.ads, k_existing_file); }},
        {{"--window", "540x960"},
         [](const app::Options& o) {
             EXPECT_EQ(o.window_width, 540);
             EXPECT_EQ(o.window_height, 960);
         }},
        {{"--fullscreen", "--mute"},
         [](const app::Options& o) {
             EXPECT_TRUE(o.fullscreen);
             EXPECT_TRUE(o.mute);
         }},
        {{"--uncapped", "--frame-stats"},
         [](const app::Options& o) {
             EXPECT_TRUE(o.uncapped);
             EXPECT_TRUE(o.frame_stats);
         }},
        {{"--mute"},
         [](const app::Options& o) {
             EXPECT_FALSE(o.uncapped) << "frames are paced unless asked otherwise";
             EXPECT_FALSE(o.frame_stats);
         }},
        {{"--log-level", "debug"}, [](const app::Options& o) { EXPECT_EQ(o.log_level, "debug"); }},
        {{"--log-level", "off"}, [](const app::Options& o) { EXPECT_EQ(o.log_level, "off"); }},
        {{"--max-frames", "0"}, [](const app::Options& o) { EXPECT_EQ(o.max_frames, 0); }},
        {{"--max-frames", "1200"}, [](const app::Options& o) { EXPECT_EQ(o.max_frames, 1200); }},
        {{"--var", "LevelSelect=3", "--var", "isDoneLevel1=true", "--var", "trackCounter=2.5"},
         [](const app::Options& o) {
             const std::vector<std::pair<std::string, std::string>> expected = {
                 {"LevelSelect", "3"}, {"isDoneLevel1", "true"}, {"trackCounter", "2.5"}};
             // Each value is kept as typed, 2.5 as the text "2.5", and in the order given,
             // although parsing has already checked it against the field's type.
             EXPECT_EQ(o.vars, expected);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const app::CommandLine result = parse(c.args);
        // A failed ASSERT leaves the whole test, so the rows after a refused one are not tried.
        ASSERT_FALSE(result.exit) << result.error;
        EXPECT_TRUE(result.error.empty());
        c.check(result.options);
    }
}

TEST(CommandLine, MistakesExitWithStatusTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // part of the error line
    };
    // Rows differ in how much of the message they pin down: some give the option and the
    // complaint, others just the offending word. Numbers out of range are refused rather than
    // clipped or wrapped: --fps 1001, --seed 18446744073709551616 (2^64), --max-frames -1.
    // Repeating --fps is a mistake, whereas --var may be repeated, though one bad field after a
    // good one still refuses the whole line.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"-h"}, "-h"},
        {{"--fps"}, "--fps"},
        {{"--fps", "0"}, "--fps expects"},
        {{"--fps", "-5"}, "--fps expects"},
        {{"--fps", "sixty"}, "'sixty'"},
        {{"--fps", "60.5"}, "'60.5'"},
        {{"--fps", "1001"}, "'1001'"},
        {{"--fps", ""}, "--fps expects"},
        {{"--seed", "-1"}, "--seed expects"},
        {{"--seed", "18446744073709551616"}, "--seed expects"},
        {{"--max-frames", "-1"}, "--max-frames expects"},
        {{"--max-frames", "ten"}, "--max-frames expects"},
        {{"--window", "540"}, "--window expects"},
        {{"--window", "540x"}, "--window expects"},
        {{"--window", "x960"}, "--window expects"},
        {{"--window", "0x960"}, "--window expects"},
        {{"--window", "540x960x2"}, "--window expects"},
        {{"--window", "540X960"}, "--window expects"},
        {{"--log-level", "loud"}, "--log-level expects"},
        {{"--log-level", "INFO"}, "--log-level expects"},
        {{"--script", "/no/such/script.qs"}, "--script: no such file '/no/such/script.qs'"},
        {{"--script", QUILTORA_TESTS_DIR}, "--script: no such file"},
        {{"--ads", "/no/such/ads.json"}, "--ads: no such file '/no/such/ads.json'"},
        {{"--scene", ""}, "--scene expects"},
        {{"--data-dir", ""}, "--data-dir expects"},
        {{"--var", "LevelSelect"}, "--var expects NAME=VALUE, got 'LevelSelect'"},
        {{"--var", "=3"}, "--var expects NAME=VALUE"},
        {{"--var", "NoSuchField=1"}, "NoSuchField"},
        {{"--var", "LevelSelect=three"}, "three"},
        {{"--var", "LevelSelect=2.5"}, "2.5"},
        {{"--var", "isDoneLevel1=maybe"}, "maybe"},
        {{"--var", "trackCounter=inf"}, "inf"},
        {{"--var", "CharacterSelected=2=x"}, "CharacterSelected"},
        {{"--var", "LevelSelect=2", "--var", "Nope=1"}, "Nope"},
        {{"--fps", "30", "--fps", "60"}, "--fps"},
        // A flag takes no value but true or false.
        {{"--mute=maybe"}, "--mute takes no value, or true or false, got 'maybe'"},
        {{"--headless=yes"}, "--headless takes no value, or true or false, got 'yes'"},
        {{"--fullscreen=on"}, "--fullscreen takes no value, or true or false, got 'on'"},
        {{"--mute=TRUE"}, "got 'TRUE'"},
        // What the game can play: girls 1 to 3, stages 1 to 4.
        {{"--var", "CharacterSelected=4"}, "--var CharacterSelected expects a girl from 1 to 3, got '4'"},
        {{"--var", "CharacterSelected=0"}, "--var CharacterSelected expects a girl from 1 to 3, got '0'"},
        {{"--var", "CharacterSelected=-1"}, "a girl from 1 to 3, got '-1'"},
        {{"--var", "LevelSelect=0"}, "--var LevelSelect expects a stage from 1 to 4, got '0'"},
        {{"--var", "LevelSelect=5"}, "--var LevelSelect expects a stage from 1 to 4, got '5'"},
        {{"--var", "LevelSelect=2147483647"}, "a stage from 1 to 4"},
        // A value that holds a control character is still printed on one line.
        {{"--ads", "/no/such\nads.json"}, "--ads: no such file '/no/such\\x0aads.json'"},
        {{"--script", "/no/such\r\tscript.qs"}, "'/no/such\\x0d\\x09script.qs'"},
        {{"--var", "Nope\n=1"}, "Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const app::CommandLine result = parse(c.args);
        EXPECT_TRUE(result.exit);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // The message quotes what the user typed, so a newline in an argument could split it; rows
        // at the end of the table hold such characters, and a newline in a file name has to appear
        // as \x0a.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
        EXPECT_EQ(result.error.rfind("quiltora: ", 0), 0u) << result.error;
        EXPECT_TRUE(result.output.empty());
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    // Help and version use the same exit flag as a mistake, but with status 0 and their text in
    // output instead of error. A caller therefore has to look at exit before it uses the options.
    const app::CommandLine help = parse({"--help"});
    EXPECT_TRUE(help.exit);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_TRUE(help.error.empty());
    for (const char* option :
         {"--data-dir", "--headless", "--script", "--fps", "--seed", "--scene", "--offline", "--ads", "--window",
          "--fullscreen", "--mute", "--uncapped", "--frame-stats", "--log-level", "--max-frames", "--var", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option << " missing from the help";

    const app::CommandLine version = parse({"--version"});
    EXPECT_TRUE(version.exit);
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.output, std::string("quiltora ") + QUILTORA_VERSION + "\n");

    // Help wins over a mistake that comes after it, as the user asked for help.
    EXPECT_EQ(parse({"--help", "--fps", "0"}).exit_status, 0);
}

TEST(CommandLine, CheckingVarsLeavesTheGameStateAlone) {
    // StaticVariables is shared by everything in the process, so the test begins from known
    // values: stage 1, level 2 not done, counter 0. The arguments below ask for 4, true and 7,
    // each different from its start value, so a write by the parser would show.
    StaticVariables::resetForNewRun();
    const app::CommandLine c = parse({"--var", "LevelSelect=4", "--var", "isDoneLevel2=1", "--var", "trackCounter=7"});
    ASSERT_FALSE(c.exit) << c.error;
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
    EXPECT_FALSE(StaticVariables::isDoneLevel2);
    EXPECT_EQ(StaticVariables::trackCounter, 0.0f);
    // Nor does a rejected one.
    EXPECT_TRUE(parse({"--var", "LevelSelect=x"}).exit);
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
}

using Vars = std::vector<std::pair<std::string, std::string>>;

TEST(CommandLine, AScriptsStartArgumentsApplyAndTheCommandLineWins) {
    struct Case {
        std::vector<std::string> start;  // after "#!"
        std::vector<std::string> args;   // the real command line
        std::function<void(const app::Options&)> check;
    };
    // This start line sets a scene, two fields and a frame rate, so a row that overrides one of
    // them can also show that others remain.
    const std::vector<std::string> cutting = {"--scene", "CuttingScene",  "--var", "CharacterSelected=2",
                                              "--var",   "LevelSelect=2", "--fps", "30"};
    const std::vector<Case> cases = {
        {cutting,
         {},
         [](const app::Options& o) {
             EXPECT_EQ(o.scene, "CuttingScene");
             // The inner parentheses are needed: the preprocessor does not treat braces as
             // grouping and would split the list at its commas into extra macro arguments.
             EXPECT_EQ(o.vars, (Vars{{"CharacterSelected", "2"}, {"LevelSelect", "2"}}));
             EXPECT_EQ(o.fps, 30);
         }},
        {cutting,
         {"--scene", "PreparationScene", "--fps", "50"},
         [](const app::Options& o) {
             EXPECT_EQ(o.scene, "PreparationScene");
             // Giving --fps twice on one command line is an error, but once in each place is an
             // override: 50 replaces the script's 30.
             EXPECT_EQ(o.fps, 50);
             EXPECT_EQ(o.vars.size(), 2u) << "the script's fields still apply";
         }},
        {cutting,
         {"--var", "CharacterSelected=3"},
         [](const app::Options& o) {
             // Applied in this order, so the command line's value is the one the field keeps.
             EXPECT_EQ(o.vars, (Vars{{"CharacterSelected", "2"}, {"LevelSelect", "2"}, {"CharacterSelected", "3"}}));
             EXPECT_EQ(o.scene, "CuttingScene");
         }},
        {{"--mute", "--offline", "--seed", "7"},
         {"--mute=false"},
         [](const app::Options& o) {
             // The =false form lets a command line turn off a flag that the script set; the
             // script's other two settings stay.
             EXPECT_FALSE(o.mute);
             EXPECT_TRUE(o.offline);
             EXPECT_EQ(o.seed, 7u);
         }},
        {{"--log-level", "debug"},
         {"--log-level", "warn", "--max-frames", "5"},
         [](const app::Options& o) {
             EXPECT_EQ(o.log_level, "warn");
             EXPECT_EQ(o.max_frames, 5);
         }},
        {{"--window", "540x960"},
         {"--script", k_script},
         [](const app::Options& o) {
             EXPECT_EQ(o.window_width, 540);
             EXPECT_FALSE(o.headless) << "the script's own --window asks for the real window";
         }},
        {{},
         {"--script", k_script, "--scene", "MainMenu"},
         [](const app::Options& o) {
             EXPECT_EQ(o.scene, "MainMenu");
             EXPECT_TRUE(o.headless);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("#! " + joined(c.start) + " / " + joined(c.args));
        // The command line goes first here although the table lists the start words first. Both
        // are string vectors, so a swap would compile and test the opposite precedence.
        const app::CommandLine result = parse_with_start(c.args, c.start);
        ASSERT_FALSE(result.exit) << result.error;
        c.check(result.options);
    }
}

// A relative --ads on a script's "#!" line names the file beside the script, wherever the game is
// started from; an absolute one is taken as it is.
TEST(CommandLine, AScriptsRelativeAdSettingsAreBesideTheScript) {
    const std::string app_tests = std::string(QUILTORA_TESTS_DIR) + "/app";
    // The command line holds nothing but the program name, so the ad settings can come from the
    // start line alone.
    const char* const argv[] = {"quiltora"};
    // The relative path is tried as a separate word and after an equals sign, because both
    // spellings have to be rebased on the script's folder. The absolute path names the same file,
    // so one expected value serves all three.
    for (const std::vector<std::string>& start : {std::vector<std::string>{"--ads", "assets/scenes/build.json"},
                                                  std::vector<std::string>{"--ads=assets/scenes/build.json"},
                                                  std::vector<std::string>{"--ads", k_existing_file}}) {
        SCOPED_TRACE(joined(start));
        // The script's full path matters here, not just its name: its folder, app_tests, is what a
        // relative --ads is joined to.
        const app::CommandLine r = app::parse_command_line(1, argv, app::ScriptStart{app_tests + "/s.qs", start});
        ASSERT_FALSE(r.exit) << r.error;
        EXPECT_EQ(r.options.ads, std::filesystem::path(k_existing_file).lexically_normal());
    }
}

TEST(CommandLine, ABadStartLineIsAScriptErrorAtLineOne) {
    struct Case {
        std::vector<std::string> start;
        std::string message;  // part of the error line
    };
    // Besides the ordinary mistakes, three options are refused for their place: --script, --help
    // and --version are good on a real command line. --scene twice counts as a mistake because
    // both are on the same start line.
    const std::vector<Case> cases = {
        {{"--fps", "zero"}, "--fps expects a whole number"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--scene"}, "--scene"},
        {{"--scene", "A", "--scene", "B"}, "--scene"},
        {{"--var", "NoSuchField=1"}, "NoSuchField"},
        {{"--var", "LevelSelect=two"}, "two"},
        {{"--script", k_script}, "a script cannot name another script"},
        {{"--help"}, "--help and --version do not belong here"},
        {{"--version"}, "--help and --version do not belong here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.start));
        // A good command line does not make up for the script's mistake, even where it would win.
        const app::CommandLine result = parse_with_start({"--script", k_script, "--fps", "20"}, c.start);
        EXPECT_TRUE(result.exit);
        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.error.rfind("s.qs:1: '#!' line: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

TEST(CommandLine, TheRealCommandLineIsCheckedAndAnsweredFirst) {
    // The start line is broken on purpose: help has to be answered first, so --fps zero must not
    // turn status 0 into 2.
    const app::CommandLine help = parse_with_start({"--help"}, {"--fps", "zero"});
    EXPECT_TRUE(help.exit);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_FALSE(help.output.empty());

    const app::CommandLine bad = parse_with_start({"--fps", "0"}, {"--scene", "CuttingScene"});
    EXPECT_EQ(bad.exit_status, 2);
    EXPECT_EQ(bad.error.rfind("quiltora: --fps expects", 0), 0u) << bad.error;
}

}  // namespace

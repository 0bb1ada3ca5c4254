// The script parser (every command, every kind of bad line) and the driver on a small test scene
// (tests/app/assets/scenes/Driver.json) with a Tally controller that records what reaches it.

#include "app/script.hpp"
#include "app/script_driver.hpp"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/StaticVariables.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/registry.hpp"
#include "support/game_world.hpp"

namespace {

using app::Op;

// --- parser ----------------------------------------------------------------------------------

app::Command parse_one(const std::string& line) {
    const app::ScriptParse p = app::parse_script(line, "t.qs");
    // Non-fatal on purpose: gtest's ASSERT macros return without a value, so they cannot be used
    // in a function that returns a Command.
    EXPECT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.script.commands.size(), 1u) << line;
    // After a failed parse there is no first command to take, so an empty one goes back and the
    // caller's checks fail normally instead of reading past an empty vector.
    return p.script.commands.empty() ? app::Command{} : p.script.commands.front();
}

// Each row pairs a line with a check of just the fields its command fills. Commands share one
// struct, so the same field serves several of them: count holds frames, drag steps, a pref value
// or a sound number, and text holds a scene, a value or a phrase.
TEST(ScriptParser, ParsesEveryCommand) {
    // The check is a function, not a set of expected values, because the fields that matter differ
    // from command to command.
    struct Case {
        std::string line;
        std::function<void(const app::Command&)> check;
    };
    const std::vector<Case> cases = {
        {"wait 1.5",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Wait);
             EXPECT_DOUBLE_EQ(c.number, 1.5);
         }},
        {"wait 0",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Wait);
             EXPECT_DOUBLE_EQ(c.number, 0.0);
         }},
        {"frames 12",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Frames);
             EXPECT_EQ(c.count, 12);
         }},
        {"tap PlayButton",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Tap);
             EXPECT_EQ(c.target.name, "PlayButton");
             // A target is either a name or a point, and is_point() tells which. A comma makes the
             // parser read a point: "-12.5,40" gives x -12.5 and y 40, while "PlayButton" stays a
             // name.
             EXPECT_FALSE(c.target.is_point());
         }},
        {"tap -12.5,40",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Tap);
             EXPECT_TRUE(c.target.is_point());
             EXPECT_FLOAT_EQ(c.target.point.x, -12.5f);
             EXPECT_FLOAT_EQ(c.target.point.y, 40.0f);
         }},
        {"press Basket/#0",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Press);
             // The path is kept as written. Whether the object exists is settled only when the
             // driver runs the command, so a wrong index such as "Basket/#5" parses and fails
             // later.
             EXPECT_EQ(c.target.name, "Basket/#0");
         }},
        {"release", [](const app::Command& c) { EXPECT_EQ(c.op, Op::Release); }},
        {"drag Piece 10,20",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Drag);
             EXPECT_EQ(c.target.name, "Piece");
             EXPECT_TRUE(c.to.is_point());
             EXPECT_FLOAT_EQ(c.to.point.y, 20.0f);
             // With no third argument the step count falls back to the default, so the driver need
             // not tell a missing count from a given one.
             EXPECT_EQ(c.count, app::k_default_drag_steps);
         }},
        {"drag 0,0 Table 5",
         [](const app::Command& c) {
             EXPECT_TRUE(c.target.is_point());
             EXPECT_EQ(c.to.name, "Table");
             EXPECT_EQ(c.count, 5);
         }},
        {"key back",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Key);
             // Key names are case-sensitive: "back" and "K" are known, while the bad-line table
             // below has "Back" and "k" refused.
             EXPECT_EQ(c.key, engine::Key::Back);
         }},
        {"key escape", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::Escape); }},
        {"load CuttingScene",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Load);
             EXPECT_EQ(c.text, "CuttingScene");
         }},
        {"key K", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::K); }},
        {"key S", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::S); }},
        {"key space", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::Space); }},
        {"key left", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::Left); }},
        {"key right", [](const app::Command& c) { EXPECT_EQ(c.key, engine::Key::Right); }},
        {"tilt -0.3",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Tilt);
             EXPECT_DOUBLE_EQ(c.number, -0.3);
         }},
        {"axis 1",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Axis);
             EXPECT_DOUBLE_EQ(c.number, 1.0);
         }},
        {"background", [](const app::Command& c) { EXPECT_EQ(c.op, Op::Background); }},
        {"foreground", [](const app::Command& c) { EXPECT_EQ(c.op, Op::Foreground); }},
        {"ad-close", [](const app::Command& c) { EXPECT_EQ(c.op, Op::AdClose); }},
        {"set var LevelSelect 3",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::SetVar);
             EXPECT_EQ(c.name, "LevelSelect");
             // The value stays text even for an int field. The parser checks that it fits the
             // field's type, which is why "two" is refused for LevelSelect, but it does not store
             // a converted number.
             EXPECT_EQ(c.text, "3");
         }},
        {"set pref TotalCoins -40",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::SetPref);
             EXPECT_EQ(c.name, "TotalCoins");
             // Pref values are whole numbers and may be negative, unlike frame counts, which share
             // this field but are refused below zero.
             EXPECT_EQ(c.count, -40);
         }},
        {"screenshot shots/menu.png",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::Screenshot);
             EXPECT_EQ(c.name, "shots/menu.png");
         }},
        {"dump", [](const app::Command& c) { EXPECT_EQ(c.op, Op::Dump); }},
        {"expect scene MainMenu",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectScene);
             EXPECT_EQ(c.name, "MainMenu");
         }},
        {"expect pref TotalCoins 120",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectPref);
             EXPECT_EQ(c.count, 120);
         }},
        {"expect var isDoneLevel1 true",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectVar);
             EXPECT_EQ(c.name, "isDoneLevel1");
             EXPECT_EQ(c.text, "true");
         }},
        {"expect active Hidden false",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectActive);
             EXPECT_FALSE(c.flag);
         }},
        {"expect shown Bar",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectShown);
             // Leaving out the last word means true. Only "shown" has this short form; "active"
             // and "interactable" must be given true or false.
             EXPECT_TRUE(c.flag);
         }},
        {"expect shown Bar false", [](const app::Command& c) { EXPECT_FALSE(c.flag); }},
        {"expect text Label Well  done, girl!",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectText);
             EXPECT_EQ(c.name, "Label");
             // Everything after the object's name is the text, so the two spaces between "Well"
             // and "done," must survive. A parser that split the line into words and joined them
             // again would lose one.
             EXPECT_EQ(c.text, "Well  done, girl!");
         }},
        {"expect text Label",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectText);
             // A missing text is valid and means the label must be empty, but a missing object
             // name is an error.
             EXPECT_EQ(c.text, "");
         }},
        {"expect tag Bar Meter",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectTag);
             EXPECT_EQ(c.text, "Meter");
         }},
        {"expect sprite Cloth Stage-2/1-3",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectSprite);
             EXPECT_EQ(c.text, "Stage-2/1-3");
         }},
        {"expect pos Piece 10 -20.5",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectPos);
             EXPECT_FLOAT_EQ(c.xy.x, 10.0f);
             EXPECT_FLOAT_EQ(c.xy.y, -20.5f);
         }},
        {"expect angle Dial 270",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectAngle);
             EXPECT_DOUBLE_EQ(c.number, 270.0);
         }},
        {"expect scale Bar 2 0.5",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectScale);
             EXPECT_FLOAT_EQ(c.xy.y, 0.5f);
         }},
        {"expect fill Bar 0.25",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectFill);
             EXPECT_DOUBLE_EQ(c.number, 0.25);
         }},
        {"expect interactable Locked false",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectInteractable);
             EXPECT_FALSE(c.flag);
         }},
        {"expect timescale 0",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectTimescale);
             EXPECT_DOUBLE_EQ(c.number, 0.0);
         }},
        {"expect event Complete Level 1",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectEvent);
             EXPECT_EQ(c.name, "Complete");
             // Only the first word is the parameter; the rest of the line, spaces included, is its
             // value. "Complete Level 1" therefore splits into "Complete" and "Level 1".
             EXPECT_EQ(c.text, "Level 1");
         }},
        {"expect sound 3",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectSound);
             EXPECT_EQ(c.count, 3);
         }},
        {"expect log scene 'MainMenu' loaded",
         [](const app::Command& c) {
             EXPECT_EQ(c.op, Op::ExpectLog);
             // A log phrase has no name in front, so the whole rest of the line is kept, with its
             // quotes.
             EXPECT_EQ(c.text, "scene 'MainMenu' loaded");
         }},
        // Comments and spacing.
        {"  tap\tPlayButton   # the big one", [](const app::Command& c) { EXPECT_EQ(c.target.name, "PlayButton"); }},
        {"expect text Label Hi # not part of the text", [](const app::Command& c) { EXPECT_EQ(c.text, "Hi"); }},
        {"tap Basket/#1\r", [](const app::Command& c) { EXPECT_EQ(c.target.name, "Basket/#1"); }},
    };
    // The last rows fix how a line is cleaned. A '#' after white space starts a comment and the
    // blanks before it go too, so "Hi # not part of the text" leaves "Hi". A '#' inside a word, as
    // in "Basket/#1", belongs to the name. Tabs separate words, and a carriage return at the end
    // is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.check(parse_one(c.line));
    }
}

TEST(ScriptParser, KeepsLineNumbersAndSkipsCommentsAndBlankLines) {
    // The text starts with a UTF-8 byte order mark, which must not hide the '#' behind it;
    // otherwise the heading would be taken for an unknown command.
    const app::ScriptParse p =
        app::parse_script("\xEF\xBB\xBF# heading\n\nwait 1\n   \n  # note\nframes 2 # two\n\ndump", "x.qs");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.script.commands.size(), 3u);
    EXPECT_EQ(p.script.file, "x.qs");
    EXPECT_EQ(p.script.commands[0].line, 3);
    EXPECT_EQ(p.script.commands[1].line, 6);
    EXPECT_EQ(p.script.commands[2].line, 8);
    // A script without commands is valid, not an error.
    EXPECT_TRUE(app::parse_script("", "empty.qs").ok());
    EXPECT_TRUE(app::parse_script("# only a comment\n", "c.qs").script.commands.empty());
}

TEST(ScriptParser, TheFirstLineMayGiveStartArguments) {
    struct Case {
        std::string text;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"#! --scene CuttingScene --var CharacterSelected=1\nframes 1",
         {"--scene", "CuttingScene", "--var", "CharacterSelected=1"}},
        {"\xEF\xBB\xBF#!\t--fps  30 \r\nframes 1", {"--fps", "30"}},
        {"#! --mute # the rest is a comment\nframes 1", {"--mute"}},
        {"#!\nframes 1", {}},
        {"# args: --scene CuttingScene\nframes 1", {}},
        {" #! --scene CuttingScene\nframes 1", {}},  // not at the start of the line: a comment
        {"\nframes 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const app::ScriptParse p = app::parse_script(c.text, "s.qs");
        ASSERT_TRUE(p.ok()) << p.error;
        // The file name is filled in even when the script gives no start arguments.
        EXPECT_EQ(p.start.file, "s.qs");
        EXPECT_EQ(p.start.args, c.args);
        ASSERT_EQ(p.script.commands.size(), 1u) << "the start line is no command";
        // In each row the command stands on the second line, so this shows that the start line, or
        // whatever replaces it, is still counted.
        EXPECT_EQ(p.script.commands[0].line, 2);
    }
    // Line 1 is read even when a later line is wrong, so that its mistakes are reported first.
    const app::ScriptParse bad = app::parse_script("#! --scene X\nfly away", "s.qs");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.start.args, (std::vector<std::string>{"--scene", "X"}));
}

// The table covers wrong argument counts, bad values and unknown words for the commands. Names of
// game-state fields and the types of their values are checked here too, before anything runs,
// while names of scene objects are checked only for their form.
TEST(ScriptParser, RejectsBadLinesWithFileAndLine) {
    struct Case {
        std::string line;
        std::string message;  // how the error goes on after "bad.qs:3: "
    };
    // Numbers must be plain, finite decimals, so "nan", "inf" and "0x10" are bad numbers. "1e300"
    // and "-1" do read as numbers but are out of range for a wait, hence the different message,
    // "bad seconds".
    const std::vector<Case> cases = {
        {"xyz", "unknown command 'xyz'"},
        {"Tap PlayButton", "unknown command 'Tap'"},
        {"wait", "'wait' expects SECONDS"},
        {"wait 1 2", "'wait' expects SECONDS"},
        {"wait soon", "bad number 'soon'"},
        {"wait -1", "bad seconds '-1'"},
        {"wait nan", "bad number 'nan'"},
        {"wait inf", "bad number 'inf'"},
        {"wait 1e300", "bad seconds"},
        {"wait 0x10", "bad number '0x10'"},
        {"frames -1", "bad frame count '-1'"},
        {"frames 1.5", "bad frame count '1.5'"},
        {"frames 99999999999999999999", "bad frame count"},
        {"tap", "'tap' expects NAME or X,Y"},
        {"tap A B", "'tap' expects NAME or X,Y"},
        {"tap 1,", "bad point '1,'"},
        {"tap ,2", "bad point ',2'"},
        {"tap 1,2,3", "bad point '1,2,3'"},
        {"tap a,b", "bad point 'a,b'"},
        {"tap Basket/", "bad object name 'Basket/'"},
        {"tap /Basket", "bad object name '/Basket'"},
        {"tap A//B", "bad object name 'A//B'"},
        {"press", "'press' expects NAME or X,Y"},
        {"release now", "'release' expects nothing"},
        {"drag Piece", "'drag' expects FROM TO [STEPS]"},
        {"drag A B 0", "bad steps '0'"},
        {"drag A B -3", "bad steps '-3'"},
        {"drag A B many", "bad steps 'many'"},
        {"drag A B 3 4", "'drag' expects FROM TO [STEPS]"},
        {"key", "'key' expects"},
        {"key enter", "unknown key 'enter'"},
        {"key k", "unknown key 'k'"},
        {"key Back", "unknown key 'Back'"},
        {"tilt", "'tilt' expects"},
        {"tilt up", "bad number 'up'"},
        {"axis 1.5", "bad axis '1.5'"},
        {"axis -2", "bad axis '-2'"},
        {"background now", "'background' expects nothing"},
        {"ad-close 1", "'ad-close' expects nothing"},
        {"dump all", "'dump' expects nothing"},
        {"screenshot", "'screenshot' expects FILE"},
        {"screenshot a b", "'screenshot' expects FILE"},
        {"set", "'set' expects var NAME VALUE or pref KEY VALUE"},
        {"set flag X 1", "unknown setting 'flag'"},
        {"set var LevelSelect", "'set var' expects NAME VALUE"},
        {"set var NoSuchField 1", "unknown game-state field 'NoSuchField'"},
        {"set var LevelSelect two", "invalid value 'two' for int field 'LevelSelect'"},
        {"set var isDoneLevel1 yes", "invalid value 'yes' for bool field 'isDoneLevel1'"},
        {"set pref TotalCoins", "'set pref' expects KEY VALUE"},
        {"set pref TotalCoins 1.5", "bad pref value '1.5'"},
        {"set pref TotalCoins 3000000000", "bad pref value '3000000000'"},
        {"expect", "'expect' expects what to check"},
        {"expect colour Bar red", "unknown check 'colour'"},
        {"expect scene", "'expect scene' expects NAME"},
        {"expect scene A B", "'expect scene' expects NAME"},
        {"expect pref TotalCoins many", "bad pref value 'many'"},
        {"expect var Nope 1", "unknown game-state field 'Nope'"},
        {"expect var LevelSelect 2.5", "invalid value '2.5' for int field 'LevelSelect'"},
        {"expect active Hidden", "'expect active' expects NAME true|false"},
        {"expect active Hidden yes", "expected true or false, got 'yes'"},
        {"expect active Hidden True", "expected true or false, got 'True'"},
        {"expect shown", "'expect shown' expects NAME [true|false]"},
        {"expect shown Bar 1", "expected true or false, got '1'"},
        {"expect interactable Locked", "'expect interactable' expects NAME true|false"},
        {"expect text", "'expect text' expects NAME TEXT"},
        {"expect tag Bar", "'expect tag' expects NAME TAG"},
        {"expect tag Bar A B", "'expect tag' expects NAME TAG"},
        {"expect sprite Bar", "'expect sprite' expects NAME PATH"},
        {"expect pos Piece 1", "'expect pos' expects NAME X Y"},
        {"expect pos Piece 1 y", "bad number 'y'"},
        {"expect scale Bar 1 2 3", "'expect scale' expects NAME X Y"},
        {"expect angle Dial", "'expect angle' expects NAME DEGREES"},
        {"expect angle Dial east", "bad number 'east'"},
        {"expect fill Bar full", "bad number 'full'"},
        {"expect timescale", "'expect timescale' expects VALUE"},
        {"expect event Complete", "'expect event' expects PARAM VALUE"},
        {"expect sound", "'expect sound' expects N"},
        {"expect sound -1", "bad sound number '-1'"},
        {"expect sound two", "bad sound number 'two'"},
        {"expect log", "'expect log' expects TEXT"},
        {"expect log    # only a comment", "'expect log' expects TEXT"},
        {"#! --scene CuttingScene", "a '#!' line of start arguments must be the first line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const app::ScriptParse p = app::parse_script("wait 1\n# fine so far\n" + c.line + "\nframes 1\n", "bad.qs");
        EXPECT_FALSE(p.ok());
        // rfind with position 0 matches only at the start of the string, so this is a "starts
        // with" test. That lets a row give just the beginning of a long message, such as "'key'
        // expects".
        EXPECT_EQ(p.error.rfind("bad.qs:3: " + c.message, 0), 0u) << p.error;
        EXPECT_TRUE(p.script.commands.empty()) << "nothing of a bad script may run";
    }
}

TEST(ScriptParser, CheckingVarsLeavesTheGameStateAlone) {
    // The fields are static and keep what earlier tests in the same process left in them, so the
    // test must first bring them to known values.
    StaticVariables::resetForNewRun();
    ASSERT_TRUE(
        app::parse_script("set var LevelSelect 4\nexpect var isDoneLevel3 true\nset var trackCounter 9", "v.qs").ok());
    // The script names 4, true and 9, all different from the values after a reset. A parser that
    // tried a value by writing it into the field would show up here.
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
    EXPECT_FALSE(StaticVariables::isDoneLevel3);
    EXPECT_EQ(StaticVariables::trackCounter, 0.0f);
}

TEST(ScriptParser, SurvivesArbitraryBytes) {
    // Not a fuzzer, but the inputs that usually break line parsers: NULs, lone '#', huge numbers,
    // control bytes, invalid UTF-8, no final newline. Each must parse or fail with FILE:LINE.
    const std::vector<std::string> inputs = {
        std::string("tap \0A", 6),
        "#",
        "# ",
        " #x",
        "tap #",
        "drag , ,",
        ",",
        "expect",
        "expect text",
        "wait 1e-400",
        "wait 123456789012345678901234567890",
        "frames 9223372036854775808",
        "tap \xff\xfe,\x80",
        "\x01\x02\x03",
        "expect text A \xc3",
        std::string(10000, 'a'),
        "set var",
        "set pref",
        "drag 1,1 2,2 1000001",
        "tap 1e7,0",
        "\n\n\n\r\r\r",
        "expect angle A 1e308",
    };
    // The first input is built with an explicit length of 6, since a string made from the bare
    // literal would end at the NUL and the parser would never see it or the 'A' behind it.
    for (const std::string& input : inputs) {
        const app::ScriptParse p = app::parse_script(input, "f.qs");
        // Either outcome is accepted, so the table need not say which inputs are valid. What is
        // checked is that the parser returns, and that an error names the file.
        if (!p.ok()) {
            EXPECT_EQ(p.error.rfind("f.qs:", 0), 0u) << p.error;
        }
    }
}

// --- driver ----------------------------------------------------------------------------------

// Records what reaches it from the Driver scene, and sends sounds, events and log lines that the
// checks look for.
class Tally : public engine::Behaviour {
public:
    // Callbacks in the order they came, each with the object's name or, for a click, the frame.
    // Comparing the whole list catches extra and misordered calls as well as missing ones.
    std::vector<std::string> calls;
    std::vector<std::int64_t> key_frames;  // frames in which a key went down
    // This and the two values below are overwritten in every update, so after a script they show
    // what the last frame saw.
    bool space_held_last_update = false;
    float last_tilt = 0.0f;
    float last_axis = 0.0f;
    // Drag calls are counted here and kept out of the list, so that the list stays the same length
    // whatever number of steps a drag has.
    int drags = 0;

    void update() override {
        const engine::Input& in = world().input();
        // key_down is true only in the frame in which the key goes down, while key_held stays true
        // until it is released. Recording both lets a test tell one long press from several short
        // ones.
        if (in.key_down(engine::Key::Space)) key_frames.push_back(world().time().frame);
        space_held_last_update = in.key_held(engine::Key::Space);
        last_tilt = in.acceleration().x;
        last_axis = in.horizontal_axis();
    }
    // The engine uses one callback for both directions, and the flag tells them apart.
    void on_application_pause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

    // One click leaves a trace for each kind of check: two sounds, so that a check must search and
    // not just look at the latest; one analytics entry, whose "Tapped=Play Now" is what "expect
    // event Tapped Play Now" looks for; and a log line.
    void Click() {
        calls.push_back("Click@" + std::to_string(world().time().frame));
        world().recorder().record("sound", "3");
        world().recorder().record("sound", "5");
        world().recorder().record("analytics", "Tapped=Play Now");
        spdlog::info("Tally heard a click");
    }
    void Down(engine::GameObject* o) { calls.push_back("Down:" + o->name()); }
    void Up(engine::GameObject* o) { calls.push_back("Up:" + o->name()); }
    void BeginDrag(engine::GameObject* o) { calls.push_back("BeginDrag:" + o->name()); }
    void Drag(engine::GameObject* o) {
        ++drags;
        // Follow the finger with the pivot, as the workshop tools do.
        const engine::Vec2 s = world().input().pointer_position();
        // The pointer is in screen pixels and the object is placed in world space, so the position
        // has to be converted first. Only x and y are taken over; z is set to 0.
        const engine::Vec3 w = world().screen_to_world({s.x, s.y, 10.0f});
        o->rect().set_world_position({w.x, w.y, 0.0f});
    }
    void EndDrag(engine::GameObject* o) { calls.push_back("EndDrag:" + o->name()); }
    // Asks for a scene that does not exist, from inside a frame, to make the world fail while a
    // script is running.
    void LoadMissing() { world().load_scene("NoSuchScene"); }

    // The handlers are bound by string, so the strings must stay in step with whatever refers to
    // them. update and on_application_pause are not in the list because they override virtual
    // methods of Behaviour.
    static void bind(engine::ClassBinder<Tally>& b) {
        b.method("Click", &Tally::Click);
        b.method("Down", &Tally::Down);
        b.method("Up", &Tally::Up);
        b.method("BeginDrag", &Tally::BeginDrag);
        b.method("Drag", &Tally::Drag);
        b.method("EndDrag", &Tally::EndDrag);
        b.method("LoadMissing", &Tally::LoadMissing);
    }
};

class ScriptDriverTest : public ::testing::Test {
protected:
    // The fixture uses the small test assets instead of the game's own, and registers Tally before
    // SetUp loads the scene that needs it.
    ScriptDriverTest()
        : game(std::filesystem::path(QUILTORA_TESTS_DIR) / "app" / "assets",
               [](engine::Registry& r) { r.add<Tally>("Tally"); }) {}

    // A fatal failure here makes gtest skip the test body, so the tests can use tally without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(game.load("Driver")) << game.world().error().value_or("");
        tally = game.world().find_any("Manager")->get_component<Tally>();
        ASSERT_NE(tally, nullptr);
    }
    // The cast is there so that this helper can be const although it goes through the fixture's
    // non-const world(). It only reads the frame counter.
    std::int64_t frame() const { return const_cast<GameWorld&>(game).world().time().frame; }

    GameWorld game;
    // Not owned: it points at the component on the Manager object, so it is good only while the
    // Driver scene stays loaded. gtest makes a new fixture for each test, so SetUp looks it up
    // afresh.
    Tally* tally = nullptr;
};

TEST_F(ScriptDriverTest, WaitAndFramesRunWholeFramesAtTheHeadlessRate) {
    struct Case {
        std::string line;
        std::int64_t frames;
    };
    // 60 fps: wait S is round(S * 60) frames.
    const std::vector<Case> cases = {{"frames 7", 7},   {"frames 0", 0},   {"wait 0.5", 30}, {"wait 0.01", 1},
                                     {"wait 0.005", 0}, {"wait 4.5", 270}, {"wait 0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Rows share one world and its counter keeps rising, so each row measures a difference. By
        // the rule above, "wait 0.01" is 0.6 of a frame and rounds up to 1, while "wait 0.005" is
        // 0.3 and rounds down to 0.
        const std::int64_t before = frame();
        const app::ScriptResult r = game.driver().run_line(c.line);
        EXPECT_EQ(r.status, 0) << r.message;
        EXPECT_EQ(frame() - before, c.frames);
    }
}

TEST_F(ScriptDriverTest, TapByNameOrPointClicksInTwoFrames) {
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("tap PlayButton").status, 0);
    // One frame has the finger down and the next has it up. Sending both within one frame would
    // leave the scene no frame in which the button is pressed.
    EXPECT_EQ(frame() - before, 2);
    ASSERT_EQ(tally->calls.size(), 1u);
    // The click comes with the up, in the second frame.
    EXPECT_EQ(tally->calls[0], "Click@" + std::to_string(before + 2));

    // The button is 200 x 100 at (0, -300): its edges are hits, a point beside it is not.
    ASSERT_EQ(game.run("tap 99,-300\ntap 0,-251\ntap 101,-300\ntap 0,-240").status, 0);
    // Half the width is 100 and half the height 50, so 99 across and 49 up are inside, while 101
    // across and 60 up are outside. Two more clicks join the first, which makes 3.
    EXPECT_EQ(tally->calls.size(), 3u);
}

TEST_F(ScriptDriverTest, AnObjectStandsForTheCentreOfItsRect) {
    // Piece has its pivot at the bottom-left corner (-200, 200) and is 80 x 80: its centre is
    // (-160, 240). A tap at the pivot itself would also hit the corner, so press at the centre and
    // check where the pointer went.
    ASSERT_EQ(game.run("press Piece").status, 0);
    const engine::Vec2 at = game.world().input().pointer_position();
    // Canvas positions are measured from the middle of the screen and the pointer from its corner,
    // so 360 and 640 are added: (-160, 240) becomes (200, 880).
    EXPECT_FLOAT_EQ(at.x, -160.0f + 360.0f);
    EXPECT_FLOAT_EQ(at.y, 240.0f + 640.0f);
    ASSERT_EQ(game.run("release").status, 0);
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"Down:Piece", "Up:Piece"}));
}

TEST_F(ScriptDriverTest, PressAndReleaseRunOneFrameEachAndReleaseWhereThePointerIs) {
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("press PlayButton").status, 0);
    EXPECT_EQ(frame() - before, 1);
    // The finger stays down after the script ends. Input state belongs to the world and not to one
    // run, which is why the release can come from a separate script.
    EXPECT_TRUE(game.world().input().pointer_pressed());
    EXPECT_TRUE(tally->calls.empty()) << "no click before the finger lifts";
    ASSERT_EQ(game.run("release").status, 0);
    EXPECT_EQ(frame() - before, 2);
    EXPECT_FALSE(game.world().input().pointer_pressed());
    ASSERT_EQ(tally->calls.size(), 1u) << "the release was on the button, so it clicked";
}

TEST_F(ScriptDriverTest, DragMovesAlongTheLineAndEndsExactlyAtTheTarget) {
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("drag Piece 100,50 10").status, 0);
    EXPECT_EQ(frame() - before, 13) << "down, 10 moves, a resting frame, up";
    // The order matters as much as the content: the drag begins after the down, and the up arrives
    // before the end of the drag. Moves are left out because Tally only counts them.
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"Down:Piece", "BeginDrag:Piece", "Up:Piece", "EndDrag:Piece"}));
    // The first move, 1/10 of the way, already passes the 10 px threshold, so every move drags.
    EXPECT_EQ(tally->drags, 10);
    // The way from (-160, 240) to (100, 50) is about 322 long, so a step is about 32. Since Tally
    // puts the pivot under the finger, the object's final position shows that the last move landed
    // on the target itself and not a rounding short of it.
    EXPECT_EQ(game.run("expect pos Piece 100 50").status, 0);

    // Default steps: 30 moves; object to object.
    const std::int64_t second = frame();
    // The counter runs on from the first drag, so it has to be cleared before the second is
    // counted.
    tally->drags = 0;
    ASSERT_EQ(game.run("drag Piece PlayButton").status, 0);
    EXPECT_EQ(frame() - second, 33);
    // A lower bound, so that the test allows one move to be spent on passing the drag threshold.
    EXPECT_GE(tally->drags, 29);
    // The pivot follows the finger to the button's centre.
    EXPECT_EQ(game.run("expect pos Piece 0 -300").status, 0);
}

TEST_F(ScriptDriverTest, KeyIsDownForOneFrameAndReleasedBeforeTheNext) {
    // Gives the world an ordinary frame first, so that the key press is not mixed up with the
    // scene's very first update.
    ASSERT_EQ(game.run("frames 1").status, 0);
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("key space").status, 0);
    ASSERT_EQ(tally->key_frames.size(), 1u);
    EXPECT_EQ(tally->key_frames[0], before + 1);
    // The release is sent after the frame has run, so the frame's own update still finds the key
    // held. The next frames then see it up, and no second key-down is recorded.
    EXPECT_TRUE(tally->space_held_last_update);
    ASSERT_EQ(game.run("frames 2").status, 0);
    EXPECT_EQ(tally->key_frames.size(), 1u);
    EXPECT_FALSE(tally->space_held_last_update);
}

TEST_F(ScriptDriverTest, TiltAndAxisStayUntilChangedAndRunNoFrame) {
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("tilt 0.4\naxis -1").status, 0);
    // These commands only change the input state. Tally's values follow when the next frame runs
    // its update, which is why the frames come in a script of their own.
    EXPECT_EQ(frame(), before);
    ASSERT_EQ(game.run("frames 3").status, 0);
    EXPECT_FLOAT_EQ(tally->last_tilt, 0.4f);
    EXPECT_FLOAT_EQ(tally->last_axis, -1.0f);
    ASSERT_EQ(game.run("axis 0.25\nframes 1").status, 0);
    EXPECT_FLOAT_EQ(tally->last_axis, 0.25f);
    // Tilt and axis are stored separately, so a new axis value must leave the earlier tilt in
    // place.
    EXPECT_FLOAT_EQ(tally->last_tilt, 0.4f);
}

TEST_F(ScriptDriverTest, BackgroundAndForegroundRunOneFrameEachAndReachTheBehaviours) {
    const std::int64_t before = frame();
    ASSERT_EQ(game.run("background").status, 0);
    EXPECT_EQ(frame() - before, 1);
    // Exactly one call, so the frame that "background" runs does not report the pause twice.
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"pause"}));
    ASSERT_EQ(game.run("foreground").status, 0);
    EXPECT_EQ(frame() - before, 2);
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(ScriptDriverTest, ChecksThatHold) {
    // Near misses show the tolerance: -200.009 passes for -200, and 0.005 for a trackCounter of 0.
    // Angles are compared around the circle, so a dial at 359.996 matches 0 and 360 alike. A bool
    // field may be written as true or false, or as 1 or 0. An unset pref reads as 0.
    const std::string script = R"(# every check, each true on the Driver scene
expect scene Driver
expect active PlayButton true
expect active Hidden false
expect active Hidden/Inner false
expect active Inner false
expect shown PlayButton
expect shown PlayButton true
expect shown Bar false
expect shown Hidden false
expect shown Basket false
expect text PlayButton Play  Now
expect text Inner inside
expect tag Bar Meter
expect tag PlayButton Untagged
expect sprite Piece UI/piece
expect pos Piece -200 200
expect pos Piece -200.009 200.009
expect pos Basket/#1 100 0
expect scale Bar 2 0.5
expect angle Dial 0
expect angle Dial 360
expect angle Dial 359.99
expect angle PlayButton 0.005
expect fill Bar 0.25
expect interactable PlayButton true
expect interactable Locked false
expect timescale 1
expect var LevelSelect 1
expect var isDoneLevel1 false
expect var isDoneLevel1 0
expect var trackCounter 0.005
expect pref TotalCoins 0
set var LevelSelect 3
set var trackCounter 2.5
set var SewingDone true
expect var LevelSelect 3
expect var trackCounter 2.5
expect var SewingDone 1
set pref TotalCoins 120
expect pref TotalCoins 120
tap PlayButton
expect sound 3
expect event Tapped Play Now
expect log Tally heard a click
)";
    // The commands run in order in one script, so the checks after each "set" read the new value,
    // and the sound, event and log checks find what the tap before them caused.
    const app::ScriptResult r = game.run(script);
    EXPECT_EQ(r.status, 0) << r.message;
    // Read directly from the game's state, so that "set" and "expect" cannot agree with each other
    // while both miss the real field.
    EXPECT_EQ(StaticVariables::LevelSelect, 3);
    EXPECT_TRUE(StaticVariables::SewingDone);
    EXPECT_EQ(game.prefs().get_int("TotalCoins"), 120);
}

// Status 1 means that a check did not hold, as opposed to 2 for a script that cannot be carried
// out. The message gives the expected and the found value, with a reason in brackets where the
// value alone would puzzle: "Inner" is off only through its parent, "Bar" only because its image
// is disabled.
TEST_F(ScriptDriverTest, AFailedCheckStopsWithStatusOneAndItsLine) {
    struct Case {
        std::string check;
        std::string message;  // after "test:3: "
    };
    // These rows mark the far side of the tolerances: 200.02 no longer passes for 200, nor 0.02
    // for a trackCounter of 0. A dial at 359.996 is 0.024 away from 0.02, which is too far, though
    // it matched 0.
    const std::vector<Case> cases = {
        {"expect scene MainMenu", "expected scene 'MainMenu', got 'Driver'"},
        {"expect active Hidden true", "expected active of 'Hidden' true, got false"},
        {"expect active Inner true", "expected active of 'Inner' true, got false (its own flag is true)"},
        {"expect shown Bar", "expected shown of 'Bar' true, got false (image disabled)"},
        {"expect shown Basket true", "expected shown of 'Basket' true, got false (no image)"},
        {"expect shown PlayButton false", "expected shown of 'PlayButton' false, got true"},
        {"expect text PlayButton Play Now", "expected text of 'PlayButton' 'Play Now', got 'Play  Now'"},
        {"expect text Piece x", "expected text of 'Piece' 'x', got no text component"},
        {"expect tag Bar Lock", "expected tag of 'Bar' 'Lock', got 'Meter'"},
        {"expect sprite Piece UI/other", "expected sprite of 'Piece' 'UI/other', got 'UI/piece'"},
        {"expect sprite Basket UI/x", "expected sprite of 'Basket' 'UI/x', got no image"},
        {"expect pos Piece -200 200.02", "expected pos of 'Piece' (-200, 200.02), got (-200, 200)"},
        {"expect scale Bar 2 1", "expected scale of 'Bar' (2, 1), got (2, 0.5)"},
        {"expect angle Dial 0.02", "expected angle of 'Dial' 0.02, got 359.996"},
        {"expect angle Dial 180", "expected angle of 'Dial' 180, got 359.996"},
        {"expect fill Bar 0.5", "expected fill of 'Bar' 0.5, got 0.25"},
        {"expect interactable Locked true", "expected interactable of 'Locked' true, got false"},
        {"expect interactable Bar true", "expected interactable of 'Bar' true, got no button"},
        {"expect timescale 0", "expected timescale 0, got 1"},
        {"expect var LevelSelect 2", "expected var LevelSelect 2, got 1"},
        {"expect var isDoneLevel1 true", "expected var isDoneLevel1 true, got false"},
        {"expect var trackCounter 0.02", "expected var trackCounter 0.02, got 0"},
        {"expect pref TotalCoins 10", "expected pref 'TotalCoins' 10, got 0 (not set)"},
        {"expect sound 3", "expected sound 3, got none"},
        {"expect event Tapped Play", "expected event Tapped=Play, got none"},
        {"expect log no such line", "expected a log line containing 'no such line', got none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        const std::int64_t before = frame();
        const app::ScriptResult r = game.run("expect scene Driver\n\n" + c.check + "\nframes 5\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.message, "test:3: " + c.message);
        // No row runs a frame or changes the scene, so all of them can share one world without
        // affecting each other.
        EXPECT_EQ(frame(), before) << "nothing after the failed check runs";
    }
}

TEST_F(ScriptDriverTest, EventAndSoundChecksLookOnlySinceTheirLastCheck) {
    // One click sends sounds 3 and 5: checks in a row, with no frame between, see both.
    ASSERT_EQ(
        game.run("tap PlayButton\ntap PlayButton\nexpect sound 5\nexpect sound 3\nexpect event Tapped Play Now").status,
        0);
    EXPECT_EQ(game.run("expect sound 3").status, 0) << "still no frame since the last check";
    // Once a frame has run, only what came after the last check counts.
    const app::ScriptResult sound = game.run("frames 1\nexpect sound 3");
    // The earlier sounds are still recorded but lie before the last sound check, and a frame has
    // run since, so the check starts looking after them.
    EXPECT_EQ(sound.status, 1);
    EXPECT_EQ(sound.message, "test:2: expected sound 3, got none");
    // The event check keeps its own place in the record and behaves in the same way.
    EXPECT_EQ(game.run("frames 1\nexpect event Tapped Play Now").status, 1);
    // A sound check does not use up events, nor the other way round.
    ASSERT_EQ(
        game.run("tap PlayButton\nexpect sound 3\nframes 1\nexpect event Tapped Play Now\nframes 1\nexpect sound 5")
            .status,
        1)
        << "sound 5 was seen by the first sound check";
    // The new tap sends sound 5 again. The event check and the frame after it leave the sound
    // check's place alone, so 5 is still found.
    ASSERT_EQ(game.run("tap PlayButton\nexpect event Tapped Play Now\nframes 1\nexpect sound 5").status, 0);
    // Frames run by the test itself count too.
    ASSERT_EQ(game.run("tap PlayButton").status, 0);
    // Running frames does not by itself discard sounds. They stay visible until a sound check has
    // seen them and a frame follows, so the check after these two frames holds and the one after
    // the next frame fails.
    game.frames(2);
    EXPECT_EQ(game.run("expect sound 3").status, 0);
    game.frames(1);
    EXPECT_EQ(game.run("expect sound 3").status, 1);
    // A failed check lists what was recorded instead.
    const app::ScriptResult wrong = game.run("tap PlayButton\nexpect sound 4");
    EXPECT_EQ(wrong.status, 1);
    // The list holds only the two sounds of this last tap, although many more have been recorded
    // during the test.
    EXPECT_EQ(wrong.message, "test:2: expected sound 4, got [3, 5]");
}

// Status 2 sets these apart from a check that simply fails. A missing object is an error even for
// "expect active Ghost false", so a misspelt name cannot pass as an inactive object.
TEST_F(ScriptDriverTest, MissingOrInactiveObjectsAreScriptErrors) {
    struct Case {
        std::string line;
        std::string message;  // after "test:2: "
    };
    // Input needs an active object, and a parent that is off counts too, as with "Hidden/Inner".
    // The message repeats the name as the script wrote it, path included.
    const std::vector<Case> cases = {
        {"tap Ghost", "no object 'Ghost'"},
        {"tap Hidden", "'Hidden' is not active"},
        {"tap Hidden/Inner", "'Hidden/Inner' is not active"},
        {"press Inner", "'Inner' is not active"},
        {"drag Piece Ghost", "no object 'Ghost'"},
        {"drag Hidden 0,0", "'Hidden' is not active"},
        {"tap Basket/#5", "no object 'Basket/#5'"},
        {"tap Basket/Nothing", "no object 'Basket/Nothing'"},
        {"expect text Ghost hi", "no object 'Ghost'"},
        {"expect active Ghost false", "no object 'Ghost'"},
        {"expect pos Ghost 0 0", "no object 'Ghost'"},
        {"ad-close", "ad-close: no full-screen ad is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::int64_t before = frame();
        const app::ScriptResult r = game.run("expect scene Driver\n" + c.line + "\nframes 3");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.message, "test:2: " + c.message);
        // For "drag Piece Ghost" the start is fine and only the end is missing. Both ends must
        // therefore be looked up before the finger goes down, or the press would be left hanging
        // over Piece.
        EXPECT_EQ(frame(), before) << "no input may be half sent";
    }
    // Inactive objects can still be checked.
    EXPECT_EQ(game.run("expect text Inner inside").status, 0);
}

TEST_F(ScriptDriverTest, ABadScriptRunsNothing) {
    const std::int64_t before = frame();
    const app::ScriptResult r = game.run("frames 10\ntap PlayButton\nfly away\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "test:3: unknown command 'fly'");
    EXPECT_EQ(frame(), before);
    EXPECT_TRUE(tally->calls.empty());
    const app::ScriptResult line = game.driver().run_line("wait x");
    EXPECT_EQ(line.status, 2);
    // A single line has no file, so "<line>" stands in its place and the line number is 1.
    EXPECT_EQ(line.message, "<line>:1: bad number 'x'");
}

TEST_F(ScriptDriverTest, ASceneThatFailsToLoadDuringAFrameStopsTheScript) {
    // The tap itself is sent properly; the load fails in a frame that it runs. The driver has to
    // look at the world's error after running frames, or it would go on through the next 100.
    const app::ScriptResult r = game.run("tap Breaker\nframes 100\nexpect scene Driver");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message.rfind("test:1: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find("NoSuchScene"), std::string::npos) << r.message;
}

TEST_F(ScriptDriverTest, DumpWritesTheWholeStateAsJson) {
    ASSERT_EQ(game.run("set var LevelSelect 2\nset pref TotalCoins 7\nframes 2").status, 0);
    std::ostringstream out;
    // Must come before the dump, which writes to the stream that is set at that moment.
    game.driver().set_output(out);
    ASSERT_EQ(game.run("dump").status, 0);
    // parse throws on malformed input or on text after the document, so this also proves that
    // nothing else was written to the stream.
    const nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["scene"], "Driver");
    EXPECT_EQ(j["build_index"], 0);
    EXPECT_EQ(j["frame"], frame());
    EXPECT_EQ(j["time_scale"], 1.0);
    // Two frames at 60 per second are 2/60, about 0.0333 seconds. The comparison has a margin
    // because that fraction has no exact binary form.
    EXPECT_NEAR(j["game_time"].get<double>(), 2.0 / 60.0, 1e-6);
    EXPECT_EQ(j["vars"]["LevelSelect"], 2);
    EXPECT_EQ(j["vars"]["SewingDone"], false);
    // Comparing with the full list of fields means that a field added later must appear in the
    // dump as well.
    EXPECT_EQ(j["vars"].size(), StaticVariables::all().size());
    EXPECT_EQ(j["prefs"]["TotalCoins"], 7);

    // Fatal, since the lines below index both root objects.
    ASSERT_EQ(j["objects"].size(), 2u);
    const nlohmann::json& canvas = j["objects"][0];
    EXPECT_EQ(canvas["name"], "Canvas");
    const nlohmann::json* hidden = nullptr;
    const nlohmann::json* bar = nullptr;
    // child has to be a reference: its address is kept after the loop and must point into j, not
    // at a copy that is gone by then. Searching by name keeps the test independent of the order of
    // the children.
    for (const auto& child : canvas["children"]) {
        if (child["name"] == "Hidden") hidden = &child;
        if (child["name"] == "Bar") bar = &child;
    }
    // Both pointers are followed below, so a child that was not found must end the test here.
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*hidden)["active"], false);
    // An inactive object is written out with its children, so the dump also shows what is hidden
    // on screen.
    EXPECT_EQ((*hidden)["children"][0]["text"], "inside");
    EXPECT_EQ((*bar)["tag"], "Meter");
    EXPECT_EQ((*bar)["image"]["sprite"], "UI/bar");
    EXPECT_EQ((*bar)["image"]["enabled"], false);
    // 0.25, like the 0.5 in the scale below, is exact in binary, so it can be compared without a
    // margin.
    EXPECT_EQ((*bar)["image"]["fill"], 0.25);
    EXPECT_EQ((*bar)["scale"], nlohmann::json::array({2.0, 0.5}));
    EXPECT_EQ((*bar)["pos"], nlohmann::json::array({0.0, 600.0}));
    EXPECT_EQ(j["objects"][1]["name"], "Manager");
}

TEST_F(ScriptDriverTest, ExpectLogWithoutALogIsAScriptError) {
    // A second driver on the same world, given no log. The fixture's own driver has one, so it
    // could not show this case.
    app::ScriptDriver driver(game.world(), game.backend(), GameWorld::k_fps, nullptr);
    const app::ScriptResult r = driver.run_line("expect log anything");
    // Status 2 and not 1: without a log the check cannot be made at all, which differs from a log
    // that lacks the line.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "<line>:1: 'expect log' has no engine log to read");
}

// --- the real game ---------------------------------------------------------------------------

TEST(GameWorld, StartsAFreshRunOverTheRealAssets) {
    // Set to something other than the starting value, so that the 1 expected below can only come
    // from the fixture's reset.
    StaticVariables::LevelSelect = 4;
    // Declared outside the inner block and filled with a copy of the path, so that it can still be
    // used once the fixture is gone.
    std::filesystem::path data;
    {
        GameWorld game;
        data = game.data_dir();
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_EQ(StaticVariables::LevelSelect, 1) << "the game-state record starts from a new run";
        // Fatal, because front() is called on the list right after it.
        ASSERT_FALSE(game.world().build_list().empty());
        ASSERT_TRUE(game.load(game.world().build_list().front())) << game.world().error().value_or("");
        const app::ScriptResult r = game.run("expect scene " + game.world().build_list().front() + "\nframes 3");
        EXPECT_EQ(r.status, 0) << r.message;
        // Loading runs no frame of its own and the counter starts at 0, so it equals the three
        // frames of the script.
        EXPECT_EQ(game.world().time().frame, 3);
    }
    // The closing brace above has destroyed the fixture, so this looks at what its destructor left
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder goes with the fixture";
}

}  // namespace

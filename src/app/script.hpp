#pragma once
// Scripts of player actions and checks (tests/scripts/*.qs), parsed in full before anything runs.
//
// One command per line; blank lines are ignored; a '#' at the start of a word begins a comment
// (so "Basket/#0", the first child of Basket, is a name, not a comment). Words are separated by
// spaces or tabs. The first line may be "#! ARGUMENTS": the command-line arguments the script
// needs to start (ScriptStart); "#!" at the start of any later line is an error. Commands:
//
//   actions       wait S · frames N · tap T · press T · release · drag FROM TO [STEPS] · key NAME
//                 load SCENE (loads it at the end of one frame, as a button that opens it would)
//                 tilt X · axis X · background · foreground · ad-close · tap-gui TEXT
//   state         set var NAME VALUE · set pref KEY VALUE
//   checks        expect scene|pref|var|active|shown|text|tag|sprite|pos|angle|scale|fill|
//                 interactable|timescale|event|sound|log|gui|gate|ads|url ... (one row each in
//                 script_checks.cpp, which says what words follow)
//   output        screenshot FILE · dump
//
// T, FROM and TO are an object name or path ("Panel/Tick1", "Basket/#0") or a canvas point "x,y"
// (canvas units, (0, 0) at the centre, y up). Every argument is checked here: numbers, true|false,
// key names (back, escape, K, S, space, left, right), points, STEPS > 0, and that `set var` and
// `expect var` name a field of the game-state record with a value it can hold. A bad line makes
// the whole script an error "FILE:LINE: message".
//
// `expect pos NAME X Y` checks the anchored position (canvas units); `expect pos NAME X Y Z` the
// world position (world units of a 3D scene). In the numbers of pos, scale, angle, fill and
// timescale checks, `*` matches anything ("expect pos Player * 12.5 *").
//
// `tap-gui TEXT` taps the middle of the immediate-mode GUI's button (or label) of that text drawn
// in the last frame; `expect gui TEXT` checks that the last frame's GUI pass drew one. TEXT is
// the rest of the line, spaces included.
//
// What went out since the previous check of the same kind: `expect sound N`, `expect event PARAM
// VALUE`, `expect ads REQUEST` (an ad hook's request, "ON_SUCCESS Thread_ShowInterstitial"),
// `expect url TEXT` (an address the game opened that contains TEXT) and `expect gate ANSWER` (the
// parental gate asked a question whose answer is ANSWER in figures, "472", so a script taps
// GateKey4, GateKey7 and GateKey2 without guessing). `expect sound|event|ads|url|gate none`
// checks that nothing of the kind went out.
//
// The parser never throws and accepts any bytes: it is a fuzz target.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.hpp"

namespace app {

struct Script {
    std::string file;  // as it appears in messages
    std::vector<Command> commands;
};

// The start a script asks for on its first line, such as
//   #! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
// `args` are the words after "#!", split at spaces and tabs (no quoting), for the command-line
// parser: the app lays the real command line over them, so an option given there wins.
struct ScriptStart {
    std::string file;               // as it appears in messages ("FILE:1: ...")
    std::vector<std::string> args;  // empty: no "#!" line, or one with nothing after it
};

struct ScriptParse {
    Script script;
    ScriptStart start;  // kept even when a later line is an error, so that line 1 is checked first
    std::string error;  // "FILE:LINE: ..." when the text is not a script; empty when it is
    bool ok() const { return error.empty(); }
};

inline constexpr std::int64_t k_default_drag_steps = 30;

// `file_name` is only used in messages.
ScriptParse parse_script(std::string_view text, std::string_view file_name);
// Reads and parses a file; an unreadable file is an error "FILE: cannot read ...".
ScriptParse load_script(const std::filesystem::path& file);

// True when `value` is a valid text for the game-state field `name` (StaticVariables): bools take
// true/false/1/0, ints a decimal integer, floats a finite number. Leaves every field as it was.
// Used for `set var`, `expect var` and `--var`; on false, `error` (if not null) says why.
bool check_game_var(std::string_view name, std::string_view value, std::string* error);

}  // namespace app

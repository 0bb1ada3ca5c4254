#pragma once
// The checks of a script ("expect WORD ..."), one row each (the table is at the end of
// script_checks.cpp): the check's word, the words that follow it and how each is read, what it
// looks at in the running game, and its judge, which reads the game and says what it saw. The
// parser (script.cpp) reads a check's line from its row; the driver (script_driver.cpp) finds what
// the row says it looks at and asks the judge. A new check is an Op (script_command.hpp),
// one judge and one row.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.hpp"

namespace engine {
class Backend;
class GameObject;
class Gui;
class LogMemory;
class World;
}  // namespace engine

namespace app {

// How one word after "expect WORD" is read into the Command.
enum class Arg : std::uint8_t {
    Name,         // a plain word: a scene, a pref key, an event parameter                   -> name
    Object,       // an object name or path ("Panel/Tick1", "Basket/#0")                     -> name
    VarName,      // a field of the game-state record, checked with the value that follows   -> name
    VarValue,     // a value that field can hold                                              -> text
    Flag,         // true|false; an optional one left out is true                            -> flag
    X,            // a number or "*"                                                          -> xy.x
    Y,            // a number or "*"                                                          -> xy.y
    Z,            // a number or "*"; given, the position is the world position              -> z
    Number,       // a number or "*"                                                          -> number
    PrefValue,    // a whole number a saved integer holds                                    -> count
    SoundNumber,  // a whole number from 0                                                    -> count
    Word,         // one word                                                                 -> text
    Text,         // the rest of the line, spaces included; at least one word                -> text
    TextOrEmpty,  // the rest of the line, spaces included; may be nothing at all ("")       -> text
};

struct ArgSpec {
    Arg arg;
    std::string_view label;  // as the usage names it: "'expect pos' expects NAME X Y [Z]"
    bool optional = false;
};

// What the driver finds for a check before its judge runs.
enum class Looks : std::uint8_t {
    AtGame,     // nothing: the judge reads the world, the GUI pass or the log itself
    AtObject,   // the object the check names, which must exist (active or not)
    AtWentOut,  // what went out on the check's channel since the last check of that kind
};

struct CheckScope {
    engine::World& world;
    engine::Backend& backend;
    const engine::LogMemory* log;                        // null when the run keeps no log
    const engine::GameObject* object = nullptr;          // Looks::AtObject
    const std::vector<std::string>* went_out = nullptr;  // Looks::AtWentOut
};

struct Verdict {
    int status = 0;       // 0 the check held, 1 it failed, 2 it cannot be made (a script error)
    std::string message;  // "expected ..., got ..." or the error, without "FILE:LINE: "
};

struct Check {
    std::string_view word;  // expect WORD
    Op op;
    std::vector<ArgSpec> args;
    Looks looks;
    Verdict (*judge)(const CheckScope&, const Command&);
    std::string_view channel = {};  // Looks::AtWentOut: the recorder's channel, or "url"
    bool none = false;              // "expect WORD none": nothing of that kind went out
};

// The row of a check by its word or by its Op; null when there is none.
const Check* find_check(std::string_view word);
const Check* find_check(Op op);

// How many words may follow "expect WORD": a text that runs to the end of the line has no most.
struct CheckArity {
    std::size_t least = 0;
    std::size_t most = 0;
};
CheckArity check_arity(const Check& check);

// What the last frame's GUI pass drew, for messages: "; it drew 'A', 'B'" or "; it drew nothing".
std::string what_the_gui_drew(const engine::Gui& gui);

// What a check's line expects after "expect WORD", for messages: "NAME X Y [Z]", "N or none".
std::string check_usage(const Check& check);

}  // namespace app

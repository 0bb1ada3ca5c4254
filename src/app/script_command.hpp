#pragma once
// One parsed line of a script: what it does (Op) and its words, read and checked (Command). The
// lines themselves, and how they are parsed, are in script.hpp; the checks' rows, which say how
// an "expect" line is read and judged, in script_checks.hpp.

#include <cstdint>
#include <string>

#include "platform/backends/input.hpp"
#include "platform/objects/math.hpp"

namespace app {

// Where a pointer action goes: an object (the centre of its rect) or a canvas point.
struct Target {
    std::string name;  // name or path; empty when this is a point
    engine::Vec2 point{};
    bool is_point() const { return name.empty(); }
};

enum class Op {
    Wait,
    Frames,
    Tap,
    Press,
    Release,
    Drag,
    Key,
    Load,
    Tilt,
    Axis,
    Background,
    Foreground,
    AdClose,
    TapGui,
    SetVar,
    SetPref,
    Screenshot,
    Dump,
    ExpectScene,
    ExpectPref,
    ExpectVar,
    ExpectActive,
    ExpectShown,
    ExpectText,
    ExpectTag,
    ExpectSprite,
    ExpectPos,
    ExpectAngle,
    ExpectScale,
    ExpectFill,
    ExpectInteractable,
    ExpectTimescale,
    ExpectEvent,
    ExpectSound,
    ExpectLog,
    ExpectGui,
    ExpectGate,
    ExpectAds,
    ExpectUrl,
};

// One parsed line. Which members are meaningful depends on `op` (see parse_script in script.cpp).
struct Command {
    Op op = Op::Frames;
    int line = 0;            // 1-based line in the file
    Target target;           // tap, press; drag's FROM
    Target to;               // drag's TO
    std::string name;        // object, game-state field, pref key, scene, event parameter, file
    std::string text;        // expected text, tag, sprite path, field value, event value, log text
    double number = 0.0;     // wait seconds, tilt, axis, fill, angle, time scale
    engine::Vec2 xy{};       // pos, scale
    double z = 0.0;          // expect pos X Y Z
    bool world_pos = false;  // expect pos with three numbers: the world position
    std::uint8_t any = 0;    // bit i: the i-th number of a check was "*" (matches anything)
    std::int64_t count = 0;  // frames, drag steps, pref value, sound number
    bool flag = false;       // active, shown, interactable
    bool none = false;       // expect sound|event|ads|url none: nothing of that kind went out
    engine::Key key = engine::Key::Back;
};

}  // namespace app

#pragma once
// Script lines that answer the parental gate's open question on its number pad, right or wrong,
// as a grown-up (or a child) would tap them.

#include <string>

#include "menus/ParentalGate.hpp"
#include "platform/scene/world.hpp"

namespace gate_taps {

// "tap GateKey4\ntap GateKey7\ntap GateKey2" for "472".
inline std::string taps(const std::string& digits) {
    std::string lines;
    for (char d : digits) lines += std::string(lines.empty() ? "" : "\n") + "tap GateKey" + d;
    return lines;
}

// The gate of the world's current scene.
inline const ParentalGate& gate_of(engine::World& world) {
    const ParentalGate* gate = world.find_object_of_type<ParentalGate>();
    if (!gate) throw std::runtime_error("no parental gate in the scene");
    return *gate;
}

inline std::string right(engine::World& world) { return taps(gate_of(world).question().answer()); }

// Three digits that are not the answer: its first digit changed.
inline std::string wrong(engine::World& world) {
    std::string digits = gate_of(world).question().answer();
    digits[0] = digits[0] == '9' ? '0' : static_cast<char>(digits[0] + 1);
    return taps(digits);
}

}  // namespace gate_taps

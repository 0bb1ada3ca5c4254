#pragma once
// TypeInfo: a registered controller type as its behaviours see it: its name, and its methods,
// routines and fields by name. The Registry (scene/registry.hpp) fills it from the type's bind();
// a Behaviour keeps its type's to start a routine or schedule a call by name, and Callbacks to
// call the methods a scene bound.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/components/routine.hpp"

namespace engine {

class Behaviour;
class FieldResolver;
class GameObject;

// The callbacks the World makes every frame or fixed step. A registered type names the ones it
// overrides, so that a frame walks past the many controllers that only answer taps or run
// routines without looking up their objects' hierarchy four times.
enum FrameCallbacks : std::uint8_t {
    k_fixed_update_callback = 1,
    k_update_callback = 2,
    k_late_update_callback = 4,
    k_on_gui_callback = 8,
    k_every_frame_callback = 15,
};

struct MethodInfo {
    std::function<void(Behaviour&)> call0;                          // set for methods without argument
    std::function<void(Behaviour&, GameObject*)> call1;             // set for methods with one object
    std::function<void(Behaviour&, const std::string&)> call_text;  // set for methods with one text
};

struct RoutineInfo {
    std::function<Routine(Behaviour&, GameObject*)> make;
};

struct FieldInfo {
    std::function<void(Behaviour&, const nlohmann::json&, FieldResolver&)> set;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, RoutineInfo, std::less<>> routines;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::uint8_t frame_callbacks = k_every_frame_callback;  // FrameCallbacks the type overrides

    const MethodInfo* find_method(std::string_view n) const;
    const RoutineInfo* find_routine(std::string_view n) const;
    const FieldInfo* find_field(std::string_view n) const;
};

}  // namespace engine

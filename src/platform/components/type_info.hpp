#pragma once
// TypeInfo: a type a scene file names, as the loader and the type's own objects see it: its
// methods, routines and fields by name (a controller's), how its components are added (a built-in
// component's). A ClassBinder (class_binder.hpp) fills it from the type's bind(); a Behaviour
// keeps its type's to start a routine or schedule a call by name, and Callbacks call the methods
// a scene bound.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// `self` is the component a field is set on, as a Component* (as a RectTransform* for the
// rect, which is part of every object rather than a component).
struct FieldInfo {
    std::string name;  // the key; empty for a check across fields
    std::function<void(void* self, const nlohmann::json& value, FieldResolver& r)> set;
    // Run when the key is absent (the value a scene may leave out); for a check, always.
    std::function<void(void* self, FieldResolver& r)> absent;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;  // controllers
    // Built-in components: the one to set on the object, added, or found when `adjust` asks for
    // the one already there (a prefab's).
    std::function<void*(GameObject& o, bool adjust)> attach;
    std::function<void(void* self)> added;  // run on a component the loader has just added
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, RoutineInfo, std::less<>> routines;
    std::vector<FieldInfo> fields;  // in the order bind() declared them
    std::map<std::string, std::size_t, std::less<>> field_index;
    std::uint8_t frame_callbacks = k_every_frame_callback;  // FrameCallbacks the type overrides

    const MethodInfo* find_method(std::string_view n) const;
    const RoutineInfo* find_routine(std::string_view n) const;
    const FieldInfo* find_field(std::string_view n) const;
};

}  // namespace engine

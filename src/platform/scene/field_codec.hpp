#pragma once
// How a controller field is read from its scene-file value.
//
// Supported: bool, int, float, std::string, Vec2/Vec3 ([x, y(, z)]), Color ([r, g, b(, a)] in 0..1
// or "#rrggbb(aa)"), Ref<GameObject> and Ref<Component type> ("#Name" or "#Parent/Child", null
// for none), Callbacks (a list of bindings), AudioClip (a path under assets/sounds), and
// std::vector of any of these. A wrong value throws SceneError naming the field.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/components/audio_clip.hpp"
#include "platform/scene/callbacks.hpp"
#include "platform/scene/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/storage/json_reader.hpp"

namespace engine {

class GameObject;

// Raised while a scene loads; the message already names file and object.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene file past the loader's limits (a number out of range, nesting deeper than 64, templates
// inside templates deeper than 16), found before anything of the scene is made: a scene asked for
// during play that fails so leaves the game in the scene it is in.
class SceneLimitError : public SceneError {
public:
    using SceneError::SceneError;
};

// Implemented by the scene loader: turns "#Name" into an object of the scene being loaded.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    virtual GameObject* object(std::string_view reference) = 0;  // throws SceneError when missing
    virtual Callbacks callbacks(const nlohmann::json& list) = 0;
    [[noreturn]] virtual void fail(const std::string& what) = 0;
    template <class T>
    T* component(std::string_view reference);
};

Color parse_color(const nlohmann::json& value);  // throws SceneError

template <class F>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_boolean()) r.fail("expects true or false");
        out = v.get<bool>();
    }
};
template <>
struct FieldCodec<int> {
    static void read(int& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_number_integer()) r.fail("expects an integer");
        if (!json_fits_int(v)) r.fail("number out of range");
        out = v.get<int>();
    }
};
template <>
struct FieldCodec<float> {
    static void read(float& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_number()) r.fail("expects a number");
        if (!json_fits_float(v)) r.fail("number out of range");
        out = v.get<float>();
    }
};
template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_string()) r.fail("expects a string");
        out = v.get<std::string>();
    }
};
template <>
struct FieldCodec<AudioClip> {
    static void read(AudioClip& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_string()) r.fail("expects a sound file name");
        out.path = v.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) r.fail("expects [x, y]");
        if (!json_fits_float(v[0]) || !json_fits_float(v[1])) r.fail("number out of range");
        out = {v[0].get<float>(), v[1].get<float>()};
    }
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_array() || (v.size() != 2 && v.size() != 3)) r.fail("expects [x, y, z]");
        for (const auto& e : v)
            if (!e.is_number()) r.fail("expects [x, y, z]");
        for (const auto& e : v)
            if (!json_fits_float(e)) r.fail("number out of range");
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    }
};
template <>
struct FieldCodec<Color> {
    static void read(Color& out, const nlohmann::json& v, FieldResolver&) { out = parse_color(v); }
};
template <>
struct FieldCodec<Callbacks> {
    static void read(Callbacks& out, const nlohmann::json& v, FieldResolver& r) { out = r.callbacks(v); }
};
template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(Ref<GameObject>& out, const nlohmann::json& v, FieldResolver& r) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) r.fail("expects a reference \"#Name\"");
        out = r.object(v.get<std::string>());
    }
};
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& out, const nlohmann::json& v, FieldResolver& r) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) r.fail("expects a reference \"#Name\"");
        out = r.template component<T>(v.get<std::string>());
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const nlohmann::json& v, FieldResolver& r) {
        if (!v.is_array()) r.fail("expects a list");
        out.clear();
        out.reserve(v.size());
        for (const auto& e : v) FieldCodec<T>::read(out.emplace_back(), e, r);
    }
};

}  // namespace engine

#include "platform/scene/game_object.hpp"

template <class T>
T* engine::FieldResolver::component(std::string_view reference) {
    GameObject* o = object(reference);
    T* c = o ? o->template get_component<T>() : nullptr;
    if (!c) fail("'" + std::string(reference) + "' has no component of the expected type");
    return c;
}

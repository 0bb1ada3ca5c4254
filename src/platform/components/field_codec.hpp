#pragma once
// How a controller field is read from its scene-file value.
//
// Supported: bool, int, float, std::string, Vec2/Vec3 ([x, y(, z)]), Color ([r, g, b(, a)] in 0..1
// or "#rrggbb(aa)"), Ref<GameObject> and Ref<Component type> ("#Name" or "#Parent/Child", null
// for none), Callbacks (a list of bindings), AudioClip (a path under assets/sounds), and
// std::vector of any of these. A wrong value throws SceneError naming the field. A codec of a
// game's own type (an enum read from words) includes <nlohmann/json.hpp> itself, in the .cpp
// whose bind() reads it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/callbacks.hpp"
#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"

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

// The codecs of the plain types are compiled once, in field_codec.cpp: a controller's bind()
// instantiates only a call, not the JSON code behind it.
template <>
struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<int> {
    static void read(int& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<float> {
    static void read(float& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<AudioClip> {
    static void read(AudioClip& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<Color> {
    static void read(Color& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<Callbacks> {
    static void read(Callbacks& out, const nlohmann::json& v, FieldResolver& r);
};
template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(Ref<GameObject>& out, const nlohmann::json& v, FieldResolver& r);
};

// Forms: other ways of writing a value than its type's codec, for fields that take them
// (b.field("scale", &RectTransform::set_local_scale, field_form::XyOrXyz{1.0f})). A form is
// anything with `read(V& out, value, resolver) const`; every FieldCodec is one.
namespace field_form {

// [x, y, z], exactly three numbers.
struct Xyz {
    static void read(Vec3& out, const nlohmann::json& v, FieldResolver& r);
};

// [x, y, z], or [x, y] with z = `z`, or one number n for (n, n, z): sizes and scales.
struct XyOrXyz {
    float z = 0.0f;
    void read(Vec3& out, const nlohmann::json& v, FieldResolver& r) const;
};

// Euler degrees: [x, y(, z)], or one number for a turn about z alone (all a 2D object has).
struct Angles {
    static void read(Vec3& out, const nlohmann::json& v, FieldResolver& r);
};

// "'spiral' is not none, horizontal, vertical or radial360"
std::string not_one_of(const std::string& word, const std::vector<std::string_view>& words);

// An enum written as a word: Words<FillMethod>{{{"none", FillMethod::None}, ...}}.
template <class E>
struct Words {
    std::vector<std::pair<std::string, E>> words;
    void read(E& out, const nlohmann::json& v, FieldResolver& r) const {
        std::string word;
        FieldCodec<std::string>::read(word, v, r);
        for (const auto& [w, e] : words)
            if (w == word) {
                out = e;
                return;
            }
        std::vector<std::string_view> names;
        for (const auto& item : words) names.push_back(item.first);
        r.fail(not_one_of(word, names));
    }
};

// A value read by `form` that must also pass `holds`, else the field fails with `otherwise`
// ("must be more than 0").
template <class V, class Form = FieldCodec<V>>
struct Rule {
    bool (*holds)(const V&);
    const char* otherwise;
    Form form{};
    void read(V& out, const nlohmann::json& v, FieldResolver& r) const {
        V value{};
        form.read(value, v, r);
        if (!holds(value)) r.fail(otherwise);
        out = value;
    }
};

}  // namespace field_form

// What the codecs of references and lists need of a value, without the JSON header.
namespace field_value {
// The reference "#Name" a value holds; false for null; fails for anything else.
bool reference(const nlohmann::json& v, FieldResolver& r, std::string& out);
// The number of items of a list; fails for anything else.
std::size_t list_size(const nlohmann::json& v, FieldResolver& r);
const nlohmann::json& list_item(const nlohmann::json& v, std::size_t index);
}  // namespace field_value

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& out, const nlohmann::json& v, FieldResolver& r) {
        std::string reference;
        if (!field_value::reference(v, r, reference)) {
            out = nullptr;
            return;
        }
        out = r.template component<T>(reference);
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const nlohmann::json& v, FieldResolver& r) {
        const std::size_t size = field_value::list_size(v, r);
        out.clear();
        out.reserve(size);
        for (std::size_t i = 0; i < size; ++i) FieldCodec<T>::read(out.emplace_back(), field_value::list_item(v, i), r);
    }
};

}  // namespace engine

#include "platform/objects/game_object.hpp"

template <class T>
T* engine::FieldResolver::component(std::string_view reference) {
    GameObject* o = object(reference);
    T* c = o ? o->template get_component<T>() : nullptr;
    if (!c) fail("'" + std::string(reference) + "' has no component of the expected type");
    return c;
}

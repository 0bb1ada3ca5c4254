/*
 * Turns scene-file JSON values into typed fields, refusing a wrong one instead of converting it.
 * The readers check the kind of value first, then its range where it is numeric, and assign last,
 * so a refused value leaves the field as it was. They need no return after r.fail(), because it
 * never comes back. Names and callbacks are handed to the resolver, which knows the scene being
 * loaded.
 */
#include "platform/scene/field_codec.hpp"

#include <nlohmann/json.hpp>

#include "platform/storage/json_reader.hpp"

namespace engine {

void FieldCodec<bool>::read(bool& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_boolean()) r.fail("expects true or false");
    out = v.get<bool>();
}

void FieldCodec<int>::read(int& out, const nlohmann::json& v, FieldResolver& r) {
    // A number written as 2.0 is refused too: the JSON library stores it as floating point, not as
    // an integer.
    if (!v.is_number_integer()) r.fail("expects an integer");
    // Must come before get<int>(), which converts without a range check of its own.
    if (!json_fits_int(v)) r.fail("number out of range");
    out = v.get<int>();
}

void FieldCodec<float>::read(float& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_number()) r.fail("expects a number");
    if (!json_fits_float(v)) r.fail("number out of range");
    out = v.get<float>();
}

void FieldCodec<std::string>::read(std::string& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_string()) r.fail("expects a string");
    out = v.get<std::string>();
}

void FieldCodec<AudioClip>::read(AudioClip& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_string()) r.fail("expects a sound file name");
    out.path = v.get<std::string>();
}

void FieldCodec<Vec2>::read(Vec2& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) r.fail("expects [x, y]");
    if (!json_fits_float(v[0]) || !json_fits_float(v[1])) r.fail("number out of range");
    out = {v[0].get<float>(), v[1].get<float>()};
}

void FieldCodec<Vec3>::read(Vec3& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) r.fail("expects [x, y, z]");
    // Kinds are checked for the whole array before ranges, so a wrong kind is reported first; [3,
    // 4] passes and gives z = 0.
    for (const auto& e : v)
        if (!e.is_number()) r.fail("expects [x, y, z]");
    for (const auto& e : v)
        if (!json_fits_float(e)) r.fail("number out of range");
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

void FieldCodec<Color>::read(Color& out, const nlohmann::json& v, FieldResolver&) { out = parse_color(v); }

void FieldCodec<Callbacks>::read(Callbacks& out, const nlohmann::json& v, FieldResolver& r) { out = r.callbacks(v); }

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& out, const nlohmann::json& v, FieldResolver& r) {
    std::string reference;
    // A JSON null clears the field without asking the resolver.
    out = field_value::reference(v, r, reference) ? r.object(reference) : nullptr;
}

namespace field_value {

bool reference(const nlohmann::json& v, FieldResolver& r, std::string& out) {
    if (v.is_null()) return false;
    if (!v.is_string()) r.fail("expects a reference \"#Name\"");
    out = v.get<std::string>();
    return true;
}

std::size_t list_size(const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_array()) r.fail("expects a list");
    return v.size();
}

// The index must be below list_size(), as operator[] on a const array does not check it.
const nlohmann::json& list_item(const nlohmann::json& v, std::size_t index) { return v[index]; }

}  // namespace field_value

}  // namespace engine

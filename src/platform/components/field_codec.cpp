/*
 * Reads JSON scene values into typed fields, for the setters that ClassBinder builds. Each reader
 * checks the kind, then the range, and only then converts, reporting problems through the
 * FieldResolver. The code after a check relies on fail() not returning. The field codecs cover a
 * type's usual form, the field_form readers cover fields with a form of their own, and the
 * field_value helpers take references and lists apart.
 */
#include "platform/components/field_codec.hpp"

#include <nlohmann/json.hpp>

#include "platform/storage/json_reader.hpp"

namespace engine {

void FieldCodec<bool>::read(bool& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_boolean()) r.fail("expects true or false");
    out = v.get<bool>();
}

void FieldCodec<int>::read(int& out, const nlohmann::json& v, FieldResolver& r) {
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!v.is_number_integer()) r.fail("expects an integer");
    // get<int>() narrows without complaint, so the range has to be tested before it.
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
    // Two elements are accepted as well, and z is then 0: [4, 5] gives {4, 5, 0}.
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) r.fail("expects [x, y, z]");
    for (const auto& e : v)
        if (!e.is_number()) r.fail("expects [x, y, z]");
    for (const auto& e : v)
        if (!json_fits_float(e)) r.fail("number out of range");
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Color parse_color(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Seven characters are '#' and three hex pairs; nine add a fourth pair for alpha.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto hex = [&](std::size_t i) {
                // Each pair maps 0..255 to 0..1. In "#ff8000", hex(1) reads "ff" as 1, hex(3)
                // reads "80" as 128/255, about 0.502, and hex(5) reads "00" as 0; alpha defaults
                // to 1.
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            // stoi throws on a pair such as "zz"; the empty handler lets control fall through to
            // the colour error below, which quotes the whole string.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (const std::exception&) {
            }
        }
        throw SceneError("colour '" + s + "' is not #rrggbb or #rrggbbaa");
    }
    // List components are taken as they are, not divided by 255, and a missing alpha is 1.
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& e : v)
            if (!e.is_number()) throw SceneError("colour expects numbers");
        for (const auto& e : v)
            if (!json_fits_float(e)) throw SceneError("colour: number out of range");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    throw SceneError("colour expects [r, g, b, a] or \"#rrggbbaa\"");
}

// Through the resolver, so that the message names the file, the object and the field.
void FieldCodec<Color>::read(Color& out, const nlohmann::json& v, FieldResolver& r) {
    try {
        out = parse_color(v);
    } catch (const SceneError& e) {
        r.fail(e.what());
    }
}

void FieldCodec<Callbacks>::read(Callbacks& out, const nlohmann::json& v, FieldResolver& r) { out = r.callbacks(v); }

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& out, const nlohmann::json& v, FieldResolver& r) {
    std::string reference;
    // A JSON null clears the reference; a string is resolved to an object by the resolver.
    out = field_value::reference(v, r, reference) ? r.object(reference) : nullptr;
}

namespace field_form {

namespace {
// Checks the range only, so callers must have made sure that the value is a number.
float number(const nlohmann::json& v, FieldResolver& r) {
    if (!json_fits_float(v)) r.fail("number out of range");
    return v.get<float>();
}
}  // namespace

void Xyz::read(Vec3& out, const nlohmann::json& v, FieldResolver& r) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        r.fail("expects [x, y, z]");
    out = {number(v[0], r), number(v[1], r), number(v[2], r)};
}

void XyOrXyz::read(Vec3& out, const nlohmann::json& v, FieldResolver& r) const {
    if (v.is_number()) {
        const float n = number(v, r);
        // A single number fills x and y alike, while z comes from the form itself: 2 with z = 1
        // gives {2, 2, 1}.
        out = {n, n, z};
        return;
    }
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) r.fail("expects [x, y] or [x, y, z]");
    for (const auto& e : v)
        if (!e.is_number()) r.fail("expects numbers");
    out = {number(v[0], r), number(v[1], r), v.size() == 3 ? number(v[2], r) : z};
}

// A single number is a turn about z, so 90 gives {0, 0, 90}. It must be handled before the
// hand-over below, because XyOrXyz would spread it over x and y.
void Angles::read(Vec3& out, const nlohmann::json& v, FieldResolver& r) {
    if (v.is_number()) {
        out = {0.0f, 0.0f, number(v, r)};
        return;
    }
    XyOrXyz{}.read(out, v, r);
}

std::string not_one_of(const std::string& word, const std::vector<std::string_view>& words) {
    std::string message = "'" + word + "' is not ";
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last word is joined with " or ", earlier ones with commas: 'up' against front and
        // down gives "'up' is not front or down".
        if (i > 0) message += i + 1 == words.size() ? " or " : ", ";
        message += words[i];
    }
    return message;
}

}  // namespace field_form

namespace field_value {

// Returns false for null and leaves `out` untouched, so callers must test the result before they
// use the text.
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

// There is no bounds check here: call list_size() first, which also refuses values that are not
// lists, and keep the index below its result.
const nlohmann::json& list_item(const nlohmann::json& v, std::size_t index) { return v[index]; }

}  // namespace field_value

}  // namespace engine

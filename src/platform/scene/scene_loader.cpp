/*
 * Turns scene and prefab JSON into live GameObjects in two passes. The first, create, walks the
 * tree, makes each object with its components and controllers, and only queues controller fields
 * and event bindings. second_pass then sets the fields and after them builds buttons and event
 * triggers, when all objects of the load exist and a reference may point forwards or backwards.
 * The queues hold pointers into the JSON, so the documents must stay in place until second_pass is
 * done. m_file, m_current and m_current_field follow the work so that fail can say where a problem
 * is.
 */
#include "platform/scene/scene_loader.hpp"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/components/audio_source.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/button.hpp"
#include "platform/components/camera.hpp"
#include "platform/components/event_trigger.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "platform/physics3d/box_collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/sphere_collider.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/json_reader.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Compared with create's depth argument, which starts at 0 and grows by one for each child level
// and also for each prefab an object is built from. Depth 64 is still accepted, 65 fails.
constexpr int k_max_depth = 64;
// Longest accepted chain of templates. template_nesting applies it to the scene's own templates
// before objects are made; create applies it again while building, where prefab files join the
// chain.
constexpr int k_max_template_depth = 16;

// Refuses a description that has a key outside the allowed list, so a misspelt key stops the load
// instead of being ignored. A new key has to be added to its reader's list as well as read there.
void check_keys(const json& desc, std::initializer_list<std::string_view> allowed, const std::string& where,
                SceneLoader& loader) {
    if (!desc.is_object()) loader.fail(where + " must be an object");
    for (const auto& item : desc.items()) {
        bool known = false;
        for (auto a : allowed) known = known || item.key() == a;
        if (!known) loader.fail(where + ": unknown key '" + item.key() + "'");
    }
}

// Numbers beyond float range (1e300) have no float: converting them is undefined, so they are refused.
float number(const json& v, const std::string& what, SceneLoader& loader) {
    if (!v.is_number()) loader.fail(what + " expects a number");
    if (!json_fits_float(v)) loader.fail(what + ": number out of range");
    return v.get<float>();
}

// A fraction is accepted and cut towards zero: 2.9 gives 2 and -2.9 gives -2. The range is tested
// on the double before the cast, since casting a value outside int's range is undefined;
// 3000000000 fits a float but fails here.
int whole_number(const json& v, const std::string& what, SceneLoader& loader) {
    number(v, what, loader);  // a number, and a finite one
    const double d = v.get<double>();
    if (!(d >= INT_MIN && d <= INT_MAX)) loader.fail(what + ": number out of range");
    return static_cast<int>(d);
}

// The size is tested before the elements, so v[0] and v[1] exist when they are looked at.
Vec2 vec2(const json& v, const std::string& what, SceneLoader& loader) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) loader.fail(what + " expects [x, y]");
    return {number(v[0], what, loader), number(v[1], what, loader)};
}

// Accepts one number for x and y together, two numbers, or three. z falls back to default_z in the
// first two forms: with default 1, as for a scale, 2 becomes {2, 2, 1}; with default 0, [3, 4]
// becomes {3, 4, 0}.
Vec3 vec3(const json& v, const std::string& what, SceneLoader& loader, float default_z) {
    if (v.is_number()) {
        const float s = number(v, what, loader);
        return {s, s, default_z};
    }
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) loader.fail(what + " expects [x, y] or [x, y, z]");
    for (const auto& e : v)
        if (!e.is_number()) loader.fail(what + " expects numbers");
    return {number(v[0], what, loader), number(v[1], what, loader),
            v.size() == 3 ? number(v[2], what, loader) : default_z};
}

bool boolean(const json& v, const std::string& what, SceneLoader& loader) {
    if (!v.is_boolean()) loader.fail(what + " expects true or false");
    return v.get<bool>();
}

std::string string(const json& v, const std::string& what, SceneLoader& loader) {
    if (!v.is_string()) loader.fail(what + " expects a string");
    return v.get<std::string>();
}

}  // namespace

// Reads hex text or a list of three or four numbers; alpha is 1 when left out. List values are
// taken as they stand, neither clamped nor divided by 255. There is no loader here, so the
// SceneError names neither file nor object; the readers that call this catch it and pass its text
// on to fail.
Color parse_color(const json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Two hex digits from position i, scaled to 0..1: in "#ff8000" hex(1) is 255 / 255 =
            // 1, hex(3) is 128 / 255, about 0.502, and hex(5) is 0.
            auto hex = [&](std::size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            // std::stoi throws for a pair it cannot convert. The empty handler lets such text fall
            // through to the SceneError below, which quotes the whole string.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (const std::exception&) {
            }
        }
        throw SceneError("colour '" + s + "' is not #rrggbb or #rrggbbaa");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& e : v)
            if (!e.is_number()) throw SceneError("colour expects numbers");
        for (const auto& e : v)
            if (!json_fits_float(e)) throw SceneError("colour: number out of range");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    throw SceneError("colour expects [r, g, b, a] or \"#rrggbbaa\"");
}

// Works without m_file and m_current, so it puts the file name into its messages itself instead of
// going through fail.
json SceneLoader::read_json(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": file not found");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // Limited (json_reader.hpp): a number out of range or nesting past 64 is an error that names
    // its line and key, never an internal error or a stack overflow in a recursive copy.
    json doc;
    JsonProblem problem;
    if (!parse_json_limited(text, doc, problem)) {
        const std::string message = file.string() + ":" + problem.describe();
        // A separate exception type lets a caller tell a document that breaks a reader limit from
        // one with another parse error.
        if (problem.limit) throw SceneLimitError(message);
        throw SceneError(message);
    }
    return doc;
}

// Reads and checks a scene file without making anything, so a bad template or a missing object
// list is reported before the first object of the scene exists.
json SceneLoader::read_scene(std::string_view scene_name) {
    const auto path = m_world.settings().assets_dir / "scenes" / (std::string(scene_name) + ".json");
    // Set before the checks below, since they report through fail and its message starts with
    // m_file.
    m_file = path.string();
    json doc = read_json(path);
    check_keys(doc, {"name", "objects", "templates"}, "scene", *this);
    if (doc.contains("templates")) {
        if (!doc["templates"].is_object()) fail("\"templates\" must be an object of named templates");
        check_template_nesting(doc["templates"]);
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("scene needs an \"objects\" list");
    return doc;
}

// How many templates deep a template goes: 1 for one that uses none. Prefab files are counted
// as they are read (create), this sees the scene's own templates before anything is made.
int SceneLoader::template_nesting(const json& desc, const json& templates, std::map<std::string, int>& known,
                                  const std::string& where) {
    // The deepest template used by this object or by a child below it, not counting the level of
    // desc itself.
    int deepest = 0;
    // A prefab name that is not among the templates adds nothing here, as it stands for a prefab
    // file.
    if (desc.is_object() && desc.contains("prefab") && desc["prefab"].is_string()) {
        const std::string name = desc["prefab"].get<std::string>();
        if (templates.contains(name)) {
            auto found = known.find(name);
            if (found == known.end()) {
                // The mark stays while the template's own contents are walked. Meeting the name
                // again with -1 means the walk has come back to it, as when A has a child made
                // from B and B has a child made from A. Without the mark this recursion would not
                // end.
                known[name] = -1;  // being measured
                const int below = template_nesting(templates[name], templates, known, "templates." + name);
                // Keeping the finished value means that a template used in many places is walked
                // once.
                found = known.insert_or_assign(name, below).first;
            } else if (found->second < 0) {
                throw SceneLimitError(m_file + ": template '" + name + "' contains itself (at " + where + ")");
            }
            // A template that is already 16 deep may not be used inside another, because the user
            // would then be 17 deep.
            deepest = found->second;
            if (deepest >= k_max_template_depth)
                throw SceneLimitError(m_file + ": templates inside templates deeper than " +
                                      std::to_string(k_max_template_depth) + " (at " + where + ")");
        }
    }
    if (desc.is_object() && desc.contains("children") && desc["children"].is_array()) {
        // A child stands on the same template level as its parent, so the one that each call adds
        // for its own level is taken off again. If B is plain (1), a child made from B returns 2
        // and counts as 1, and the template holding that child comes to 2.
        for (const auto& child : desc["children"])
            deepest = std::max(deepest, template_nesting(child, templates, known, where) - 1);
    }
    return deepest + 1;
}

// Measures the templates of the scene, also those that no object uses. The map is shared by all
// calls, so a template already met inside an earlier one is skipped.
void SceneLoader::check_template_nesting(const json& templates) {
    std::map<std::string, int> known;
    for (const auto& [name, desc] : templates.items()) {
        if (known.count(name)) continue;
        // The outer call needs the mark as well: without it a template that contains itself would
        // be walked a second time before the circle is noticed.
        known[name] = -1;
        known[name] = template_nesting(desc, templates, known, "templates." + name);
    }
}

// The document is a temporary that lives until the inner load returns. That is long enough for the
// pointers queued by create, because second_pass runs inside that call.
std::vector<GameObject*> SceneLoader::load(std::string_view scene_name, json& templates) {
    return load(read_scene(scene_name), templates);
}

std::vector<GameObject*> SceneLoader::load(const json& doc, json& templates) {
    // Copied to the caller's object before anything is made, because create looks templates up
    // there and queues pointers into that copy, not into doc. A scene without templates gives an
    // empty object, which clears what the caller had.
    templates = doc.contains("templates") ? doc["templates"] : json::object();
    std::vector<GameObject*> roots;
    // All top-level objects and their children are made before second_pass, so the first object
    // may refer to the last.
    for (const auto& desc : doc["objects"]) roots.push_back(&create(desc, nullptr, templates, 0));
    second_pass();
    return roots;
}

// Makes a single copy of a template or prefab under the given parent. A template of the scene wins
// over a prefab file of the same name. The copy gets its own second_pass, so its fields and
// bindings are set when it is returned.
GameObject* SceneLoader::instantiate(std::string_view name, const json& templates, GameObject* parent) {
    const json* desc = nullptr;
    if (templates.is_object() && templates.contains(name)) {
        m_file = "scene '" + m_world.scene_name() + "' template '" + std::string(name) + "'";
        desc = &templates[std::string(name)];
    } else {
        const auto path = m_world.settings().assets_dir / "prefabs" / (std::string(name) + ".json");
        m_file = path.string();
        desc = &m_owned_docs.emplace_back(read_json(path));
    }
    GameObject& copy = create(*desc, parent, templates, 0);
    second_pass();
    return &copy;
}

// Builds one object and its subtree. With a prefab, the function first calls itself on the
// template to make the object, then applies desc to that same object, so desc changes or adds to
// what the template gave. When the template names a prefab too, the innermost description is
// applied first and the outermost last.
GameObject& SceneLoader::create(const json& desc, GameObject* parent, const json& templates, int depth) {
    if (depth > k_max_depth) fail("objects nested deeper than " + std::to_string(k_max_depth));
    check_keys(
        desc,
        {"name",   "tag",   "active", "sort_order",  "screen_space", "prefab",    "fields",       "rect",
         "image",  "text",  "button", "events",      "trigger",      "rigidbody", "box_collider", "sphere_collider",
         "camera", "audio", "tweens", "controllers", "children"},
        "object", *this);
    const json* base = nullptr;
    if (desc.contains("prefab")) {
        const std::string name = string(desc["prefab"], "prefab", *this);
        // A prefab is a file of assets/prefabs, named without a folder.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
            fail("prefab '" + name + "' is not a plain prefab name");
        if (templates.is_object() && templates.contains(name)) {
            base = &templates[name];
        } else {
            const auto path = m_world.settings().assets_dir / "prefabs" / (name + ".json");
            // The document has to outlive this call: queued fields and bindings point into it
            // until second_pass runs, which is after create has returned.
            base = &m_owned_docs.emplace_back(read_json(path));
        }
    }
    // The object's own name comes first, then the prefab's, then the fixed one. It is worked out
    // before the object exists because create_object takes it.
    std::string name = desc.contains("name")            ? string(desc["name"], "name", *this)
                       : base && base->contains("name") ? (*base)["name"].get<std::string>()
                                                        : "GameObject";
    // Counted here too for prefab files, which read_scene does not open.
    if (base && ++m_template_depth > k_max_template_depth)
        fail("templates inside templates deeper than " + std::to_string(k_max_template_depth) + " (at prefab '" + name +
             "')");
    // The inner call does the making when there is a base, with the same parent; create_object is
    // reached only by the innermost description, so a chain of prefabs still ends in one object.
    GameObject& o = base ? create(*base, parent, templates, depth + 1) : m_world.create_object(name, parent);
    // The counter covers only the bases being built right now. Two prefabs side by side count 1
    // each, while one inside the other counts 2.
    if (base) --m_template_depth;
    // The inner call named the object after the template, so the outer name has to be put in its
    // place.
    o.set_name(name);
    // Only the call that made the object lists it. Each object thus stands in m_created once,
    // ahead of its children, which keeps later searches in scene order.
    if (!base) m_created.push_back(&o);
    // The inner call may have left m_current on a child of the prefab or on an earlier object. The
    // readers below report through fail, which names m_current.
    m_current = &o;
    if (desc.contains("tag")) o.set_tag(string(desc["tag"], "tag", *this));
    if (desc.contains("sort_order")) o.sort_order = whole_number(desc["sort_order"], "sort_order", *this);
    if (desc.contains("screen_space")) {
        if (o.parent()) fail("screen_space is for top-level objects (their children go with them)");
        o.screen_space = boolean(desc["screen_space"], "screen_space", *this);
    }
    if (desc.contains("rect")) read_rect(o, desc["rect"]);
    if (desc.contains("image")) read_image(o, desc["image"]);
    if (desc.contains("text")) read_text(o, desc["text"]);
    if (desc.contains("trigger")) read_trigger(o, desc["trigger"]);
    if (desc.contains("rigidbody")) read_rigidbody(o, desc["rigidbody"]);
    if (desc.contains("box_collider")) read_colliders(o, desc["box_collider"], ColliderShape::Box);
    if (desc.contains("sphere_collider")) read_colliders(o, desc["sphere_collider"], ColliderShape::Sphere);
    if (desc.contains("camera")) read_camera(o, desc["camera"]);
    if (desc.contains("audio")) read_audio(o, desc["audio"]);
    if (desc.contains("tweens")) read_tweens(o, desc["tweens"]);
    // Only queued, since a binding may name a controller or object that is made later. The whole
    // desc is kept because bind_events looks for both keys in it.
    if (desc.contains("button") || desc.contains("events")) m_bindings.push_back({&o, &desc});
    if (desc.contains("controllers")) read_controllers(o, desc["controllers"]);
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) fail("\"children\" must be a list");
        // These children come in addition to the ones the prefab brought; a child with the same
        // name does not replace or change the prefab's.
        for (const auto& child : desc["children"]) create(child, &o, templates, depth + 1);
    }
    // The controllers are looked up now, while only the values wait for second_pass. This needs
    // the prefab's whole subtree to be in place.
    if (desc.contains("fields")) {
        if (!base) fail("\"fields\" changes the controllers of a prefab; this object has no \"prefab\"");
        read_prefab_fields(o, desc["fields"]);
    }
    // Making children moved m_current on to them; an error in "active" would otherwise name the
    // last child.
    m_current = &o;
    // Inactive objects are switched off last, so that awake waits for their first activation.
    if (desc.contains("active")) o.m_active = boolean(desc["active"], "active", *this);
    return o;
}

// Only keys that are present are written. A rect over a prefab can therefore move the object and
// keep its size, and the same holds for the image, text, rigidbody and camera readers.
void SceneLoader::read_rect(GameObject& o, const json& desc) {
    check_keys(desc, {"anchor", "pivot", "size", "pos", "z", "rotation", "scale"}, "rect", *this);
    RectTransform& r = o.rect();
    if (desc.contains("anchor")) r.anchor = vec2(desc["anchor"], "rect.anchor", *this);
    if (desc.contains("pivot")) r.pivot = vec2(desc["pivot"], "rect.pivot", *this);
    if (desc.contains("size")) r.size = vec2(desc["size"], "rect.size", *this);
    if (desc.contains("pos")) r.set_anchored_position(vec2(desc["pos"], "rect.pos", *this));
    // z has no setter of its own, so the current x and y are read back and passed on with the new
    // z.
    if (desc.contains("z"))
        r.set_local_position({r.local_position().x, r.local_position().y, number(desc["z"], "rect.z", *this)});
    if (desc.contains("rotation")) {
        // A bare number is a turn about z. It must not go through vec3, which would spread it over
        // x and y: 90 would become {90, 90, 0} instead of {0, 0, 90}.
        const json& v = desc["rotation"];
        r.set_local_rotation(v.is_number() ? Vec3{0, 0, number(v, "rect.rotation", *this)}
                                           : vec3(v, "rect.rotation", *this, 0.0f));
    }
    if (desc.contains("scale")) r.set_local_scale(vec3(desc["scale"], "rect.scale", *this, 1.0f));
}

void SceneLoader::read_image(GameObject& o, const json& desc) {
    check_keys(desc,
               {"sprite", "color", "fill", "fill_method", "fill_origin", "clockwise", "fill_degrees", "raycast",
                "enabled", "alpha"},
               "image", *this);
    // An image that came with the prefab is adjusted; one is added only when the object has none.
    Image* image = o.get_component<Image>();
    if (!image) image = &o.add_component<Image>();
    if (desc.contains("sprite")) image->sprite = string(desc["sprite"], "image.sprite", *this);
    try {
        if (desc.contains("color")) image->color = parse_color(desc["color"]);
    } catch (const SceneError& e) {
        // Throws again with the place added. A sprite coloured "#12" is reported with file and
        // object, ending in "image.colour '#12' is not #rrggbb or #rrggbbaa".
        fail(std::string("image.") + e.what());
    }
    if (desc.contains("fill")) image->set_fill_amount(number(desc["fill"], "image.fill", *this));
    if (desc.contains("fill_method")) {
        // Names are matched exactly, upper and lower case included, and an unknown one stops the
        // load rather than falling back to a default. The other named choices in this loader work
        // the same way.
        const std::string m = string(desc["fill_method"], "image.fill_method", *this);
        if (m == "horizontal")
            image->fill_method = FillMethod::Horizontal;
        else if (m == "vertical")
            image->fill_method = FillMethod::Vertical;
        else if (m == "radial360")
            image->fill_method = FillMethod::Radial360;
        else if (m == "none")
            image->fill_method = FillMethod::None;
        else
            fail("image.fill_method '" + m + "' is not none, horizontal, vertical or radial360");
    }
    if (desc.contains("fill_origin"))
        image->fill_origin = whole_number(desc["fill_origin"], "image.fill_origin", *this);
    if (desc.contains("clockwise")) image->fill_clockwise = boolean(desc["clockwise"], "image.clockwise", *this);
    if (desc.contains("fill_degrees")) image->fill_degrees = number(desc["fill_degrees"], "image.fill_degrees", *this);
    if (desc.contains("raycast")) image->raycast_target = boolean(desc["raycast"], "image.raycast", *this);
    if (desc.contains("enabled")) image->set_enabled(boolean(desc["enabled"], "image.enabled", *this));
    if (desc.contains("alpha")) image->set_render_alpha(number(desc["alpha"], "image.alpha", *this));
}

void SceneLoader::read_text(GameObject& o, const json& desc) {
    check_keys(desc, {"text", "size", "color", "align", "bold", "raycast", "enabled"}, "text", *this);
    // Reused like the image, so a scene can change the words of a prefab's label and keep its font
    // size and colour.
    Text* text = o.get_component<Text>();
    if (!text) text = &o.add_component<Text>();
    if (desc.contains("text")) text->text = string(desc["text"], "text.text", *this);
    if (desc.contains("size")) text->font_size = number(desc["size"], "text.size", *this);
    try {
        if (desc.contains("color")) text->color = parse_color(desc["color"]);
    } catch (const SceneError& e) {
        fail(std::string("text.") + e.what());
    }
    if (desc.contains("align")) {
        const std::string a = string(desc["align"], "text.align", *this);
        if (a == "left")
            text->align = TextAlign::Left;
        else if (a == "center")
            text->align = TextAlign::Center;
        else if (a == "right")
            text->align = TextAlign::Right;
        else
            fail("text.align '" + a + "' is not left, center or right");
    }
    if (desc.contains("bold")) text->bold = boolean(desc["bold"], "text.bold", *this);
    if (desc.contains("raycast")) text->raycast_target = boolean(desc["raycast"], "text.raycast", *this);
    if (desc.contains("enabled")) text->set_enabled(boolean(desc["enabled"], "text.enabled", *this));
}

void SceneLoader::read_trigger(GameObject& o, const json& desc) {
    check_keys(desc, {"offset", "size", "enabled", "moving"}, "trigger", *this);
    // Added without looking for an existing one, so a trigger block over a prefab that has a
    // trigger gives the object another.
    auto& t = o.add_component<BoxTrigger2D>();
    if (desc.contains("offset")) t.offset = vec2(desc["offset"], "trigger.offset", *this);
    if (desc.contains("size")) t.size = vec2(desc["size"], "trigger.size", *this);
    if (desc.contains("enabled")) t.set_enabled(boolean(desc["enabled"], "trigger.enabled", *this));
    if (desc.contains("moving")) t.moving_body = boolean(desc["moving"], "trigger.moving", *this);
}

namespace {
// Stricter than vec3: bodies and colliders need all three axes, so a single number or [x, y] is
// refused instead of being completed with a default.
Vec3 xyz(const json& v, const std::string& what, SceneLoader& loader) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        loader.fail(what + " expects [x, y, z]");
    return {number(v[0], what, loader), number(v[1], what, loader), number(v[2], what, loader)};
}

// true | false for all three axes, or [x, y, z] of true | false.
Axes axes(const json& v, const std::string& what, SceneLoader& loader) {
    // One value stands for all axes: true freezes x, y and z together, while [false, true, false]
    // freezes y alone.
    if (v.is_boolean()) return {v.get<bool>(), v.get<bool>(), v.get<bool>()};
    if (!v.is_array() || v.size() != 3 || !v[0].is_boolean() || !v[1].is_boolean() || !v[2].is_boolean())
        loader.fail(what + " expects true, false or [x, y, z] of them");
    return {v[0].get<bool>(), v[1].get<bool>(), v[2].get<bool>()};
}
}  // namespace

void SceneLoader::read_rigidbody(GameObject& o, const json& desc) {
    check_keys(desc,
               {"mass", "drag", "angular_drag", "use_gravity", "kinematic", "continuous", "freeze_position",
                "freeze_rotation", "velocity"},
               "rigidbody", *this);
    // A prefab's body is adjusted, not doubled.
    Rigidbody* rb = o.get_component<Rigidbody>();
    if (!rb) rb = &o.add_component<Rigidbody>();
    if (desc.contains("mass")) {
        rb->mass = number(desc["mass"], "rigidbody.mass", *this);
        if (!(rb->mass > 0.0f)) fail("rigidbody.mass must be more than 0");
    }
    if (desc.contains("drag")) rb->drag = number(desc["drag"], "rigidbody.drag", *this);
    if (desc.contains("angular_drag")) rb->angular_drag = number(desc["angular_drag"], "rigidbody.angular_drag", *this);
    // Tests the values the body has now, whether they came from this description, from the prefab
    // or from the defaults.
    if (rb->drag < 0.0f || rb->angular_drag < 0.0f) fail("rigidbody drag must not be negative");
    if (desc.contains("use_gravity")) rb->use_gravity = boolean(desc["use_gravity"], "rigidbody.use_gravity", *this);
    if (desc.contains("kinematic")) rb->is_kinematic = boolean(desc["kinematic"], "rigidbody.kinematic", *this);
    if (desc.contains("continuous")) rb->continuous = boolean(desc["continuous"], "rigidbody.continuous", *this);
    if (desc.contains("freeze_position"))
        rb->freeze_position = axes(desc["freeze_position"], "rigidbody.freeze_position", *this);
    if (desc.contains("freeze_rotation"))
        rb->freeze_rotation = axes(desc["freeze_rotation"], "rigidbody.freeze_rotation", *this);
    if (desc.contains("velocity")) rb->set_velocity(xyz(desc["velocity"], "rigidbody.velocity", *this));
}

void SceneLoader::read_colliders(GameObject& o, const json& desc, ColliderShape shape) {
    // One collider, or a list of them on the same object.
    if (desc.is_array()) {
        // Entries of a list must not reuse a collider: the second box would be written over the
        // first, and two entries would end up as one collider. A list over a prefab therefore adds
        // to the colliders already there.
        for (const auto& one : desc) read_collider(o, one, shape, false);
        return;
    }
    read_collider(o, desc, shape, true);
}

void SceneLoader::read_collider(GameObject& o, const json& desc, ColliderShape shape, bool reuse) {
    const bool box = shape == ColliderShape::Box;
    const std::string kind = box ? "box_collider" : "sphere_collider";
    if (box) {
        // The key list depends on the shape, so a radius on a box or a size on a sphere is an
        // error rather than a value without effect.
        check_keys(desc, {"center", "size", "trigger", "enabled", "friction", "bounciness"}, kind, *this);
    } else {
        check_keys(desc, {"center", "radius", "trigger", "enabled", "friction", "bounciness"}, kind, *this);
    }
    Collider* c = nullptr;
    // A single collider over a prefab's collider of the same kind adjusts it.
    if (reuse) c = box ? static_cast<Collider*>(o.get_component<BoxCollider>()) : o.get_component<SphereCollider>();
    // The cast gives both branches of the conditional the type Collider*; pointers to the two
    // separate classes have no common type of their own. Past this line c is not null.
    if (!c) c = box ? static_cast<Collider*>(&o.add_component<BoxCollider>()) : &o.add_component<SphereCollider>();
    if (desc.contains("center")) c->center = xyz(desc["center"], kind + ".center", *this);
    if (box && desc.contains("size")) {
        const Vec3 size = xyz(desc["size"], kind + ".size", *this);
        if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) fail(kind + ".size must not be negative");
        // The cast down is valid because the same flag, box, decided above which class c points
        // to.
        static_cast<BoxCollider*>(c)->size = size;
    }
    if (!box && desc.contains("radius")) {
        const float r = number(desc["radius"], kind + ".radius", *this);
        if (r < 0.0f) fail(kind + ".radius must not be negative");
        static_cast<SphereCollider*>(c)->radius = r;
    }
    if (desc.contains("trigger")) c->is_trigger = boolean(desc["trigger"], kind + ".trigger", *this);
    if (desc.contains("enabled")) c->set_enabled(boolean(desc["enabled"], kind + ".enabled", *this));
    if (desc.contains("friction")) c->friction = number(desc["friction"], kind + ".friction", *this);
    if (desc.contains("bounciness")) c->bounciness = number(desc["bounciness"], kind + ".bounciness", *this);
}

void SceneLoader::read_camera(GameObject& o, const json& desc) {
    check_keys(desc, {"height", "facing"}, "camera", *this);
    // A camera from the prefab is kept, so its height can be changed without giving the facing
    // again.
    Camera* camera = o.get_component<Camera>();
    if (!camera) camera = &o.add_component<Camera>();
    if (desc.contains("height")) {
        camera->height = number(desc["height"], "camera.height", *this);
        if (!(camera->height > 0.0f)) fail("camera.height must be more than 0");
    }
    if (desc.contains("facing")) {
        const std::string f = string(desc["facing"], "camera.facing", *this);
        if (f == "front")
            camera->facing = CameraFacing::Front;
        else if (f == "down")
            camera->facing = CameraFacing::Down;
        else
            fail("camera.facing '" + f + "' is not front or down");
    }
}

void SceneLoader::read_audio(GameObject& o, const json& desc) {
    check_keys(desc, {"clip", "loop", "play_on_awake", "volume", "music"}, "audio", *this);
    // Each audio block adds a source of its own, also on an object whose prefab already brought
    // one.
    auto& a = o.add_component<AudioSource>();
    if (desc.contains("clip")) a.clip.path = string(desc["clip"], "audio.clip", *this);
    if (desc.contains("loop")) a.loop = boolean(desc["loop"], "audio.loop", *this);
    if (desc.contains("play_on_awake")) a.play_on_awake = boolean(desc["play_on_awake"], "audio.play_on_awake", *this);
    if (desc.contains("volume")) a.volume = number(desc["volume"], "audio.volume", *this);
    if (desc.contains("music")) a.music = boolean(desc["music"], "audio.music", *this);
}

// Adds one tween component for each entry. The list does not replace tweens from a prefab; it adds
// to them. Each entry is built disabled, filled in completely and only then switched on.
void SceneLoader::read_tweens(GameObject& o, const json& list) {
    if (!list.is_array()) fail("\"tweens\" must be a list");
    for (const auto& desc : list) {
        check_keys(desc, {"type", "from", "to", "duration", "delay", "style", "easing", "enabled", "ignore_time_scale"},
                   "tween", *this);
        const std::string type = desc.contains("type") ? string(desc["type"], "tween.type", *this) : "";
        Tweener* t = nullptr;
        // The z for "from" and "to" when the scene leaves it out. For a scale it is 1, so that
        // "from": 0.5 means {0.5, 0.5, 1} and depth keeps its size; the other types take 0.
        const float default_z = type == "scale" ? 1.0f : 0.0f;
        // A key that is missing leaves the value the component was made with.
        auto v3 = [&](const char* key, Vec3& out) {
            if (desc.contains(key)) out = vec3(desc[key], std::string("tween.") + key, *this, default_z);
        };
        // Tweens are made disabled so that adding one does not play it before the scene says so.
        if (type == "position") {
            auto& p = o.add_component<TweenPosition>();
            p.set_enabled(false);
            v3("from", p.from);
            v3("to", p.to);
            t = &p;
        } else if (type == "scale") {
            auto& p = o.add_component<TweenScale>();
            p.set_enabled(false);
            v3("from", p.from);
            v3("to", p.to);
            t = &p;
        } else if (type == "rotation") {
            auto& p = o.add_component<TweenRotation>();
            p.set_enabled(false);
            v3("from", p.from);
            v3("to", p.to);
            t = &p;
        } else if (type == "color") {
            auto& p = o.add_component<TweenColor>();
            p.set_enabled(false);
            // Colours do not fit the v3 helper, which fills a Vec3, and parse_color's own error
            // still needs the file and object added.
            try {
                if (desc.contains("from")) p.from = parse_color(desc["from"]);
                if (desc.contains("to")) p.to = parse_color(desc["to"]);
            } catch (const SceneError& e) {
                fail(std::string("tween.") + e.what());
            }
            t = &p;
        } else {
            fail("tween.type '" + type + "' is not position, scale, rotation or color");
        }
        // An unknown type has thrown by now, so t points to one of the four tweens and the shared
        // settings can be written through the base class.
        if (desc.contains("duration")) t->duration = number(desc["duration"], "tween.duration", *this);
        if (desc.contains("delay")) t->delay = number(desc["delay"], "tween.delay", *this);
        if (desc.contains("ignore_time_scale"))
            t->ignore_time_scale = boolean(desc["ignore_time_scale"], "tween.ignore_time_scale", *this);
        if (desc.contains("style")) {
            const std::string s = string(desc["style"], "tween.style", *this);
            if (s == "once")
                t->style = TweenStyle::Once;
            else if (s == "loop")
                t->style = TweenStyle::Loop;
            else if (s == "pingpong")
                t->style = TweenStyle::PingPong;
            else
                fail("tween.style '" + s + "' is not once, loop or pingpong");
        }
        if (desc.contains("easing")) {
            const std::string e = string(desc["easing"], "tween.easing", *this);
            // parse_easing writes the result straight into the tween and returns false for a name
            // it does not know.
            if (!parse_easing(e, t->easing)) fail("tween.easing '" + e + "' is unknown");
        }
        // Switching on comes last, when range, duration, delay, style and easing are all in place.
        // A tween runs unless the scene says "enabled": false.
        const bool enabled = desc.contains("enabled") ? boolean(desc["enabled"], "tween.enabled", *this) : true;
        if (enabled) t->set_enabled(true);
    }
}

// Makes each controller by its registered name and attaches it at once. Its fields have to wait,
// since a value such as "#CoinsPanel" may name an object further down the scene. A missing type is
// looked up as an empty name.
void SceneLoader::read_controllers(GameObject& o, const json& list) {
    if (!list.is_array()) fail("\"controllers\" must be a list");
    for (const auto& desc : list) {
        check_keys(desc, {"type", "enabled", "fields"}, "controller", *this);
        const std::string type = desc.contains("type") ? string(desc["type"], "controller.type", *this) : "";
        auto controller = m_world.registry().create(type);
        if (!controller) fail("unknown controller type '" + type + "'");
        // Ownership moves to the object here, so from now on the controller is reached through a
        // reference and the queue below keeps a plain pointer to it.
        Behaviour& b = static_cast<Behaviour&>(o.add_component(std::move(controller)));
        if (desc.contains("enabled")) b.set_enabled(boolean(desc["enabled"], "controller.enabled", *this));
        if (desc.contains("fields")) {
            if (!desc["fields"].is_object()) fail(type + ".fields must be an object");
            m_controllers.push_back({&b, &desc["fields"], &o});
        }
    }
}

namespace {
// Gives the first controller of that type on the object itself. Components that are not a
// Behaviour are passed over by the cast.
Behaviour* controller_on(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->type_name() == type) return b;
    return nullptr;
}

// Searches depth first: the object, then the whole subtree of its first child before the second
// child is looked at. A deep match under the first child thus wins over a direct second child.
Behaviour* controller_below(const GameObject& o, std::string_view type) {
    if (Behaviour* b = controller_on(o, type)) return b;
    for (const GameObject* c : o.children())
        if (Behaviour* b = controller_below(*c, type)) return b;
    return nullptr;
}
}  // namespace

// {"Type": {"field": value}}: fields of the first controller of that type in the copy (the object
// itself, then its children), set after the prefab's own values.
void SceneLoader::read_prefab_fields(GameObject& o, const json& by_type) {
    if (!by_type.is_object()) fail("\"fields\" must be an object of controller types");
    for (const auto& item : by_type.items()) {
        Behaviour* controller = controller_below(o, item.key());
        if (!controller) fail("\"fields\": the prefab has no " + item.key());
        if (!item.value().is_object()) fail("\"fields\"." + item.key() + " must be an object");
        // Goes into the queue behind the entries that the inner create call made for the prefab.
        // The queue is run in order, so the later value wins: a field that is 3 in the prefab and
        // 5 here is set to 3 and then to 5.
        m_controllers.push_back({controller, &item.value(), &o});
    }
}

// Works through both queues in the order they were filled, all fields before the first binding. It
// runs once at the end of each load or instantiate, never between objects, because references need
// the complete set.
void SceneLoader::second_pass() {
    for (const auto& p : m_controllers) {
        m_current = p.object;
        const TypeInfo* info = p.controller->type_info();
        for (const auto& item : p.fields->items()) {
            const FieldInfo* field = info->find_field(item.key());
            // Set before the lookup is tested, so that an unknown field and an error inside the
            // setter are both reported with type and field name.
            m_current_field = info->name + "." + item.key();
            if (!field) fail("unknown field '" + item.key() + "' of " + info->name);
            field->set(*p.controller, item.value(), *this);
        }
        // Without this, an error in a binding would still name the last field that was set.
        m_current_field.clear();
    }
    // The entries point into JSON that may be gone after the load. Emptying the list keeps the
    // next instantiate from setting these fields again.
    m_controllers.clear();
    for (const auto& p : m_bindings) {
        // More than a label for errors: binding starts its search for a controller at this object
        // when no target is given.
        m_current = p.object;
        bind_events(*p.object, *p.desc);
    }
    m_bindings.clear();
}

void SceneLoader::bind_events(GameObject& o, const json& desc) {
    if (desc.contains("button")) {
        const json& b = desc["button"];
        check_keys(b, {"interactable", "on_click"}, "button", *this);
        auto& button = o.add_component<Button>();
        if (b.contains("interactable")) button.interactable = boolean(b["interactable"], "button.interactable", *this);
        if (b.contains("on_click")) button.on_click = callbacks(b["on_click"]);
    }
    if (desc.contains("events")) {
        const json& e = desc["events"];
        check_keys(e, {"pointer_down", "pointer_up", "click", "begin_drag", "drag", "end_drag"}, "events", *this);
        auto& trigger = o.add_component<EventTrigger>();
        if (e.contains("pointer_down")) trigger.pointer_down = callbacks(e["pointer_down"]);
        if (e.contains("pointer_up")) trigger.pointer_up = callbacks(e["pointer_up"]);
        if (e.contains("click")) trigger.click = callbacks(e["click"]);
        if (e.contains("begin_drag")) trigger.begin_drag = callbacks(e["begin_drag"]);
        if (e.contains("drag")) trigger.drag = callbacks(e["drag"]);
        if (e.contains("end_drag")) trigger.end_drag = callbacks(e["end_drag"]);
    }
}

// A single binding may stand without a list around it. An empty list is accepted and gives an
// empty result; null, a number or a boolean is refused.
Callbacks SceneLoader::callbacks(const json& list) {
    Callbacks out;
    if (list.is_string() || list.is_object()) {
        out.add(binding(list));
    } else if (list.is_array()) {
        for (const auto& b : list) out.add(binding(b));
    } else {
        fail("a binding is \"Type.Method\", {\"call\": ..., \"target\": ..., \"arg\": ...} or a list of them");
    }
    return out;
}

// Turns one entry into a method, the controller it is called on and an optional fixed argument.
// Type, method, target and argument are all checked here, so a wrong name stops the load instead
// of showing up at the first click.
EventBinding SceneLoader::binding(const json& desc) {
    std::string call;
    const json* target = nullptr;
    const json* arg = nullptr;
    const json* text = nullptr;
    if (desc.is_string()) {
        call = desc.get<std::string>();
    } else {
        check_keys(desc, {"call", "target", "arg", "text"}, "binding", *this);
        call = desc.contains("call") ? string(desc["call"], "binding.call", *this) : "";
        if (desc.contains("target")) target = &desc["target"];
        if (desc.contains("arg")) arg = &desc["arg"];
        if (desc.contains("text")) text = &desc["text"];
    }
    const auto dot = call.find('.');
    if (dot == std::string::npos) fail("binding '" + call + "' is not Type.Method");
    // Split at the first dot: "TouchTools.BeginDrag" gives the type TouchTools and the method
    // BeginDrag. Further dots stay in the method name.
    const std::string type = call.substr(0, dot);
    const std::string method = call.substr(dot + 1);
    const TypeInfo* info = m_world.registry().find(type);
    if (!info) fail("binding '" + call + "': unknown controller type '" + type + "'");
    const MethodInfo* m = info->find_method(method);
    if (!m) fail("binding '" + call + "': " + type + " has no method '" + method + "'");
    // One name can be bound in several forms, and these checks settle which ones the entry may
    // use. A text needs the text form and excludes an object argument. If the name has only the
    // text form, the text is required; if it is also bound without one, it may be left out.
    if (text && !m->call_text) fail("binding '" + call + "' takes no text");
    if (text && arg) fail("binding '" + call + "': a text or an object argument, not both");
    if (!text && m->call_text && !m->call0 && !m->call1) fail("binding '" + call + "' needs its \"text\"");

    EventBinding b;
    // Points at the entry inside the registry, so the type must stay registered for as long as the
    // binding is used.
    b.method = m;
    b.label = call;
    Behaviour* controller = nullptr;
    if (target) {
        // A given target is taken literally: neither its parents nor its children are searched.
        // Comparing TypeInfo pointers works because the registry keeps one TypeInfo for each name.
        GameObject* t = object(string(*target, "binding.target", *this));
        for (const auto& c : t->components())
            if (auto* be = dynamic_cast<Behaviour*>(c.get()); be && be->type_info() == info) controller = be;
        if (!controller) fail("binding '" + call + "': '" + t->name() + "' has no " + type);
    } else {
        // The object's own controller (or its parents') first, then the first one in the scene.
        for (GameObject* o = m_current; o && !controller; o = o->parent())
            for (const auto& c : o->components())
                if (auto* be = dynamic_cast<Behaviour*>(c.get()); be && be->type_info() == info) {
                    // The break ends only the walk over the components. The outer loop stops
                    // through its own test of controller, so the nearest object on the way up
                    // wins.
                    controller = be;
                    break;
                }
        if (!controller) controller = find_controller(type);
        if (!controller) fail("binding '" + call + "': no " + type + " in the scene");
    }
    b.target = controller;
    if (text) {
        b.with_text = true;
        b.text = string(*text, "binding.text", *this);
    }
    if (arg) {
        if (!m->call1) fail("binding '" + call + "' takes no argument");
        // An explicit null fixes the argument too, but names no object. "arg": null and a missing
        // "arg" therefore differ in argument_fixed.
        b.argument_fixed = true;
        if (!arg->is_null()) b.argument = object(string(*arg, "binding.arg", *this));
    }
    return b;
}

// The scene being loaded first, then everything that lives already (long-lived objects).
Behaviour* SceneLoader::find_controller(std::string_view type) const {
    // m_created is a flat list that already holds the children, so looking at each object alone is
    // enough. The world's roots below need the search through their subtrees.
    for (const GameObject* o : m_created)
        if (Behaviour* b = controller_on(*o, type)) return b;
    for (const GameObject* root : m_world.roots())
        if (Behaviour* b = controller_below(*root, type)) return b;
    return nullptr;
}

// Resolves "#Name" or "#Name/rest/of/path" to an object and throws when there is none, so callers
// can use the result without a null test. For "#Panel/Row/Icon" the head is Panel and the rest,
// Row/Icon, is looked up below it.
GameObject* SceneLoader::object(std::string_view reference) {
    if (reference.empty() || reference[0] != '#') fail("reference '" + std::string(reference) + "' must start with #");
    const std::string_view path = reference.substr(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Without a slash the named object is the result itself. The test also guards the substr,
    // which needs a real slash position.
    auto resolve = [&](GameObject* o) -> GameObject* {
        return slash == std::string_view::npos ? o : o->find_child(path.substr(slash + 1));
    };
    // Several objects may share a name. One that lacks the rest of the path is passed over: for
    // "#Panel/Icon" a Panel without an Icon gives way to a later Panel that has one.
    for (GameObject* o : m_created)
        if (o->name() == head)
            if (GameObject* r = resolve(o)) return r;
    // Asked only after the objects this loader made, so they win over a long-lived object with the
    // same name.
    if (GameObject* o = m_world.find_any(path)) return o;
    fail("reference '" + std::string(reference) + "' names no object");
    return nullptr;  // not reached: fail() throws
}

// Has to throw every time. Code throughout the loader goes on after a failed check as if the value
// were good, for example reading v[0] or using a pointer just found to be null.
void SceneLoader::fail(const std::string& what) { fail_at(m_current, what); }

// Puts the message together from the outside in: file, object, field, problem. The object and
// field parts are left out when there is none. A bad field reads as the file, then "object '...'",
// then "field TouchTools.CoinsPanel", then what is wrong.
void SceneLoader::fail_at(const GameObject* o, const std::string& what) const {
    std::string message = m_file;
    if (o) message += ": object '" + o->path() + "'";
    if (!m_current_field.empty()) message += ": field " + m_current_field;
    throw SceneError(message + ": " + what);
}

}  // namespace engine

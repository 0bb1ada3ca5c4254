/*
 * Turns scene and prefab JSON into live objects of the World, in two passes. The first walks the
 * descriptions recursively: create makes an object, or builds its template and lays its own keys
 * over it, and queues controller fields and late components as pointers into the JSON. The second
 * works through those queues, when "#Name" references can reach objects made anywhere in the load.
 * The documents must therefore stay alive and unchanged until second_pass has run. The current
 * object and the field's owner, name and kind are shared state, so that fail can name the place
 * from any depth.
 */
#include "platform/scene/scene_loader.hpp"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/json_reader.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Counts levels of create below a root. A prefab costs a level of its own, since its template is
// built by a nested create for the same object.
constexpr int k_max_depth = 64;
constexpr int k_max_template_depth = 16;

// Reports a misspelled key instead of ignoring it. fail throws, so callers may treat the value as
// an object afterwards without testing it again.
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

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
int whole_number(const json& v, const std::string& what, SceneLoader& loader) {
    number(v, what, loader);  // a number, and a finite one
    const double d = v.get<double>();
    // Tested on the double, because converting a double outside the range of int is undefined.
    // Both limits have an exact double, so 2147483647 passes and 2147483648 is refused.
    if (!(d >= INT_MIN && d <= INT_MAX)) loader.fail(what + ": number out of range");
    return static_cast<int>(d);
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

// Throws directly rather than through fail: being static, it has no current object or m_file to
// name.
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
        // Limits get their own error type because World::load_scene_file stays in the running
        // scene for them when the load was asked for during play.
        if (problem.limit) throw SceneLimitError(message);
        throw SceneError(message);
    }
    return doc;
}

json SceneLoader::read_scene(std::string_view scene_name) {
    const auto path = m_world.settings().assets_dir / "scenes" / (std::string(scene_name) + ".json");
    // Set before reading, so that the checks below already name this file in their messages.
    m_file = path.string();
    json doc = read_json(path);
    check_keys(doc, {"name", "objects", "templates"}, "scene", *this);
    if (doc.contains("templates")) {
        if (!doc["templates"].is_object()) fail("\"templates\" must be an object of named templates");
        // A template cycle would otherwise show up only as runaway nesting in create, after World
        // had unloaded the old scene.
        check_template_nesting(doc["templates"]);
    }
    // load reads "objects" from a const document, where indexing a missing key is undefined, so
    // its presence has to be settled here.
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("scene needs an \"objects\" list");
    return doc;
}

// How many templates deep a template goes: 1 for one that uses none. Prefab files are counted
// as they are read (create), this sees the scene's own templates before anything is made.
int SceneLoader::template_nesting(const json& desc, const json& templates, std::map<std::string, int>& known,
                                  const std::string& where) {
    // The deepest template this description uses. For A with prefab B, where B uses none: B
    // measures 1, deepest becomes 1 and A returns 2.
    int deepest = 0;
    if (desc.is_object() && desc.contains("prefab") && desc["prefab"].is_string()) {
        const std::string name = desc["prefab"].get<std::string>();
        if (templates.contains(name)) {
            auto found = known.find(name);
            if (found == known.end()) {
                // The -1 marks a template whose measurement is still on the call stack; meeting it
                // again means a cycle, as in A using B using A. Finished results stay in known, so
                // a template used in many places is measured once.
                known[name] = -1;  // being measured
                const int below = template_nesting(templates[name], templates, known, "templates." + name);
                found = known.insert_or_assign(name, below).first;
            } else if (found->second < 0) {
                throw SceneLimitError(m_file + ": template '" + name + "' contains itself (at " + where + ")");
            }
            deepest = found->second;
            // A template that is already 16 deep may not be used by another one, as that would
            // make 17.
            if (deepest >= k_max_template_depth)
                throw SceneLimitError(m_file + ": templates inside templates deeper than " +
                                      std::to_string(k_max_template_depth) + " (at " + where + ")");
        }
    }
    if (desc.is_object() && desc.contains("children") && desc["children"].is_array()) {
        // A child is part of this template, not a template inside it, so the 1 it adds for itself
        // is taken off again: a plain child returns 1 and counts 0, a child with a one-deep prefab
        // returns 2 and counts 1.
        for (const auto& child : desc["children"])
            deepest = std::max(deepest, template_nesting(child, templates, known, where) - 1);
    }
    return deepest + 1;
}

void SceneLoader::check_template_nesting(const json& templates) {
    std::map<std::string, int> known;
    for (const auto& [name, desc] : templates.items()) {
        // Already measured while following the prefab of an earlier template.
        if (known.count(name)) continue;
        known[name] = -1;
        known[name] = template_nesting(desc, templates, known, "templates." + name);
    }
}

std::vector<GameObject*> SceneLoader::load(std::string_view scene_name, json& templates) {
    // The temporary document lives until the inner load returns, which is after its second pass,
    // so the queued pointers into it stay valid.
    return load(read_scene(scene_name), templates);
}

std::vector<GameObject*> SceneLoader::load(const json& doc, json& templates) {
    // Filled before the first create, which looks prefab names up in it and queues pointers into
    // it.
    templates = doc.contains("templates") ? doc["templates"] : json::object();
    std::vector<GameObject*> roots;
    for (const auto& desc : doc["objects"]) roots.push_back(&create(desc, nullptr, templates, 0));
    second_pass();
    return roots;
}

GameObject* SceneLoader::instantiate(std::string_view name, const json& templates, GameObject* parent) {
    const json* desc = nullptr;
    // The scene's own template comes before a prefab file of the same name, as in create. Before a
    // scene has been loaded the World's templates are JSON null, hence the is_object test.
    if (templates.is_object() && templates.contains(name)) {
        m_file = "scene '" + m_world.scene_name() + "' template '" + std::string(name) + "'";
        desc = &templates[std::string(name)];
    } else {
        const auto path = m_world.settings().assets_dir / "prefabs" / (std::string(name) + ".json");
        m_file = path.string();
        // Queued fields point into this document, so the loader keeps it. A deque does not move
        // its elements when one is appended, so pointers into earlier documents hold.
        desc = &m_owned_docs.emplace_back(read_json(path));
    }
    GameObject& copy = create(*desc, parent, templates, 0);
    second_pass();
    return &copy;
}

// Makes one object with its subtree. With a prefab, a nested create builds the template first, and
// this description is then applied to the same object: its tag or sort_order replaces the
// template's, while its controllers and children are added to those the template brought.
GameObject& SceneLoader::create(const json& desc, GameObject* parent, const json& templates, int depth) {
    if (depth > k_max_depth) fail("objects nested deeper than " + std::to_string(k_max_depth));
    // Comes first, so a misspelled key is reported before this description has created anything.
    check_object_keys(desc);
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
            base = &m_owned_docs.emplace_back(read_json(path));
        }
    }
    std::string name = desc.contains("name")            ? string(desc["name"], "name", *this)
                       : base && base->contains("name") ? (*base)["name"].get<std::string>()
                                                        : "GameObject";
    // Counted here too for prefab files, which read_scene does not open.
    if (base && ++m_template_depth > k_max_template_depth)
        fail("templates inside templates deeper than " + std::to_string(k_max_template_depth) + " (at prefab '" + name +
             "')");
    // m_template_depth holds the templates open at this moment: up before the nested create, down
    // after it. Templates used side by side therefore do not add up, only those inside one
    // another.
    GameObject& o = base ? create(*base, parent, templates, depth + 1) : m_world.create_object(name, parent);
    if (base) --m_template_depth;
    o.set_name(name);
    // The innermost create, the one without a base, registers the object, so an object built
    // through several templates is listed once.
    if (!base) m_created.push_back(&o);
    m_current = &o;
    if (desc.contains("tag")) o.set_tag(string(desc["tag"], "tag", *this));
    if (desc.contains("sort_order")) o.sort_order = whole_number(desc["sort_order"], "sort_order", *this);
    if (desc.contains("screen_space")) {
        if (o.parent()) fail("screen_space is for top-level objects (their children go with them)");
        o.screen_space = boolean(desc["screen_space"], "screen_space", *this);
    }
    // Goes by the registry's list, so components are made in that order whatever the order of the
    // keys in the file.
    for (const auto& key : m_world.registry().component_keys()) {
        const auto value = desc.find(key->key);
        if (value == desc.end()) continue;
        // These may refer to objects that come later in the file, so just the place of the value
        // is noted here.
        if (key->second_pass)
            m_second_pass_components.push_back({&o, key.get(), &*value});
        else
            read_component(o, *key, *value);
    }
    if (desc.contains("controllers")) read_controllers(o, desc["controllers"]);
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) fail("\"children\" must be a list");
        for (const auto& child : desc["children"]) create(child, &o, templates, depth + 1);
    }
    // Placed after the template and the children, because controller_below searches the subtree as
    // it stands now.
    if (desc.contains("fields")) {
        if (!base) fail("\"fields\" changes the controllers of a prefab; this object has no \"prefab\"");
        read_prefab_fields(o, desc["fields"]);
    }
    // Creating the children moved m_current to them; an error below belongs to this object again.
    m_current = &o;
    // Inactive objects are switched off last, so that awake waits for their first activation.
    if (desc.contains("active")) o.m_active = boolean(desc["active"], "active", *this);
    return o;
}

// The object's own keys, and one per built-in component.
void SceneLoader::check_object_keys(const json& desc) {
    static constexpr std::string_view k_object_keys[] = {
        "name", "tag", "active", "sort_order", "screen_space", "prefab", "fields", "controllers", "children"};
    if (!desc.is_object()) fail("object must be an object");
    for (const auto& item : desc.items()) {
        const std::string& key = item.key();
        if (std::find(std::begin(k_object_keys), std::end(k_object_keys), key) != std::end(k_object_keys)) continue;
        if (!m_world.registry().find_component_key(key)) fail("object: unknown key '" + key + "'");
    }
}

void SceneLoader::read_component(GameObject& o, const ComponentKey& key, const json& value) {
    using Shape = ComponentKey::Shape;
    const bool adjust = key.placement == Placement::Adjust;
    // A lone object makes one read_fields call and a list makes one per item, so OneOrList accepts
    // both {...} and [{...}, {...}]. The key's Adjust placement is passed on for the lone form;
    // list items pass false.
    if (key.shape == Shape::One || (key.shape == Shape::OneOrList && !value.is_array())) {
        read_fields(o, *key.type, key.label, value, adjust);
        return;
    }
    if (!value.is_array()) fail("\"" + key.key + "\" must be a list");
    for (const auto& item : value) {
        if (key.shape == Shape::OneOrList) {
            read_fields(o, *key.type, key.label, item, false);
            continue;
        }
        if (!item.is_object()) fail(key.label + " must be an object");
        // In the remaining shape each item picks its component type by this word. A missing word
        // is looked up as an empty name.
        const auto word = item.find("type");
        const std::string kind = word != item.end() ? string(*word, key.label + ".type", *this) : "";
        const TypeInfo* type = nullptr;
        std::vector<std::string_view> kinds;
        for (const auto& [name, info] : key.kinds) {
            if (name == kind) type = info;
            kinds.push_back(name);
        }
        if (!type) fail(key.label + ".type " + field_form::not_one_of(kind, kinds));
        // The word "type" is handed on because it selects the component and need not be one of its
        // fields; the key check would otherwise refuse it.
        read_fields(o, *type, key.label, item, false, "type");
    }
}

// One built-in component: its keys checked, then the component found or added, then its fields.
void SceneLoader::read_fields(GameObject& o, const TypeInfo& type, const std::string& label, const json& desc,
                              bool adjust, std::string_view word_key) {
    if (!desc.is_object()) fail(label + " must be an object");
    // Checked before attach, so that a bad key does not leave a half-set component on the object.
    for (const auto& item : desc.items())
        if (item.key() != word_key && !type.find_field(item.key())) fail(label + ": unknown key '" + item.key() + "'");
    set_fields(type, type.attach(o, adjust), label, desc, FieldKind::Component);
}

// In the order the type declares them; keys were checked before.
void SceneLoader::set_fields(const TypeInfo& type, void* self, const std::string& owner, const json& values,
                             FieldKind kind) {
    // Only pointers are kept, so owner and the field names must outlive the calls below, during
    // which fail may read them.
    m_field_owner = &owner;
    for (const FieldInfo& field : type.fields) {
        // A field without a name is a check: it takes no value from the file, and its absent
        // function runs at its place in the order, when the fields declared before it have been
        // handled.
        const bool check = field.name.empty();
        const auto value = check ? values.end() : values.find(field.name);
        m_field_name = &field.name;
        m_field_kind = check ? FieldKind::Check : kind;
        if (value != values.end())
            field.set(self, *value, *this);
        else if (field.absent)
            field.absent(self, *this);
    }
    // Without this, a later error would be worded as if it came from the last field.
    m_field_kind = FieldKind::None;
}

// Creates and attaches the controllers now but queues their fields, since a field may refer to an
// object that does not exist yet.
void SceneLoader::read_controllers(GameObject& o, const json& list) {
    if (!list.is_array()) fail("\"controllers\" must be a list");
    for (const auto& desc : list) {
        check_keys(desc, {"type", "enabled", "fields"}, "controller", *this);
        const std::string type = desc.contains("type") ? string(desc["type"], "controller.type", *this) : "";
        auto controller = m_world.registry().create(type);
        if (!controller) fail("unknown controller type '" + type + "'");
        // The object takes over ownership; the reference stays good for the queue because the
        // controller itself does not move.
        Behaviour& b = static_cast<Behaviour&>(o.add_component(std::move(controller)));
        if (desc.contains("enabled")) b.set_enabled(boolean(desc["enabled"], "controller.enabled", *this));
        if (desc.contains("fields")) {
            if (!desc["fields"].is_object()) fail(type + ".fields must be an object");
            m_controllers.push_back({&b, &desc["fields"], &o});
        }
    }
}

namespace {
Behaviour* controller_on(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->type_name() == type) return b;
    return nullptr;
}

// Depth first, the object itself before its children, so a match deep below the first child comes
// before one on the second child.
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
        // The nested create queued the template's own fields earlier and second_pass keeps the
        // queue's order: a template value of 3 is written first, an override of 5 after it.
        m_controllers.push_back({controller, &item.value(), &o});
    }
}

void SceneLoader::second_pass() {
    for (const auto& p : m_controllers) {
        m_current = p.object;
        const TypeInfo& info = *p.controller->type_info();
        // set_fields looks up declared names only, so an unknown key would go unnoticed without
        // this loop. Owner, name and kind are set by hand to get the field wording from fail.
        for (const auto& item : p.fields->items()) {
            if (info.find_field(item.key())) continue;
            m_field_owner = &info.name;
            m_field_name = &item.key();
            m_field_kind = FieldKind::Controller;
            fail("unknown field '" + item.key() + "' of " + info.name);
        }
        // set_fields takes a void pointer, which carries no type. Converting to Component first
        // fixes which base's address is handed over.
        set_fields(info, static_cast<Component*>(p.controller), info.name, *p.fields, FieldKind::Controller);
    }
    m_controllers.clear();
    for (const auto& p : m_second_pass_components) {
        // Needed for more than messages: binding starts its search for a controller at this
        // object.
        m_current = p.object;
        read_component(*p.object, *p.key, *p.value);
    }
    m_second_pass_components.clear();
}

Callbacks SceneLoader::callbacks(const json& list) {
    Callbacks out;
    // A single binding may stand without a list. Other kinds of value, null included, are refused.
    if (list.is_string() || list.is_object()) {
        out.add(binding(list));
    } else if (list.is_array()) {
        for (const auto& b : list) out.add(binding(b));
    } else {
        fail("a binding is \"Type.Method\", {\"call\": ..., \"target\": ..., \"arg\": ...} or a list of them");
    }
    return out;
}

EventBinding SceneLoader::binding(const json& desc) {
    std::string call;
    // A null pointer means the key was not given, which keeps a missing "arg" apart from "arg":
    // null.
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
    // Splits at the first dot: "Door.open" gives the type "Door" and the method "open".
    const auto dot = call.find('.');
    if (dot == std::string::npos) fail("binding '" + call + "' is not Type.Method");
    const std::string type = call.substr(0, dot);
    const std::string method = call.substr(dot + 1);
    const TypeInfo* info = m_world.registry().find(type);
    if (!info) fail("binding '" + call + "': unknown controller type '" + type + "'");
    const MethodInfo* m = info->find_method(method);
    if (!m) fail("binding '" + call + "': " + type + " has no method '" + method + "'");
    if (text && !m->call_text) fail("binding '" + call + "' takes no text");
    if (text && arg) fail("binding '" + call + "': a text or an object argument, not both");
    // The text may be left out when the method also has a form without it, call0 or call1.
    if (!text && m->call_text && !m->call0 && !m->call1) fail("binding '" + call + "' needs its \"text\"");

    EventBinding b;
    b.method = m;
    b.label = call;
    Behaviour* controller = nullptr;
    if (target) {
        GameObject* t = object(string(*target, "binding.target", *this));
        for (const auto& c : t->components())
            if (auto* be = dynamic_cast<Behaviour*>(c.get()); be && be->type_info() == info) controller = be;
        if (!controller) fail("binding '" + call + "': '" + t->name() + "' has no " + type);
    } else {
        // The object's own controller (or its parents') first, then the first one in the scene.
        for (GameObject* o = m_current; o && !controller; o = o->parent())
            for (const auto& c : o->components())
                if (auto* be = dynamic_cast<Behaviour*>(c.get()); be && be->type_info() == info) {
                    controller = be;
                    break;
                }
        // Reached when neither the object nor one of its ancestors has the type.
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
        // Set for null as well: the argument is then fixed to no object, which is not the same as
        // leaving "arg" out.
        b.argument_fixed = true;
        if (!arg->is_null()) b.argument = object(string(*arg, "binding.arg", *this));
    }
    return b;
}

// The scene being loaded first, then everything that lives already (long-lived objects).
Behaviour* SceneLoader::find_controller(std::string_view type) const {
    // m_created is flat and holds children too, so looking at each object alone is enough; the
    // World's roots need the recursive search.
    for (const GameObject* o : m_created)
        if (Behaviour* b = controller_on(*o, type)) return b;
    for (const GameObject* root : m_world.roots())
        if (Behaviour* b = controller_below(*root, type)) return b;
    return nullptr;
}

// Resolves "#Name" or "#Name/child". For "#Panel/Title" the path is "Panel/Title", head is "Panel"
// and find_child gets "Title".
GameObject* SceneLoader::object(std::string_view reference) {
    if (reference.empty() || reference[0] != '#') fail("reference '" + std::string(reference) + "' must start with #");
    const std::string_view path = reference.substr(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    auto resolve = [&](GameObject* o) -> GameObject* {
        return slash == std::string_view::npos ? o : o->find_child(path.substr(slash + 1));
    };
    // Several objects may share a name: if the rest of the path is missing below one of them, the
    // next is tried. Among full matches the one created first wins.
    for (GameObject* o : m_created)
        if (o->name() == head)
            if (GameObject* r = resolve(o)) return r;
    if (GameObject* o = m_world.find_any(path)) return o;
    fail("reference '" + std::string(reference) + "' names no object");
    return nullptr;  // not reached: fail() throws
}

namespace {
// A built-in key reads as a sentence ("rect.pos expects [x, y]", "camera.height must be more than
// 0", "image.fill_method 'spiral' is not ..."); a message of its own follows a colon
// ("rect.pos: number out of range").
bool continues_the_key(std::string_view what) {
    return what.starts_with("expects") || what.starts_with("must") || what.starts_with("'");
}
}  // namespace

void SceneLoader::fail(const std::string& what) {
    // The cases need no break, as fail_at does not return. A controller field with owner "Door"
    // and name "speed" gives "field Door.speed: expects a number".
    switch (m_field_kind) {
        case FieldKind::None:
            break;
        case FieldKind::Component:
            fail_at(m_current, *m_field_owner + "." + *m_field_name + (continues_the_key(what) ? " " : ": ") + what);
        case FieldKind::Check:
            fail_at(m_current, *m_field_owner + " " + what);
        case FieldKind::Controller:
            fail_at(m_current, "field " + *m_field_owner + "." + *m_field_name + ": " + what);
    }
    fail_at(m_current, what);
}

// Throws a plain SceneError, so a depth limit hit in create is not a SceneLimitError; here those
// come from read_json and the template nesting check.
void SceneLoader::fail_at(const GameObject* o, const std::string& what) const {
    std::string message = m_file;
    if (o) message += ": object '" + o->path() + "'";
    throw SceneError(message + ": " + what);
}

}  // namespace engine

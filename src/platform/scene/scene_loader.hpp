#pragma once
// SceneLoader: builds objects from scene files (assets/scenes/NAME.json) and templates.
//
// The loader knows objects, prefabs and controllers; the built-in components come from the
// Registry, each under its scene key with the fields its own bind() declares (registry.hpp).
// Loading runs in two passes: the first creates every object, component and controller; the
// second sets controller fields and makes the components whose key is bound late (buttons and
// events), so "#Name" references may point anywhere in the scene (inactive objects too, then
// long-lived ones). Any unknown key, type, method or field, a
// missing reference, a file that does not parse, a number out of range, nesting deeper than 64 or
// templates inside templates deeper than 16 throws SceneError with one line naming the file and
// the object or key (and the line, for parse errors). docs/ARCHITECTURE.md shows the format.

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/components/field_codec.hpp"

namespace engine {

class Behaviour;
struct ComponentKey;
class GameObject;
struct TypeInfo;
class World;

class SceneLoader : public FieldResolver {
public:
    explicit SceneLoader(World& world) : m_world(world) {}

    // Creates the scene's objects and returns its top-level ones. `templates` receives the
    // scene's "templates" section for later instantiate() calls.
    std::vector<GameObject*> load(std::string_view scene_name, nlohmann::json& templates);
    // The same in two steps, so that a scene that cannot be read leaves the current one alone:
    // read_scene reads and checks the file (syntax, numbers, nesting, templates inside templates)
    // and creates nothing; load(doc) then makes the objects.
    nlohmann::json read_scene(std::string_view scene_name);
    std::vector<GameObject*> load(const nlohmann::json& doc, nlohmann::json& templates);
    // Copies a template: from `templates` (the scene's) or assets/prefabs/NAME.json.
    GameObject* instantiate(std::string_view template_name, const nlohmann::json& templates, GameObject* parent);

    // Reads and parses a JSON file; parse errors come back as "FILE:LINE:COLUMN: message".
    static nlohmann::json read_json(const std::filesystem::path& file);

    // FieldResolver
    GameObject* object(std::string_view reference) override;
    Callbacks callbacks(const nlohmann::json& list) override;
    [[noreturn]] void fail(const std::string& what) override;

private:
    struct PendingController {
        Behaviour* controller;
        const nlohmann::json* fields;
        GameObject* object;
    };
    // A key bound in the second pass, once every object of the scene exists (button, events).
    struct PendingComponent {
        GameObject* object;
        const ComponentKey* key;
        const nlohmann::json* value;
    };
    // What the field being read is, for the messages of fail().
    enum class FieldKind { None, Component, Check, Controller };

    GameObject& create(const nlohmann::json& desc, GameObject* parent, const nlohmann::json& templates, int depth);
    void check_template_nesting(const nlohmann::json& templates);
    int template_nesting(const nlohmann::json& desc, const nlohmann::json& templates, std::map<std::string, int>& known,
                         const std::string& where);
    void check_object_keys(const nlohmann::json& desc);
    void read_component(GameObject& o, const ComponentKey& key, const nlohmann::json& value);
    void read_fields(GameObject& o, const TypeInfo& type, const std::string& label, const nlohmann::json& desc,
                     bool adjust, std::string_view word_key = {});
    void set_fields(const TypeInfo& type, void* self, const std::string& owner, const nlohmann::json& values,
                    FieldKind kind);
    void read_controllers(GameObject& o, const nlohmann::json& desc);
    void read_prefab_fields(GameObject& o, const nlohmann::json& by_type);
    void second_pass();
    EventBinding binding(const nlohmann::json& desc);
    Behaviour* find_controller(std::string_view type) const;
    [[noreturn]] void fail_at(const GameObject* o, const std::string& what) const;

    World& m_world;
    std::string m_file;                  // for messages
    std::vector<GameObject*> m_created;  // every object made by this load
    std::vector<PendingController> m_controllers;
    std::vector<PendingComponent> m_second_pass_components;
    std::deque<nlohmann::json> m_owned_docs;  // template documents read from files
    GameObject* m_current = nullptr;          // object whose fields are being read
    FieldKind m_field_kind = FieldKind::None;
    const std::string* m_field_owner = nullptr;  // "rect", or the controller's type
    const std::string* m_field_name = nullptr;
    int m_template_depth = 0;  // templates inside templates being created
};

}  // namespace engine

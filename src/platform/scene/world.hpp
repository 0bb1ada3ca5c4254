#pragma once
// World: the running game. Owns the objects of the current scene and of the long-lived ones, the
// clocks, input, routines, tweens, pointer events and trigger areas, and runs the frame.
//
// Frame order (fixed; tests depend on it):
//   1. platform events (window, keys, pointer, background/foreground)
//   2. fixed steps of 0.02 s for the game time that passed: fixed_update, the 3D physics step
//      (when the scene has 3D bodies) and its contact and trigger callbacks, the 2D trigger pass
//   3. pointer events, in the order they came
//   4. start for behaviours not yet started, then update
//   5. scheduled calls and routines whose waits are over, then tweens, then the steps of the
//      frame services (services.hpp: the ad networks' SDK step)
//   6. late_update
//   7. the GUI pass (on_gui), then draw
//   8. destruction, a requested scene load, the save file if it changed
//
// The objects, components and systems below reach the World as their ObjectHost
// (objects/object_host.hpp), which it implements; game code is handed the World itself.
//
// Contents: objects · lookups · scenes · time and services · the frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backends/input.hpp"
#include "platform/objects/camera_view.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"
#include "platform/objects/require.hpp"
#include "platform/physics3d/raycast_hit.hpp"
#include "platform/scene/services.hpp"
#include "platform/storage/recorder.hpp"
#include "platform/systems/event_system.hpp"
#include "platform/systems/random.hpp"
#include "platform/systems/scheduler.hpp"
#include "platform/systems/time.hpp"
#include "platform/systems/trigger_system.hpp"
#include "platform/systems/tween_system.hpp"

namespace engine {

class Backend;
class Behaviour;
class Camera;
class PhysicsWorld;
class Prefs;
class Registry;

// What may sound: the background music (AudioSource::music) and every other sound. `muted`
// silences both for the whole run (--mute) whatever the two switches say.
struct SoundSwitches {
    bool music = true;
    bool effects = true;
    bool muted = false;
};

struct WorldSettings {
    std::filesystem::path assets_dir;  // holds scenes/, prefabs/, sprites/, sounds/
    std::filesystem::path data_dir;    // screenshots and the log go here
    std::uint64_t seed = 1;
    bool scripted = false;  // a script plays the run (tests, replays): it must repeat
};

class World final : public ObjectHost {
public:
    World(const Registry& registry, Backend& backend, Prefs& prefs, WorldSettings settings);
    ~World() override;

    // --- objects -------------------------------------------------------------------------------
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // Asks for destruction at the end of the frame (the object and its children).
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Copies a template of the current scene ("templates") or of assets/prefabs/NAME.json.
    GameObject* instantiate(std::string_view template_name, GameObject* parent = nullptr);
    void dont_destroy_on_load(GameObject& object);
    // Like dont_destroy_on_load, but when a long-lived object of the same name exists already the
    // newcomer is destroyed instead and false is returned (music, ad service: never two).
    bool keep_unique_across_scenes(GameObject& object);
    // Calls awake on behaviours of active objects that have not had it yet.
    void awaken(GameObject& root) override;

    // --- lookups ---------------------------------------------------------------------------------
    // Active objects only. A path is "Name/Child/#2": the first name anywhere, then children by
    // name or by index.
    GameObject* find(std::string_view name_or_path) const override;
    // Also inactive objects (tests, tools).
    GameObject* find_any(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type() const {
        for (GameObject* root : m_roots)
            if (auto* t = find_component_below<T>(*root)) return t;
        return nullptr;
    }
    // roots() and roots_in_draw_order(): see ObjectHost.

    // --- scenes ----------------------------------------------------------------------------------
    // Both take effect at the end of the frame; the last request of a frame wins.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    // Loads at once (start-up, tests). Returns false and sets error() when the scene is broken.
    bool load_scene_now(std::string_view name);
    const std::string& scene_name() const { return m_scene_name; }
    int scene_index() const { return m_scene_index; }
    const std::vector<std::string>& build_list() const { return m_build_list; }
    int build_index_of(std::string_view name) const;
    // Set when a scene could not be loaded; the app then exits with status 2. A scene asked for
    // during play whose file is past the loader's limits (SceneLimitError) is logged in one line
    // instead, and the game stays in the scene it is in.
    const std::optional<std::string>& error() const { return m_error; }

    // --- time and services ---------------------------------------------------------------------
    const Time& time() const { return m_time; }
    void set_time_scale(float scale) { m_time.time_scale = scale < 0.0f ? 0.0f : scale; }
    float time_scale() const { return m_time.time_scale; }
    float delta_time() const { return m_time.delta_time; }

    Input& input() { return m_input; }
    Scheduler& scheduler() { return m_scheduler; }
    TweenSystem& tweens() { return m_tweens; }
    EventSystem& events() { return m_events; }
    TriggerSystem& triggers() { return m_triggers; }
    Random& random() { return m_random; }
    Recorder& recorder() { return m_recorder; }
    Prefs& prefs() { return m_prefs; }
    Backend& backend() override { return m_backend; }
    // What the app added beyond that (the analytics, the ad networks), found by type.
    Services& services() { return m_services; }
    const Services& services() const { return m_services; }

    // A screen over the whole game, such as a full-screen ad: while `screen` is active, the back
    // key goes to `on_back` (the game does not see that press) and the GUI pass draws nothing and
    // takes no touch. One at a time; the last one set counts, nullptr sets none.
    void set_modal_screen(GameObject* screen, std::function<void()> on_back);
    bool modal_screen_shown() const;

    // Sources whose switch goes off stop (a loop is held and starts again when it comes back on).
    void set_sound_switches(SoundSwitches switches);
    const SoundSwitches& sound_switches() const { return m_sound; }
    // Whether a source may sound now: a music source asks the music switch, any other the effects.
    bool sound_allowed(bool music) const override {
        return !m_sound.muted && (music ? m_sound.music : m_sound.effects);
    }

    // The 3D physics (physics3d/physics_world.hpp), made when the first collider or rigid body
    // appears; a scene without them has none and pays nothing for it. A scene change starts it
    // afresh.
    PhysicsWorld& physics();
    PhysicsWorld* physics_if_any() const { return m_physics.get(); }
    // The nearest 3D collider along a ray (world units); nothing when there is no 3D physics or
    // nothing is there. See PhysicsWorld::raycast.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                      QueryTriggers triggers = QueryTriggers::Hit);
    const Registry& registry() const { return m_registry; }
    const WorldSettings& settings() const { return m_settings; }

    // The main camera's view (components/camera.hpp): the first enabled Camera on an active
    // object, else the canvas view (1:1 canvas units, looking at the canvas from z = -10).
    CameraView camera_view() const override;
    // The view an object is drawn and touched through: the canvas view when its top-level object
    // is screen space, else the main camera's.
    CameraView view_of(const GameObject& object) const;
    // Screen point (logical canvas pixels, y up) at a depth in front of the main camera, to world;
    // without a camera depth 10 lands on the canvas plane z = 0.
    Vec3 screen_to_world(Vec3 screen) const { return camera_view().to_world(screen.xy(), screen.z); }
    // A point of the main camera's plane ((x, y) looking along z, (x, z) looking down) to the
    // screen; a whole world point goes through camera_view().to_screen.
    Vec2 world_to_screen(Vec2 plane_point) const { return camera_view().plane_to_screen(plane_point); }

    void quit() { m_quit_requested = true; }
    bool quit_requested() const { return m_quit_requested; }

    // --- the frame -------------------------------------------------------------------------------
    // Runs one frame of `real_seconds` of real time, in the fixed order above.
    void step_frame(double real_seconds);
    // The app goes to the background (true) or comes back: behaviours hear it, progress is saved.
    void application_pause(bool paused);
    // On quit: behaviours hear it and progress is saved.
    void shutdown();

    // guarded(what, f): calls into game code, logging what it throws (ObjectHost).

private:
    friend class SceneLoader;
    void on_component_added(Component& component) override;
    void on_deactivated(GameObject& object) override;
    void log_handler_error(std::string_view what, const std::exception& e) override;
    void save_progress();
    void close_modal_screen_on_back();
    void run_fixed_steps();
    void run_updates();
    void run_late_updates();
    void run_gui();
    void apply_destruction();
    void destroy_now(GameObject& object);
    void destroy_all();
    void mark_destroy(GameObject& object);
    void apply_scene_load();
    bool load_scene_file(std::string_view name, bool during_play);
    void unload_scene_objects();
    void load_build_list();
    template <class T>
    static T* find_component_below(const GameObject& o) {
        if (!o.active_in_hierarchy()) return nullptr;
        if (auto* t = o.get_component<T>()) return t;
        for (GameObject* c : o.children())
            if (auto* t = find_component_below<T>(*c)) return t;
        return nullptr;
    }

    const Registry& m_registry;
    Backend& m_backend;
    Prefs& m_prefs;
    WorldSettings m_settings;

    Time m_time;
    Input m_input;
    Scheduler m_scheduler;
    TweenSystem m_tweens;
    EventSystem m_events;
    TriggerSystem m_triggers;
    Random m_random;
    Recorder m_recorder;
    Services m_services;
    Ref<GameObject> m_modal_screen;
    std::function<void()> m_modal_on_back;
    SoundSwitches m_sound;

    std::unique_ptr<PhysicsWorld> m_physics;     // before the objects: their colliders leave it as they go
    mutable std::vector<Ref<Camera>> m_cameras;  // in creation order; gone ones are dropped when seen
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Behaviour*> m_behaviours;
    std::vector<GameObject*> m_destroy_objects;
    std::vector<Component*> m_destroy_components;
    bool m_destroying_all = false;

    std::vector<std::string> m_build_list;
    std::string m_scene_name;
    int m_scene_index = -1;
    std::unique_ptr<nlohmann::json> m_scene_templates;  // the scene's "templates" (instantiate)
    std::optional<std::string> m_pending_scene;
    std::optional<std::string> m_error;
    // Handler failures already logged in this scene: a handler that fails every frame (a missing
    // object in an update) is logged once per scene, not sixty times a second.
    std::unordered_set<std::size_t> m_logged_failures;
    static constexpr std::size_t k_logged_failures_limit = 1024;
    bool m_quit_requested = false;
    static constexpr double k_save_retry_seconds = 1.0;
    double m_next_save_attempt = 0.0;  // real time
};

}  // namespace engine

/*
 * Keeps the objects of a running game and drives them frame by frame. m_objects owns them, while
 * m_roots and the child lists link them; on_component_added sorts new components into the lists
 * that the phases of step_frame walk. destroy and load_scene only record a request, which the end
 * of the frame carries out, so that the phases do not lose objects halfway. A scene load reads and
 * checks the file, unloads the old scene, creates the new objects and then wakes them.
 */
#include "platform/scene/world.hpp"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/backends/backend.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/camera.hpp"
#include "platform/components/tweener.hpp"
#include "platform/gui/gui.hpp"
#include "platform/physics3d/physics_world.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/storage/prefs.hpp"

namespace engine {

// Members are initialised in the order the class declares them, not the order written here, so
// m_settings has to be declared before m_random, which reads the seed from it. A bad build list
// does not throw; it leaves its message in m_error.
World::World(const Registry& registry, Backend& backend, Prefs& prefs, WorldSettings settings)
    : ObjectHost(*this),
      m_registry(registry),
      m_backend(backend),
      m_prefs(prefs),
      m_settings(std::move(settings)),
      m_scheduler(m_time),
      m_tweens(m_time),
      m_events(*this),
      m_triggers(*this),
      m_random(m_settings.seed),
      m_scene_templates(std::make_unique<nlohmann::json>()) {
    m_behaviours.reserve(256);
    m_backend.gui().set_assets_dir(m_settings.assets_dir);
    load_build_list();
}

// The flag goes up first, so that destroy_now would run no on_destroy handler from here on.
// Scheduler, tweens and triggers are emptied while the objects they work on still exist.
World::~World() {
    m_destroying_all = true;
    m_scheduler.clear();
    m_tweens.clear();
    m_triggers.clear();
    destroy_all();
}

// Everything goes in the order destroy_now takes (root by root, children before their parent),
// without searching the lists once for every object: a scene of thousands of objects would take
// quadratic time to close. No handler runs any more and no object is looked for, so the lists are
// simply emptied; a parent still knows its children's places until it goes itself, right after them.
void World::destroy_all() {
    // Children before their parent: a root A with children B and C gives B, C, A.
    std::vector<GameObject*> order;
    order.reserve(m_objects.size());
    const auto children_first = [&order](const auto& self, GameObject& object) -> void {
        for (GameObject* child : object.children()) self(self, *child);
        order.push_back(&object);
    };
    for (GameObject* root : m_roots) children_first(children_first, *root);

    // Finds the owning slot of an object without a search through m_objects. The map points at the
    // slots themselves, so m_objects must not grow or shrink until the loop below is done; reset
    // leaves an empty slot in place.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>*> owner;
    owner.reserve(m_objects.size());
    for (auto& p : m_objects) owner.emplace(p.get(), &p);
    m_behaviours.clear();
    m_roots.clear();
    for (GameObject* object : order)
        if (const auto it = owner.find(object); it != owner.end()) it->second->reset();
    m_objects.clear();
}

void World::load_build_list() {
    const auto path = m_settings.assets_dir / "scenes" / "build.json";
    std::ifstream in(path);
    if (!in) {
        m_error = path.string() + ": build list not found";
        return;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        // A missing "scenes" key or a name that is not a string throws and ends in m_error, like a
        // syntax error. Names read before the failure stay in the list.
        for (const auto& name : json.at("scenes")) m_build_list.push_back(name.get<std::string>());
    } catch (const std::exception& e) {
        m_error = path.string() + ": " + e.what();
    }
}

// --- objects -----------------------------------------------------------------------------------

GameObject& World::create_object(std::string name, GameObject* parent) {
    // Ownership goes to m_objects; the parent's list or m_roots gets a plain pointer. An object is
    // linked in one of the two, and destroy_now relies on m_parent to know which. Nothing is woken
    // here, so the caller can finish the object first.
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    m_objects.push_back(std::move(owned));
    object.m_parent = parent;
    if (parent) {
        parent->m_children.push_back(&object);
    } else {
        m_roots.push_back(&object);
    }
    return object;
}

// Separate tests rather than a chain, so a component is entered wherever it fits. The first
// Collider or Rigidbody brings the physics world into being through physics().
void World::on_component_added(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        b->m_scheduler = &m_scheduler;
        m_behaviours.push_back(b);
    }
    if (auto* t = dynamic_cast<BoxTrigger2D*>(&component)) m_triggers.add(*t);
    if (auto* t = dynamic_cast<Tweener*>(&component)) m_tweens.add(*t);
    if (auto* c = dynamic_cast<Collider*>(&component)) physics().attach(*c);
    if (auto* r = dynamic_cast<Rigidbody*>(&component)) physics().attach(*r);
    if (auto* c = dynamic_cast<Camera*>(&component)) m_cameras.emplace_back(c);
}

// The first usable camera in the order they were added gives the view; without one the plain
// canvas view is used. References to cameras that are gone are dropped on the way, which is why a
// const method changes the list.
CameraView World::camera_view() const {
    std::erase_if(m_cameras, [](const Ref<Camera>& c) { return !c; });
    for (const Ref<Camera>& c : m_cameras)
        if (c->enabled() && !c->destroy_pending() && c->game_object().active_in_hierarchy()) return c->view();
    return CameraView::canvas();
}

// screen_space is read from the root alone; the loader refuses it on objects with a parent.
CameraView World::view_of(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->screen_space ? CameraView::canvas() : camera_view();
}

// Made on first use, so a scene without colliders or bodies has no simulation to step.
PhysicsWorld& World::physics() {
    if (!m_physics) m_physics = std::make_unique<PhysicsWorld>(*this);
    return *m_physics;
}

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float max_distance, QueryTriggers triggers) {
    // Asks m_physics directly instead of physics(), so a ray in a world without colliders does not
    // create a simulation.
    if (!m_physics) return std::nullopt;
    return m_physics->raycast(origin, direction, max_distance, triggers);
}

// Wakes a finished subtree, parents before children. An inactive object stops the walk, so its
// whole subtree stays asleep; a disabled behaviour on an active object is still woken.
void World::awaken(GameObject& root) {
    if (!root.active_in_hierarchy()) return;
    // Walked by index with the size read anew each time, because awake may add components and so
    // move the list. The same holds for the children below.
    for (std::size_t i = 0; i < root.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(root.components()[i].get());
        if (!b || b->m_awoken) continue;
        // Set before the call, so that a second awaken reached from inside awake does not run it
        // twice.
        b->m_awoken = true;
        guarded(b->type_name(), [&] { b->awake(); });
    }
    // Sounds start after the behaviours woke, so a duplicate that destroyed itself stays silent.
    for (const auto& c : root.components()) {
        if (auto* a = dynamic_cast<AudioSource*>(c.get()); a && !a->m_awoken) {
            a->m_awoken = true;
            if (a->play_on_awake && a->enabled() && !root.destroy_pending()) a->play();
        }
    }
    for (std::size_t i = 0; i < root.children().size(); ++i) awaken(*root.children()[i]);
}

void World::set_sound_switches(SoundSwitches switches) {
    m_sound = switches;
    // Rare (a settings screen, the start): walking every object beats keeping a list of sources.
    for (const auto& object : m_objects) {
        if (object->destroy_pending()) continue;
        for (const auto& c : object->components())
            if (auto* a = dynamic_cast<AudioSource*>(c.get())) a->follow_switches();
    }
}

void World::on_deactivated(GameObject& object) {
    // Routines end with their object's deactivation; they do not come back when it returns.
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_scheduler.stop_all(*b);
    // The whole subtree follows, since children stop being active together with their parent.
    for (GameObject* child : object.children()) on_deactivated(*child);
}

// Marks the whole subtree at once but queues just its top. A child cannot be queued after its
// parent, as it is already marked by then; queued before it, it is destroyed first and detached,
// so neither is destroyed twice.
void World::destroy(GameObject* object) {
    if (!object || object->m_destroy_pending) return;
    mark_destroy(*object);
    m_destroy_objects.push_back(object);
}

void World::mark_destroy(GameObject& object) {
    object.m_destroy_pending = true;
    for (GameObject* c : object.children()) mark_destroy(*c);
}

void World::destroy(Component* component) {
    if (!component || component->m_destroy_pending) return;
    component->m_destroy_pending = true;
    m_destroy_components.push_back(component);
}

void World::apply_destruction() {
    // Destroying may ask for more destruction (on_destroy handlers); run until nothing is left.
    while (!m_destroy_components.empty() || !m_destroy_objects.empty()) {
        // Taken out of the member first, because on_destroy may call destroy and append to that
        // list during the loop. The clear puts the moved-from vector into a known state.
        auto components = std::move(m_destroy_components);
        m_destroy_components.clear();
        for (Component* c : components) {
            GameObject& owner = c->game_object();
            if (owner.m_destroy_pending) continue;  // goes with its object below
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                guarded(b->type_name(), [&] { b->on_destroy(); });
                // Removed from the frame's list before the next statement frees the component, or
                // the phases would follow a dangling pointer.
                std::erase(m_behaviours, b);
            }
            std::erase_if(owner.m_components, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(m_destroy_objects);
        m_destroy_objects.clear();
        for (GameObject* o : objects) destroy_now(*o);
    }
}

void World::destroy_now(GameObject& object) {
    // Works on a copy, because each child takes itself out of this list through detach_child.
    for (GameObject* child : std::vector<GameObject*>(object.children())) destroy_now(*child);
    // Handlers run while the object is still linked to its parent, but after its children are
    // gone.
    for (const auto& c : object.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (!m_destroying_all) guarded(b->type_name(), [&] { b->on_destroy(); });
            std::erase(m_behaviours, b);
        }
    }
    if (object.m_parent) {
        object.m_parent->detach_child(&object);
    } else {
        std::erase(m_roots, &object);
    }
    // Frees the object; the reference is dead from here on.
    std::erase_if(m_objects, [&](const auto& p) { return p.get() == &object; });
}

// The mark goes on the root, because unload_scene_objects looks at roots only: an object survives
// together with its whole tree.
void World::dont_destroy_on_load(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->m_survives_loads = true;
}

// For an object that several scenes contain. Say "Music" survived from the first scene: when the
// next scene brings another "Music", the new one finds the old root by name, asks for its own
// destruction and gets false. The first one gets true and is kept.
bool World::keep_unique_across_scenes(GameObject& object) {
    for (GameObject* root : m_roots) {
        if (root != &object && root->m_survives_loads && !root->m_destroy_pending && root->name() == object.name()) {
            destroy(&object);
            return false;
        }
    }
    dont_destroy_on_load(object);
    return true;
}

GameObject* World::instantiate(std::string_view template_name, GameObject* parent) {
    SceneLoader loader(*this);
    try {
        GameObject* copy = loader.instantiate(template_name, *m_scene_templates, parent);
        // Woken after the loader's second pass, so awake already sees the fields and references
        // set.
        if (copy) awaken(*copy);
        return copy;
    } catch (const SceneError& e) {
        spdlog::error("{}", e.what());
        return nullptr;
    }
}

// --- lookups -----------------------------------------------------------------------------------

namespace {
// Depth first, the object before its children. An object that is being destroyed, or is inactive
// when active_only is set, hides everything below it; as the walk starts at a root, testing
// active_self on the way down covers the ancestors.
GameObject* find_by_name(GameObject& o, std::string_view name, bool active_only) {
    if (o.destroy_pending() || (active_only && !o.active_self())) return nullptr;
    if (o.name() == name) return &o;
    for (GameObject* c : o.children())
        if (auto* f = find_by_name(*c, name, active_only)) return f;
    return nullptr;
}

void collect_tag(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
    if (o.destroy_pending() || !o.active_self()) return;
    if (o.compare_tag(tag)) out.push_back(&o);
    for (GameObject* c : o.children()) collect_tag(*c, tag, out);
}

// Looks for the first part of the path anywhere in the trees and for the rest below it. The first
// head found decides: if the rest is missing there, later roots are not tried.
GameObject* find_path(const std::vector<GameObject*>& roots, std::string_view path, bool active_only) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        GameObject* head = find_by_name(*root, first, active_only);
        if (!head) continue;
        if (slash == std::string_view::npos) return head;
        GameObject* found = head->find_child(path.substr(slash + 1));
        // The walk checked the head and what is above it, not the objects between it and the
        // result, hence active_in_hierarchy.
        if (found && (!active_only || found->active_in_hierarchy())) return found;
        return nullptr;
    }
    return nullptr;
}
}  // namespace

GameObject* World::find(std::string_view name_or_path) const { return find_path(m_roots, name_or_path, true); }

GameObject* World::find_any(std::string_view name_or_path) const { return find_path(m_roots, name_or_path, false); }

GameObject* World::find_with_tag(std::string_view tag) const {
    auto all = find_all_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

// Inactive objects and those being destroyed are left out together with their subtrees. The order
// is root by root, parents first, so find_with_tag returns the first of that order.
std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : m_roots) collect_tag(*root, tag, out);
    return out;
}

// --- scenes ------------------------------------------------------------------------------------

void World::load_scene(std::string_view name) { m_pending_scene = std::string(name); }

// Only notes the name; a later request in the same frame replaces it. An index outside the list
// leaves an earlier request standing.
void World::load_scene(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(m_build_list.size())) {
        spdlog::error("load_scene: no scene at build index {}", build_index);
        return;
    }
    m_pending_scene = m_build_list[static_cast<std::size_t>(build_index)];
}

// The first match, or -1 for a scene that is not in the build list; such a scene can still be
// loaded by name.
int World::build_index_of(std::string_view name) const {
    auto it = std::find(m_build_list.begin(), m_build_list.end(), name);
    return it == m_build_list.end() ? -1 : static_cast<int>(it - m_build_list.begin());
}

void World::unload_scene_objects() {
    // Requests still waiting are carried out first, so that a surviving root marked for
    // destruction does not slip into the next scene.
    apply_destruction();
    // A copy, because destroy_now takes the root out of m_roots.
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        if (!root->m_survives_loads) {
            // Marked before it goes, so that on_destroy handlers already see the whole tree as
            // being destroyed.
            mark_destroy(*root);
            destroy_now(*root);
        }
    m_events.reset();
    // Every scene starts a fresh simulation, so that it runs the same whatever ran before it.
    if (m_physics && m_physics->empty()) {
        m_physics.reset();
    } else if (m_physics) {
        m_physics->restart();
    }
}

// Not during play, so a file past the limits sets m_error here as well.
bool World::load_scene_now(std::string_view name) { return load_scene_file(name, false); }

bool World::load_scene_file(std::string_view name, bool during_play) {
    SceneLoader loader(*this);
    nlohmann::json doc;
    try {
        doc = loader.read_scene(name);
    } catch (const SceneError& e) {
        // Nothing is unloaded yet: a file past the limits asked for during play leaves the game
        // where it is; any other broken file is the game's own mistake and stops it (exit 2).
        const bool stay = during_play && dynamic_cast<const SceneLimitError*>(&e);
        if (!stay) m_error = e.what();
        spdlog::error("{}{}", e.what(), stay ? "; staying in scene '" + m_scene_name + "'" : std::string());
        return false;
    }
    // The point of no return: the new document is read and checked, and the old scene goes. A
    // failure from here on sets m_error whatever its type.
    unload_scene_objects();
    try {
        std::vector<GameObject*> created = loader.load(doc, *m_scene_templates);
        // Name and index are set before awaken, so that awake handlers see the new scene. Clearing
        // the logged failures lets the same message appear once more in this scene.
        m_scene_name = std::string(name);
        m_scene_index = build_index_of(name);
        m_logged_failures.clear();
        spdlog::info("scene '{}' loaded (build index {})", m_scene_name, m_scene_index);
        for (GameObject* root : created) awaken(*root);
        return true;
    } catch (const SceneError& e) {
        m_error = e.what();
        spdlog::error("{}", e.what());
        return false;
    }
}

void World::apply_scene_load() {
    if (!m_pending_scene) return;
    // The request is taken out before loading, so a load_scene call from an awake handler is kept
    // and waits for the next frame.
    const std::string name = std::move(*m_pending_scene);
    m_pending_scene.reset();
    load_scene_file(name, true);
}

// --- the frame ---------------------------------------------------------------------------------

void World::log_handler_error(std::string_view what, const std::exception& e) {
    std::string line = std::string(what) + ": " + e.what();
    if (m_logged_failures.size() >= k_logged_failures_limit) return;
    // Logs a message once per scene, since a handler that fails in every frame would flood the
    // log. Only hashes of the lines are kept.
    if (!m_logged_failures.insert(std::hash<std::string>{}(line)).second) return;
    spdlog::error("{}", line);
    // The failure that fills the last place is still logged, followed by this notice; after that
    // the size test above stops everything.
    if (m_logged_failures.size() == k_logged_failures_limit)
        spdlog::error("further handler failures in scene '{}' are not logged", m_scene_name);
}

void World::step_frame(double real_seconds) {
    m_time.frame += 1;
    m_time.real_delta_time = static_cast<float>(real_seconds);
    m_time.real_time += real_seconds;
    // Real time runs on uncapped, game time is capped and scaled. A frame of 0.02 s below the cap
    // at time_scale 0.5 moves game time by 0.01 s; one long stall moves it by the cap at most,
    // which also bounds the fixed steps to catch up.
    const double scaled = std::min(real_seconds, k_max_frame_time) * m_time.time_scale;
    m_time.delta_time = static_cast<float>(scaled);
    m_time.game_time += scaled;

    // 1. platform events
    m_backend.poll_events(*this, m_input);
    for (bool paused : m_input.pause_events()) application_pause(paused);
    close_modal_screen_on_back();
    // 2. fixed steps
    run_fixed_steps();
    // 3. pointer events
    m_events.process(m_input);
    // 4. start, update
    run_updates();
    // 5. scheduled calls, routines, tweens
    m_scheduler.update();
    m_tweens.update();
    m_services.step_frame();
    // 6. late update
    run_late_updates();
    // 7. the GUI pass, then draw
    run_gui();
    m_backend.draw(*this);
    // 8. end of frame
    m_input.end_frame();
    // Destruction comes before the scene load, and saving comes last, so that what on_destroy and
    // awake handlers wrote to the prefs is included.
    apply_destruction();
    apply_scene_load();
    save_progress();
}

void World::set_modal_screen(GameObject* screen, std::function<void()> on_back) {
    m_modal_screen = screen;
    // Clearing the screen drops its handler too, so that whatever the handler holds on to is not
    // kept alive.
    m_modal_on_back = screen ? std::move(on_back) : nullptr;
}

bool World::modal_screen_shown() const {
    const GameObject* screen = m_modal_screen.get();
    return screen && screen->active_self() && !screen->destroy_pending();
}

// A modal screen (a full-screen ad) is a screen of its own over the game, as on a phone: the back
// key goes to it, and the game underneath (an exit popup, a pause) does not see that press.
void World::close_modal_screen_on_back() {
    if (!m_input.key_down(Key::Back) || !modal_screen_shown()) return;
    // Both keys are taken before the handler runs, and also when there is no handler, so the press
    // does not reach the game below.
    m_input.take_key_down(Key::Back);
    m_input.take_key_down(Key::Escape);
    if (m_modal_on_back) m_modal_on_back();
}

void World::save_progress() {
    // After a failed save (full disk, read-only folder) try again once a second, not every frame.
    if (m_time.real_time < m_next_save_attempt) return;
    // Measured in real time, so retries go on while time_scale holds the game still.
    if (!m_prefs.save_if_dirty()) m_next_save_attempt = m_time.real_time + k_save_retry_seconds;
}

void World::run_fixed_steps() {
    if (m_time.time_scale <= 0.0f) return;
    // Catches up with game time in whole steps. With a step of 0.02 s and 0.05 s to cover, two
    // steps run and 0.01 s stays for the next frame. The epsilon keeps rounding in the sums from
    // delaying a step that is due.
    while (m_time.fixed_time + k_fixed_step <= m_time.game_time + k_time_epsilon) {
        m_time.fixed_time += k_fixed_step;
        for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
            Behaviour* b = m_behaviours[i];
            // start runs in a later phase, so a new behaviour gets its first fixed_update in the
            // following frame at the earliest.
            if (b->has_callback(k_fixed_update_callback) && b->m_started && b->is_active_and_enabled())
                guarded(b->type_name(), [&] { b->fixed_update(); });
        }
        // After the fixed_update handlers, so that the simulation works with what they have just
        // set; the triggers then follow the moved objects.
        if (m_physics) m_physics->step(static_cast<float>(k_fixed_step));
        m_triggers.step();
    }
}

void World::run_updates() {
    // A loop of its own, so that everything startable has started before the first update. A
    // behaviour added by a start handler lands at the end of the list and is started in this same
    // loop.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->m_started) continue;
        if (b->destroy_pending() || b->game_object().destroy_pending() || !b->is_active_and_enabled()) continue;
        // Covers behaviours that awaken has not reached, such as those whose object was inactive
        // when its scene was loaded.
        if (!b->m_awoken) {
            b->m_awoken = true;
            guarded(b->type_name(), [&] { b->awake(); });
        }
        if (!b->m_started) {
            b->m_started = true;
            guarded(b->type_name(), [&] { b->start(); });
        }
    }
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->has_callback(k_update_callback) && b->m_started && b->is_active_and_enabled())
            guarded(b->type_name(), [&] { b->update(); });
    }
}

void World::run_late_updates() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->has_callback(k_late_update_callback) && b->m_started && b->is_active_and_enabled())
            guarded(b->type_name(), [&] { b->late_update(); });
    }
}

void World::run_gui() {
    Gui& gui = m_backend.gui();
    // Real time, so the GUI keeps moving while the game is paused. begin_pass and end_pass stay
    // paired even when a modal screen skips the handlers between them.
    gui.begin_pass(m_input, m_time.real_delta_time);
    // The GUI draws over the scene: under a modal screen (a full-screen ad) it draws nothing and
    // takes no touch.
    const bool modal_shown = modal_screen_shown();
    for (std::size_t i = 0; i < m_behaviours.size() && !modal_shown; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b->has_callback(k_on_gui_callback) && b->m_started && b->is_active_and_enabled())
            guarded(b->type_name(), [&] { b->on_gui(gui); });
    }
    gui.end_pass();
}

void World::application_pause(bool paused) {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        // Needs no start first: a behaviour that is active and enabled hears of a pause even
        // before its first update.
        if (b->is_active_and_enabled()) guarded(b->type_name(), [&] { b->on_application_pause(paused); });
    }
    // Saved at once, because a phone may end an app in the background without giving it another
    // frame.
    if (paused) m_prefs.save();
}

void World::shutdown() {
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        // Inactive and disabled behaviours are told as well, unlike in the frame phases. The save
        // comes afterwards and so includes what these handlers store.
        guarded(b->type_name(), [&] { b->on_application_quit(); });
    }
    m_prefs.save();
}

}  // namespace engine

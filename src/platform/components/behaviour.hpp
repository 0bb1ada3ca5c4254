#pragma once
// Behaviour: the base of every controller.
//
// Callbacks (all optional), in the order the World calls them within a frame:
//   awake                 once, when the object is created active (or first activated)
//   start                 once, before the first update
//   fixed_update          every fixed step of 0.02 s game time (none while the time scale is 0)
//   on_collision_enter    after a 3D physics step, when a solid collider of this object started to
//                         touch one of `other` (one of the two on a dynamic Rigidbody)
//   on_collision_exit     after a 3D physics step, when they stopped touching (not when `other` was
//                         destroyed or deactivated meanwhile)
//   on_trigger_enter      after a 3D physics step, when a 3D trigger started to overlap (once per
//                         overlap; one of the two objects has a Rigidbody)
//   on_trigger_enter_2d   when a 2D trigger area starts to overlap another (during fixed steps)
//   update / late_update  every frame, not scaled: callers that need seconds read delta_time()
//   on_gui                every frame after late_update (step 7): labels and buttons of the
//                         immediate-mode GUI, shown in this frame only (gui/gui.hpp)
//   on_application_pause  the app went to the background (true) or came back (false)
//   on_application_quit   once, before the world shuts down
//   on_destroy            when the object or the component goes (end of frame or scene change)
// Callbacks run only while the behaviour is enabled and its object active in the hierarchy
// (on_destroy and on_application_quit always run).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/components/routine.hpp"
#include "platform/components/routine_scheduler.hpp"
#include "platform/components/type_info.hpp"
#include "platform/objects/component.hpp"

namespace engine {

class BoxTrigger2D;
class GameObject;
class Gui;

class Behaviour : public Component {
public:
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_collision_enter(GameObject& /*other*/) {}
    virtual void on_collision_exit(GameObject& /*other*/) {}
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_trigger_enter_2d(BoxTrigger2D& /*other*/) {}
    virtual void on_gui(Gui& /*gui*/) {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}

    // The registered controller type (null for behaviours created in code without a type).
    const TypeInfo* type_info() const { return m_type; }
    std::string_view type_name() const;
    bool is_active_and_enabled() const;
    // Whether this behaviour overrides the callback (behaviours made in code without a type
    // are asked every one).
    bool has_callback(FrameCallbacks callback) const { return (m_frame_callbacks & callback) != 0; }

    // Timed routines of this behaviour. A routine started by name must be registered in bind().
    void start_routine(Routine routine, std::string name = {});
    bool start_routine(std::string_view name, GameObject* argument = nullptr);
    void stop_routine(std::string_view name);
    void stop_all_routines();

    // Scheduled calls of this behaviour's registered methods, in game seconds.
    void invoke(std::string_view method, float delay);
    void invoke_repeating(std::string_view method, float delay, float period);
    void cancel_invoke(std::string_view method = {});
    bool is_invoking(std::string_view method = {}) const;

    // Lookups, forwarded to the World. find() sees active objects only; require() logs nothing and
    // throws ObjectNotFound, which ends the running handler at that step (the World logs it).
    GameObject* find(std::string_view name_or_path) const;
    GameObject& require(std::string_view name_or_path) const;

private:
    friend class World;
    friend class Registry;
    const TypeInfo* m_type = nullptr;
    RoutineScheduler* m_scheduler = nullptr;  // the World's, set when it registers this behaviour
    std::uint8_t m_frame_callbacks = k_every_frame_callback;
    bool m_awoken = false;
    bool m_started = false;
};

// The frame callbacks that T, or a class between it and Behaviour, declares: `&T::update` names
// Behaviour's own function exactly when nobody overrode it.
template <class T>
constexpr std::uint8_t frame_callbacks_of() {
    std::uint8_t callbacks = 0;
    if (!std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>) callbacks |= k_fixed_update_callback;
    if (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) callbacks |= k_update_callback;
    if (!std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>) callbacks |= k_late_update_callback;
    if (!std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)(Gui&)>) callbacks |= k_on_gui_callback;
    return callbacks;
}

}  // namespace engine

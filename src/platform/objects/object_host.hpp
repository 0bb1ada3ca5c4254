#pragma once
// ObjectHost: the World as its objects see it.
//
// GameObject, its components and the systems that walk them sit below the World (which owns and
// drives them), so they do not include it: what they ask of it is declared here and the World
// implements it. Game code is handed the World itself (world()); the objects only keep it.
//
// Kept here as data: the top-level objects in sibling order, which an object joins and leaves
// when its parent changes, and the pool the frames of the components' routines come from (it
// outlives everything of the World that can hold a routine).

#include <exception>
#include <string_view>
#include <vector>

#include "platform/objects/frame_pool.hpp"

namespace engine {

class Backend;
class Component;
struct CameraView;
class GameObject;
class World;

class ObjectHost {
public:
    explicit ObjectHost(World& world) : m_world(world) {}
    virtual ~ObjectHost() = default;
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    World& world() const { return m_world; }

    const std::vector<GameObject*>& roots() const { return m_roots; }
    // Roots in draw order (by sort_order, then creation).
    void roots_in_draw_order(std::vector<GameObject*>& out) const;
    FramePool& routine_frames() { return m_routine_frames; }

    // Active objects only. A path is "Name/Child/#2": the first name anywhere, then children by
    // name or by index.
    virtual GameObject* find(std::string_view name_or_path) const = 0;
    // The main camera's view, else the canvas view.
    virtual CameraView camera_view() const = 0;
    virtual Backend& backend() = 0;
    // Whether a source may sound now: a music source asks the music switch, any other the effects.
    virtual bool sound_allowed(bool music) const = 0;

    // Calls into game code, logging (never propagating) what it throws.
    template <class F>
    void guarded(std::string_view what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            log_handler_error(what, e);
        }
    }

protected:
    friend class GameObject;
    // What an object tells its World: a component came, the object went active or inactive.
    virtual void on_component_added(Component& component) = 0;
    virtual void awaken(GameObject& root) = 0;
    virtual void on_deactivated(GameObject& object) = 0;
    virtual void log_handler_error(std::string_view what, const std::exception& e) = 0;

    std::vector<GameObject*> m_roots;

private:
    World& m_world;
    FramePool m_routine_frames;
};

}  // namespace engine

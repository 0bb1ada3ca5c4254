#pragma once
// Component: a piece of data or behaviour attached to one GameObject.

#include "platform/objects/object.hpp"

namespace engine {

class GameObject;
class ObjectHost;
class World;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& game_object() const { return *m_game_object; }
    World& world() const;
    // The World as the engine's own parts below it see it (objects/object_host.hpp).
    ObjectHost& host() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool on) {
        if (on == m_enabled) return;
        m_enabled = on;
        on_enabled_changed();
    }

    // True once destroy() was asked for; the component goes at the end of the frame.
    bool destroy_pending() const { return m_destroy_pending; }

protected:
    // Tweens restart or pause here; behaviours ignore it.
    virtual void on_enabled_changed() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_game_object = nullptr;
    bool m_enabled = true;
    bool m_destroy_pending = false;
};

}  // namespace engine

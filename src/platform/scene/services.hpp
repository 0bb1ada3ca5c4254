#pragma once
// Services: what the app hands a World beyond what every scene needs (objects, systems, time,
// prefs, input): the analytics service, the ad networks. The World owns none of them and knows
// none of their types; game code finds each by its type.
//
//   world.services().add(analytics)              the app, after making the World, before a scene
//   world.services().get<engine::Analytics>()    game code; throws ServiceMissing without one
//   world.services().find<engine::Analytics>()   nullptr without one
//   world.services().remove(analytics)           the app, before the service goes
//
// A service that derives from FrameService also gets a step in every frame, in phase 5 after
// routines and tweens (World::step_frame), in the order the services were added.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class FrameService {
public:
    virtual ~FrameService() = default;
    // Once per frame, on the main thread, after routines and tweens.
    virtual void step_frame() = 0;
};

// Asked for a service that was never added (an engine test's World has none of the game's).
class ServiceMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Services {
public:
    // One service of a type; adding another of the same type replaces it.
    template <class T>
    void add(T& service) {
        remove_type(typeid(T));
        FrameService* step = nullptr;
        if constexpr (std::is_base_of_v<FrameService, T>) step = &service;
        m_entries.push_back({typeid(T), &service, step});
    }
    template <class T>
    void remove(T& service) {
        if (find<T>() == &service) remove_type(typeid(T));
    }
    template <class T>
    T* find() const {
        for (const Entry& e : m_entries)
            if (e.type == typeid(T)) return static_cast<T*>(e.service);
        return nullptr;
    }
    template <class T>
    T& get() const {
        if (T* service = find<T>()) return *service;
        throw ServiceMissing(std::string("no service ") + typeid(T).name());
    }

    // The steps of the frame services (World::step_frame).
    void step_frame() const {
        for (const Entry& e : m_entries)
            if (e.step) e.step->step_frame();
    }

private:
    struct Entry {
        std::type_index type;
        void* service;
        FrameService* step;
    };
    void remove_type(std::type_index type) {
        std::erase_if(m_entries, [&](const Entry& e) { return e.type == type; });
    }

    std::vector<Entry> m_entries;
};

}  // namespace engine

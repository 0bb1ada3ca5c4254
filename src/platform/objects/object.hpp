#pragma once
// Lifetime tokens and safe references.
//
// Scene objects and components die at the end of a frame (or with their scene), while routines,
// scheduled calls, tweens and controller fields may still point at them. Every engine object owns
// a small shared "alive" flag; a Ref<T> keeps that flag and answers nullptr once the object is
// gone, so a stale reference does nothing instead of touching freed memory.

#include <memory>

namespace engine {

class Object {
public:
    Object() : m_alive(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *m_alive = false; }

    bool alive() const { return *m_alive; }
    const std::shared_ptr<bool>& alive_token() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            m_alive = object->alive_token();
            m_ptr = object;
        }
    }

    T* get() const { return (m_ptr && *m_alive) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<bool> m_alive;
    T* m_ptr = nullptr;
};

}  // namespace engine

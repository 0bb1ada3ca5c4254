#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine InchTape(engine::GameObject* tape) {
//       co_await engine::wait(1.5f);           // game seconds: stands still while the time scale is 0
//       co_await engine::wait_realtime(1.0f);  // real seconds: ignores the time scale
//       co_await engine::next_frame();
//   }
//
// A routine does nothing until the Scheduler adopts it; it then runs synchronously up to its first
// wait. Every wait, also wait(0), resumes in a later frame, never the frame it was asked in.

#include <cstddef>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/compat/coroutine.hpp"
#include "platform/objects/frame_pool.hpp"

namespace engine {

class Component;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        // A routine that is a member of a component (every controller's routine) takes its frame
        // from its World's pool; any other coroutine (tests, free functions) from the heap. The
        // pool in use is written in a small header in front of the frame, for operator delete.
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, Self>
        static void* operator new(std::size_t size, Self& self, Args&&...) {
            return allocate_routine_frame(&routine_frame_pool(self), size);
        }
        static void* operator new(std::size_t size) { return allocate_routine_frame(nullptr, size); }
        static void operator delete(void* frame, std::size_t size) noexcept { free_routine_frame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // Runs to the next wait. Rethrows what the routine threw, after which it counts as done.
    void resume();
    const WaitRequest& pending_wait() const { return m_handle.promise().wait; }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

inline void Routine::resume() {
    m_handle.promise().wait = {};
    m_handle.resume();
    if (auto error = std::exchange(m_handle.promise().error, nullptr)) std::rethrow_exception(error);
}

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return {{WaitKind::GameSeconds, seconds}}; }
inline WaitAwaiter wait_realtime(float seconds) { return {{WaitKind::RealSeconds, seconds}}; }
inline WaitAwaiter next_frame() { return {{WaitKind::NextFrame, 0.0f}}; }

}  // namespace engine

#pragma once
// AdEvent: one event of an ad object of the network stand-ins, with the handlers connected to it.
//
// Handlers are connected on the main thread and run in the order they were connected, on the
// thread that raises the event: network A raises its banner, interstitial and rewarded events on
// its SDK thread, so a handler of those must not touch game state there (it posts to the main
// thread). Connecting and raising may happen at the same time on two threads: the list is
// guarded, and a raise runs a copy of it, outside the lock, so a handler may connect another.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void connect(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handlers.push_back(std::move(handler));
    }
    void disconnect_all() {
        std::lock_guard lock(m_mutex);
        m_handlers.clear();
    }
    bool connected() const {
        std::lock_guard lock(m_mutex);
        return !m_handlers.empty();
    }
    void raise(const Args&... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers = m_handlers;
        }
        for (const Handler& h : handlers) h(args...);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Handler> m_handlers;
};

}  // namespace engine

#pragma once
// AdEventHook: one of network A's adapter's event hooks, a list of parameterless handlers that a
// raise runs in the order they were added. Main thread only: the adapter raises its hooks from
// the main-thread queue, never on the SDK's own thread.

#include <functional>
#include <vector>

class AdEventHook {
public:
    void add(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }
    void raise() const {
        for (const auto& handler : m_handlers) handler();
    }
    std::size_t size() const { return m_handlers.size(); }

private:
    std::vector<std::function<void()>> m_handlers;
};

#pragma once
// MainThreadQueue: the ad service's main-thread queue. Any thread posts a parameterless
// operation under one lock; once per frame, in this component's update, the main thread takes out
// everything posted so far and runs it in posting order. A posted operation therefore runs in the
// next frame's update (or in this frame's, when it was posted before the queue's update ran),
// never inside the call that posted it.
//
// The queue itself is one per process, so that a thread may post whenever it likes, also before
// the component exists or after it has gone: what is posted waits for the next component's
// update. The operations are taken out under the lock and run after it is released, so that an
// operation may post again (that one runs in the next frame) and other threads never wait for
// one to run. An operation that throws is logged by the World, and the next one runs.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class MainThreadQueue : public engine::Behaviour {
public:
    // Any thread.
    static void post(std::function<void()> operation);
    // Posted and not yet run (tests).
    static std::size_t pending();
    // Drops what is waiting: a new run in the same process (tests).
    static void clear();

    void update() override;

    static void bind(engine::ClassBinder<MainThreadQueue>& b);

private:
    std::vector<std::function<void()>> m_running;  // reused, so a steady frame allocates nothing
};

#include "ads/MainThreadQueue.hpp"

#include <mutex>

#include "platform/scene/world.hpp"

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> operations;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThreadQueue::bind(engine::ClassBinder<MainThreadQueue>&) {}

void MainThreadQueue::post(std::function<void()> operation) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.operations.push_back(std::move(operation));
}

std::size_t MainThreadQueue::pending() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.operations.size();
}

void MainThreadQueue::clear() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.operations.clear();
}

void MainThreadQueue::update() {
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        if (q.operations.empty()) return;
        // The posted list goes out whole and the (empty) running one takes its place, so both
        // keep their capacity from frame to frame.
        m_running.swap(q.operations);
    }
    for (auto& operation : m_running) {
        if (operation) world().guarded("MainThreadQueue", operation);
    }
    m_running.clear();
}

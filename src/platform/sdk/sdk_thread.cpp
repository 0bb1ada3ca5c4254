/*
 * Runs posted tasks one after another on a worker thread, or on the caller of wait_until_idle
 * where there are no threads. post queues under m_mutex and wakes run, which holds the lock to
 * pick a task but releases it while the task runs, so a task may itself post. m_stop ends the loop
 * and also frees anyone waiting for idle.
 */
#include "platform/sdk/sdk_thread.hpp"

#include <exception>

#include <spdlog/spdlog.h>

#include "platform/compat/threads.hpp"

namespace engine {

SdkThread::SdkThread() = default;

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_tasks.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void SdkThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // Started under the lock, so that two threads posting at once cannot both start one.
        if (compat::k_threads && !m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void SdkThread::wait_until_idle() {
    if constexpr (!compat::k_threads) {
        run_here();
        return;
    }
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last task has left it while it is still running, hence
    // m_running_task.
    m_idle.wait(lock, [this] { return m_stop || (m_tasks.empty() && !m_running_task); });
}

void SdkThread::run_here() {
    // Tasks posted by a task run too, as the thread would run them before it went idle.
    while (!m_stop && !m_tasks.empty()) {
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        try {
            task();
        } catch (const std::exception& e) {
            spdlog::error("network A SDK thread: {}", e.what());
        }
    }
}

void SdkThread::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
        if (m_stop) break;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_running_task = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            spdlog::error("network A SDK thread: {}", e.what());
        }
        task = nullptr;  // what it holds goes here, off the lock
        lock.lock();
        m_running_task = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
    m_idle.notify_all();
}

}  // namespace engine

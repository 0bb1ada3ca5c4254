#pragma once
// SdkThread: the thread of its own on which network A's stand-in delivers its ad events, as the
// real SDK may. Tasks run one at a time, in the order they were handed over.
//
//   post(task)          any thread; returns at once
//   wait_until_idle()   blocks until every task posted so far has run (lockstep delivery)
//
// A task that throws is logged and the next one runs. The thread starts with the first task, so a
// World that never shows an ad (most tests, the fuzzers) never starts one. The destructor drops
// tasks not yet begun and joins the thread, so nothing runs after it returns.
//
// Where there are no threads (compat::k_threads, a web page), no thread starts: the tasks wait in
// the same queue and wait_until_idle runs them on the caller, the main thread, in order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void post(std::function<void()> task);
    void wait_until_idle();

private:
    void run();
    void run_here();  // without threads

    std::mutex m_mutex;
    std::condition_variable m_wake;  // a task came, or stop
    std::condition_variable m_idle;  // the queue ran empty
    std::deque<std::function<void()>> m_tasks;
    bool m_running_task = false;
    bool m_stop = false;
    std::thread m_thread;  // started by the first post
};

}  // namespace engine

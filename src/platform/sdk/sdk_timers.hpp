#pragma once
// SdkTimers: what the ad network stand-ins have to do later (a load that completes after its
// latency, an event of a show), in real seconds of the World. Main thread only: the SDK step of
// the frame runs, in order of time and then of scheduling, everything that is due.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class SdkTimers {
public:
    // `task` runs at the first SDK step at or after `due` (World real time). A task that a
    // running task schedules for now runs in the same step, after it: what an SDK does "at once"
    // in reply to an event still waits for the event to be over.
    void at(double due, std::function<void()> task) { m_pending.push_back({due, m_next_sequence++, std::move(task)}); }
    // Runs the tasks due by `now`.
    void run_due(double now);
    bool empty() const { return m_pending.empty(); }
    void clear() { m_pending.clear(); }

private:
    static constexpr int k_max_passes = 16;
    bool run_pass(double now);  // false when nothing was due

    struct Pending {
        double due;
        std::uint64_t sequence;
        std::function<void()> task;
    };
    std::vector<Pending> m_pending;
    std::vector<Pending> m_due;  // reused by run_due
    std::uint64_t m_next_sequence = 0;
};

}  // namespace engine

#include "platform/sdk/sdk_timers.hpp"

#include <algorithm>
#include <iterator>

#include <spdlog/spdlog.h>

#include "platform/systems/time.hpp"

namespace engine {

void SdkTimers::run_due(double now) {
    // Passes, so that what a task schedules for now runs too; bounded, so that a chain of tasks
    // that keep scheduling each other cannot hold the frame.
    for (int pass = 0; pass < k_max_passes && run_pass(now); ++pass) {
    }
}

bool SdkTimers::run_pass(double now) {
    // Most frames nothing is due (a load waits out its latency): they look and allocate nothing.
    if (std::none_of(m_pending.begin(), m_pending.end(),
                     [now](const Pending& p) { return p.due <= now + k_time_epsilon; }))
        return false;
    // Taken out first: a task may schedule more.
    m_due.clear();
    auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                     [now](const Pending& p) { return p.due > now + k_time_epsilon; });
    std::move(due, m_pending.end(), std::back_inserter(m_due));
    m_pending.erase(due, m_pending.end());
    std::sort(m_due.begin(), m_due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Pending& p : m_due) {
        try {
            p.task();
        } catch (const std::exception& e) {
            spdlog::error("ad network stand-in: {}", e.what());
        }
    }
    m_due.clear();
    return true;
}

}  // namespace engine

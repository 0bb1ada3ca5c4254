#include "platform/sdk/sdk_timers.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/systems/time.hpp"

namespace engine {

void SdkTimers::run_due(double now) {
    // Passes, so that what a task schedules for now runs too; bounded, so that a chain of tasks
    // that keep scheduling each other cannot hold the frame.
    for (int pass = 0; pass < k_max_passes && !m_pending.empty(); ++pass) run_pass(now);
}

void SdkTimers::run_pass(double now) {
    // Taken out first: a task may schedule more.
    m_due.clear();
    auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                     [now](const Pending& p) { return p.due > now + k_time_epsilon; });
    if (due == m_pending.end()) return;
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
}

}  // namespace engine

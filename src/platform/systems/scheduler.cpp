/*
 * Runs coroutine-style routines and delayed calls on the world's clocks, both held in deques that
 * are walked once per update. A routine runs at once up to its first wait, then step notes when it
 * may go on, and update resumes it when ready agrees. Stopping, cancelling and finishing only mark
 * an entry; compact erases the marked ones at the end of update, so code running inside an entry
 * can stop itself or others without pulling memory from under the loops.
 */
#include "platform/systems/scheduler.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/components/behaviour.hpp"
#include "platform/objects/game_object.hpp"

namespace engine {

// The first stretch of the routine runs inside this call, before the caller gets control back. One
// that ends without waiting is marked finished here and erased by the next update.
void Scheduler::start(Behaviour& owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    // Deque: references to entries stay valid when a running routine starts another one.
    RoutineEntry& entry = m_routines.emplace_back();
    entry.owner = &owner;
    entry.name = std::move(name);
    entry.routine = std::move(routine);
    if (!step(entry)) finish(entry);
}

bool Scheduler::step(RoutineEntry& entry) {
    Behaviour* owner = entry.owner.get();
    if (!owner || entry.finished) return false;
    try {
        entry.routine.resume();
    } catch (const std::exception& e) {
        spdlog::error("routine {}.{} on '{}' stopped: {}", owner->type_name(), entry.name, owner->game_object().name(),
                      e.what());
        return false;
    }
    // The routine may have stopped itself while it ran, which sets finished; its new wait must
    // then be ignored.
    if (entry.finished || entry.routine.done()) return false;
    const WaitRequest& wait = entry.routine.pending_wait();
    // Together with the first check in ready, this makes even a wait of 0 seconds last until a
    // later frame.
    entry.frame_suspended = m_time.frame;
    switch (wait.kind) {
        case WaitKind::GameSeconds:
            // A wait of 0.5 s asked for at game time 2.0 gives 2.5. The deadline stays fixed, so a
            // pause of game time simply holds the routine back.
            entry.resume_at = m_time.game_time + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            entry.resume_at = m_time.real_time + wait.seconds;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            // No clock is involved: ready looks at the frame number alone for these kinds.
            entry.resume_at = 0.0;
            break;
    }
    return true;
}

bool Scheduler::ready(const RoutineEntry& entry) const {
    if (m_time.frame <= entry.frame_suspended) return false;
    switch (entry.routine.pending_wait().kind) {
        case WaitKind::GameSeconds:
            return m_time.game_time + k_time_epsilon >= entry.resume_at;
        case WaitKind::RealSeconds:
            return m_time.real_time + k_time_epsilon >= entry.resume_at;
        default:
            return true;
    }
}

// Ends all routines of this owner with this name, not just the first. The entry is marked rather
// than erased because the caller may be that very routine.
void Scheduler::stop(const Behaviour& owner, std::string_view name) {
    for (auto& e : m_routines)
        if (e.owner.get() == &owner && e.name == name) finish(e);
}

void Scheduler::stop_all(const Behaviour& owner) {
    for (auto& e : m_routines)
        if (e.owner.get() == &owner) finish(e);
}

int Scheduler::running_count(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(m_routines.begin(), m_routines.end(), [&](const RoutineEntry& e) {
        return !e.finished && e.owner.get() == &owner;
    }));
}

void Scheduler::invoke(Behaviour& owner, std::string name, std::function<void()> call, float delay, float period) {
    InvokeEntry& entry = m_invokes.emplace_back();
    entry.owner = &owner;
    entry.name = std::move(name);
    entry.call = std::move(call);
    // A negative delay counts as none. The call still waits for update and does not run here.
    entry.due = m_time.game_time + std::max(0.0f, delay);
    entry.period = period;
}

// An empty name matches all calls of the owner, as it does in is_invoking.
void Scheduler::cancel_invoke(const Behaviour& owner, std::string_view name) {
    for (auto& e : m_invokes)
        if (e.owner.get() == &owner && (name.empty() || e.name == name)) cancel(e);
}

bool Scheduler::is_invoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner.get() == &owner && (name.empty() || e.name == name);
    });
}

void Scheduler::update() {
    m_updating = true;
    // Only what existed when the step began runs now; newcomers wait for the next frame.
    const std::size_t invoke_count = m_invokes.size();
    for (std::size_t i = 0; i < invoke_count; ++i) {
        InvokeEntry& e = m_invokes[i];
        if (e.cancelled) continue;
        Behaviour* owner = e.owner.get();
        if (!owner) {
            cancel(e);
            continue;
        }
        if (m_time.game_time + k_time_epsilon < e.due) continue;
        // The entry is settled before the call runs, so a one-shot call already reads as not
        // invoking from inside itself. Adding the period to due, not to the current time, keeps
        // the rhythm: due at 1.0 with period 0.5 but run at 1.02, it is next due at 1.5. A call
        // several periods late runs once per update until it has caught up.
        if (e.period > 0.0f) {
            e.due += e.period;
        } else {
            cancel(e);
        }
        // A failed call does not stop the others, and a repeating one stays scheduled.
        try {
            e.call();
        } catch (const std::exception& ex) {
            spdlog::error("scheduled call {}.{} on '{}' failed: {}", owner->type_name(), e.name,
                          owner->game_object().name(), ex.what());
        }
    }
    const std::size_t routine_count = m_routines.size();
    for (std::size_t i = 0; i < routine_count; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.finished) continue;
        Behaviour* owner = e.owner.get();
        // An inactive object ends its routines for good; activating it again does not bring them
        // back. Scheduled calls above have no such check and go on while the object is inactive.
        if (!owner || !owner->game_object().active_in_hierarchy()) {
            finish(e);
            continue;
        }
        if (!ready(e)) continue;
        if (!step(e)) finish(e);
    }
    m_updating = false;
    // Erasing has to wait until both loops are done, since they hold indexes and references into
    // the deques.
    compact();
}

void Scheduler::finish(RoutineEntry& entry) {
    entry.finished = true;
    m_has_ended = true;
}

void Scheduler::cancel(InvokeEntry& entry) {
    entry.cancelled = true;
    m_has_ended = true;
}

void Scheduler::compact() {
    // Most frames end nothing: no walk over the queues then.
    if (!m_has_ended) return;
    m_has_ended = false;
    std::erase_if(m_routines, [](const RoutineEntry& e) { return e.finished; });
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void Scheduler::clear() {
    m_routines.clear();
    m_invokes.clear();
}

}  // namespace engine

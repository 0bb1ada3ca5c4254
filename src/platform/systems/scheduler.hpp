#pragma once
// Scheduler: timed routines and scheduled calls of one World.
//
// Both belong to a Behaviour and end with it (and with its object's deactivation, for routines).
// Both run in step 5 of the frame, after update, in the order they were started. A routine or
// call started during that step waits at least until the next frame.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/components/routine.hpp"
#include "platform/components/routine_scheduler.hpp"
#include "platform/objects/object.hpp"
#include "platform/systems/time.hpp"

namespace engine {

class Behaviour;

class Scheduler final : public RoutineScheduler {
public:
    explicit Scheduler(const Time& time) : m_time(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // What behaviours ask of it (components/routine_scheduler.hpp).
    void start(Behaviour& owner, std::string name, Routine routine) override;
    void stop(const Behaviour& owner, std::string_view name) override;
    void stop_all(const Behaviour& owner) override;
    void invoke(Behaviour& owner, std::string name, std::function<void()> call, float delay, float period) override;
    void cancel_invoke(const Behaviour& owner, std::string_view name) override;
    bool is_invoking(const Behaviour& owner, std::string_view name) const override;
    int running_count(const Behaviour& owner) const;

    // Step 5 of the frame.
    void update();
    void clear();

private:
    struct RoutineEntry {
        Ref<Behaviour> owner;
        std::string name;
        Routine routine;
        double resume_at = 0.0;
        std::int64_t frame_suspended = 0;
        bool finished = false;
    };
    struct InvokeEntry {
        Ref<Behaviour> owner;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        float period = 0.0f;
        bool cancelled = false;
    };

    // Runs to the next wait; false when the routine is over (finished, threw, or its owner died).
    bool step(RoutineEntry& entry);
    bool ready(const RoutineEntry& entry) const;
    void finish(RoutineEntry& entry);
    void cancel(InvokeEntry& entry);
    void compact();

    const Time& m_time;
    std::deque<RoutineEntry> m_routines;
    std::deque<InvokeEntry> m_invokes;
    bool m_updating = false;
    bool m_has_ended = false;  // a routine finished or a call was cancelled since the last compact
};

}  // namespace engine

#pragma once
// RoutineScheduler: where a Behaviour's timed routines and scheduled calls go.
//
// The World's Scheduler (systems/scheduler.hpp) is the one there is; it runs them in step 5 of
// the frame and walks the behaviours it serves, so a behaviour knows it only through this. The
// World hands it to every behaviour it registers.

#include <functional>
#include <string>
#include <string_view>

#include "platform/components/routine.hpp"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    // Adopts the routine and runs it to its first wait. The name (may be empty) is what stop
    // matches.
    virtual void start(Behaviour& owner, std::string name, Routine routine) = 0;
    virtual void stop(const Behaviour& owner, std::string_view name) = 0;
    virtual void stop_all(const Behaviour& owner) = 0;

    // Calls `call` after `delay` game seconds, then every `period` seconds when period > 0.
    virtual void invoke(Behaviour& owner, std::string name, std::function<void()> call, float delay, float period) = 0;
    // An empty name: all of the owner's calls.
    virtual void cancel_invoke(const Behaviour& owner, std::string_view name) = 0;
    virtual bool is_invoking(const Behaviour& owner, std::string_view name) const = 0;

protected:
    ~RoutineScheduler() = default;
};

}  // namespace engine

#pragma once
// Analytics: our stand-in for the analytics service the game reports its progress to.
//
//   log_event                    one event with one string parameter: a JSON line appended to
//                                DATA/analytics.jsonl, and "param=value" on the recorder's
//                                "analytics" channel (what `expect event` checks)
//   check_and_fix_dependencies   the service's start-up check, an asynchronous task whose
//                                continuation runs on a worker thread of the service
//   default_app                  brings the service up (what the continuation asks for)
//
// An event is written whether or not the service was started, as the real one queues events
// until it is up. A file that cannot be written costs the file, never the game: the event is
// still recorded and the log says so once.
//
// File line: {"event":"QuiltoraLevelProgression","param":"Complete","value":"Level1","frame":1234}

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Recorder;
struct Time;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};
std::string_view to_string(DependencyStatus status);

class Analytics {
public:
    // `file` empty: events are recorded but not written. `time` gives the frame of each event.
    Analytics(std::filesystem::path file, Recorder& recorder, const Time& time);
    ~Analytics();  // waits for a continuation still running
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Main thread.
    void log_event(std::string_view name, std::string_view parameter, std::string_view value);

    // Starts the check and returns at once; `continuation` later runs on a worker thread with
    // the status (set_dependency_status, Available unless told otherwise). It must not touch
    // game state. Any thread.
    void check_and_fix_dependencies(std::function<void(DependencyStatus)> continuation);
    // The default app instance: from now on the service counts as up. Any thread.
    void default_app();
    bool app_ready() const { return m_app_ready.load(); }

    // What the next dependency check reports (tests, the simulation settings).
    void set_dependency_status(DependencyStatus status) { m_status.store(status); }
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    Recorder& m_recorder;
    const Time& m_time;
    bool m_write_failed = false;  // logged once
    std::atomic<DependencyStatus> m_status{DependencyStatus::Available};
    std::atomic<bool> m_app_ready{false};
    std::mutex m_workers_mutex;
    std::vector<std::thread> m_workers;
};

}  // namespace engine

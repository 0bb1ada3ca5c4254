#include "platform/sdk/analytics.hpp"

#include <unistd.h>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/compat/threads.hpp"
#include "platform/storage/own_file.hpp"
#include "platform/storage/recorder.hpp"
#include "platform/systems/time.hpp"

namespace engine {

std::string_view to_string(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

Analytics::Analytics(std::filesystem::path file, Recorder& recorder, const Time& time)
    : m_file(std::move(file)), m_recorder(recorder), m_time(time) {}

// Joins every thread started by a check, since destroying a std::thread that is still joinable
// ends the program.
Analytics::~Analytics() {
    std::lock_guard lock(m_workers_mutex);
    for (auto& worker : m_workers) worker.join();
}

void Analytics::log_event(std::string_view name, std::string_view parameter, std::string_view value) {
    m_recorder.record("analytics", std::string(parameter) + "=" + std::string(value));
    if (m_file.empty()) return;
    // Ordered, so that the line reads event, param, value, frame; dump() escapes what needs it.
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["param"] = std::string(parameter);
    line["value"] = std::string(value);
    line["frame"] = m_time.frame;
    // Opened per event: events are rare, and each line is on disk before the next frame. The file
    // is the game's own: a link or anything else planted under its name is moved aside first.
    const OwnFile own = open_own_file(m_file, OwnFileMode::Append);
    if (own.fd >= 0 && !own.note.empty()) spdlog::warn("analytics: {}", own.note);
    bool written = false;
    if (own.fd >= 0) {
        const std::string text = line.dump() + '\n';
        written = ::write(own.fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        written = ::close(own.fd) == 0 && written;
    }
    if (!written && !m_write_failed) {
        m_write_failed = true;
        spdlog::warn("analytics: cannot write {}{}; events are no longer saved to the file", m_file.string(),
                     own.fd < 0 && !own.note.empty() ? " (" + own.note + ")" : std::string());
    }
}

void Analytics::check_and_fix_dependencies(std::function<void(DependencyStatus)> continuation) {
    const DependencyStatus status = m_status.load();
    if constexpr (!compat::k_threads) {
        // No worker to run it on: it runs now, and must not touch game state anyway.
        if (continuation) continuation(status);
        return;
    }
    std::lock_guard lock(m_workers_mutex);
    m_workers.emplace_back([status, continuation = std::move(continuation)] {
        if (continuation) continuation(status);
    });
}

void Analytics::default_app() {
    // exchange() returns the old value, so when several threads call this, one of them logs.
    if (!m_app_ready.exchange(true)) spdlog::info("analytics: default app ready");
}

}  // namespace engine

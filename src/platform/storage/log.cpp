/*
 * Builds the process logger and lets callers keep its lines in memory. A logged line goes to the
 * shared sink of records(), which passes it to the MemorySink of each live Record, and to the
 * console and file sinks the settings ask for. Because records() returns the same sink for the
 * whole process, a Record can join or leave without touching the logger.
 */
#include "platform/storage/log.hpp"

#include <deque>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Needs its own mutex: base_sink locks around sink_it_, but contains() and lines() are called
// without that lock.
class MemorySink final : public spdlog::sinks::base_sink<std::mutex>, public LogMemory {
public:
    bool contains(std::string_view text) const override {
        std::lock_guard lock(m_lines_mutex);
        for (const auto& l : m_lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines() const override {
        std::lock_guard lock(m_lines_mutex);
        return {m_lines.begin(), m_lines.end()};
    }

protected:
    // Keeps the bare message, without the time and level of the pattern. It must be copied, as the
    // payload is only a view.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(m_lines_mutex);
        if (m_lines.size() >= k_limit) m_lines.pop_front();
        m_lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    static constexpr std::size_t k_limit = 20000;
    mutable std::mutex m_lines_mutex;
    std::deque<std::string> m_lines;
};

// The records of the process logger: a fan-out sink that records join and leave.
std::shared_ptr<spdlog::sinks::dist_sink_mt>& records() {
    static auto sink = std::make_shared<spdlog::sinks::dist_sink_mt>();
    return sink;
}

bool g_initialised = false;

// Ties the sink to the holder's lifetime. The fan-out shares ownership of the MemorySink, so
// without the removal in the destructor it would go on collecting lines.
class Record final : public LogMemory {
public:
    Record() : m_sink(std::make_shared<MemorySink>()) { records()->add_sink(m_sink); }
    ~Record() override { records()->remove_sink(m_sink); }
    bool contains(std::string_view text) const override { return m_sink->contains(text); }
    std::vector<std::string> lines() const override { return m_sink->lines(); }

private:
    std::shared_ptr<MemorySink> m_sink;
};

}  // namespace

void init_logging(const LogSettings& settings) {
    std::vector<spdlog::sink_ptr> sinks{records()};
    if (settings.console) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::string file_problem;
    if (!settings.file.empty()) {
        // A failure is only noted here and logged after set_default_logger, so that the warning
        // reaches the new logger. The true argument empties an existing file.
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(settings.file.string(), true));
        } catch (const spdlog::spdlog_ex& e) {
            file_problem = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("quiltora", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // Filters ahead of the sinks, so records miss lines below this level too.
    logger->set_level(spdlog::level::from_str(settings.level));
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    g_initialised = true;
    if (!file_problem.empty())
        spdlog::warn("log file {} could not be opened ({}); logging to the console only", settings.file.string(),
                     file_problem);
}

std::shared_ptr<LogMemory> record_log() {
    if (!g_initialised) init_logging({{}, "debug", false});
    return std::make_shared<Record>();
}

}  // namespace engine

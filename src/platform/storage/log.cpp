/*
 * Builds the process logger from up to three outputs and lets in-memory records come and go beside
 * it. A message passes from the logger to the console, the log file and a fan-out sink, which
 * hands it to each live record. The fan-out sink is static and goes into every logger that
 * init_logging builds, so records taken earlier keep receiving lines after the logger is replaced.
 */
#include "platform/storage/log.hpp"

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/storage/own_file.hpp"

namespace engine {

namespace {

// Keeps the message text only, without time or level, so a search cannot match those. The second
// mutex is there for readers, which do not go through the base sink's lock.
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
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(m_lines_mutex);
        // At 20000 lines the oldest goes before the new one enters.
        if (m_lines.size() >= k_limit) m_lines.pop_front();
        m_lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    static constexpr std::size_t k_limit = 20000;
    mutable std::mutex m_lines_mutex;
    std::deque<std::string> m_lines;
};

// The log file of this run, written through the descriptor that open_own_file made: the name is
// never opened again, so nothing put there later is written through either.
class OwnFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit OwnFileSink(std::FILE* file) : m_file(file) {}
    // Owns the stream: closing it also writes out what is buffered and closes the descriptor.
    ~OwnFileSink() override { std::fclose(m_file); }
    OwnFileSink(const OwnFileSink&) = delete;
    OwnFileSink& operator=(const OwnFileSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        std::fwrite(formatted.data(), 1, formatted.size(), m_file);
    }
    void flush_() override { std::fflush(m_file); }

private:
    std::FILE* m_file;
};

// The records of the process logger: a fan-out sink that records join and leave.
std::shared_ptr<spdlog::sinks::dist_sink_mt>& records() {
    static auto sink = std::make_shared<spdlog::sinks::dist_sink_mt>();
    return sink;
}

bool g_initialised = false;

class Record final : public LogMemory {
public:
    Record() : m_sink(std::make_shared<MemorySink>()) { records()->add_sink(m_sink); }
    // Detaches the sink from the fan-out, which would otherwise keep it alive and filling.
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
    std::string file_note;  // something that was in the way of the log file, moved aside
    if (!settings.file.empty()) {
        const OwnFile own = open_own_file(settings.file, OwnFileMode::Truncate);
        // fdopen with "w" does not truncate; open_own_file has already emptied the file.
        std::FILE* file = own.fd >= 0 ? ::fdopen(own.fd, "w") : nullptr;
        if (file) {
            sinks.push_back(std::make_shared<OwnFileSink>(file));
            file_note = own.note;
        } else {
            // A failed fdopen leaves the descriptor open, so it is closed by hand.
            if (own.fd >= 0) ::close(own.fd);
            file_problem = own.note.empty() ? std::string("cannot be written") : own.note;
        }
    }
    auto logger = std::make_shared<spdlog::logger>("quiltora", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // spdlog reads an unknown level name as off, which silences the log.
    logger->set_level(spdlog::level::from_str(settings.level));
    // Lines below warn may wait in the file's buffer until a flush, a warning or the close.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    g_initialised = true;
    // Reported only now, so that the messages go through the logger just installed.
    if (!file_problem.empty())
        spdlog::warn("log file {} could not be opened ({}); logging to the console only", settings.file.string(),
                     file_problem);
    if (!file_note.empty()) spdlog::warn("log: {}", file_note);
}

std::shared_ptr<LogMemory> record_log() {
    if (!g_initialised) init_logging({{}, "debug", false});
    return std::make_shared<Record>();
}

}  // namespace engine

#pragma once
// The engine log: console and DATA/quiltora.log through spdlog, plus an in-memory copy of recent
// lines that scripts check with "expect log TEXT".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogMemory;

struct LogSettings {
    std::filesystem::path file;  // empty: no file
    std::string level = "info";  // trace, debug, info, warn, error, off
    bool console = true;
};

// Sets up the process's logger, once, at start (the app's main; tests run without it). The
// engine logs through it from every thread. A log file that cannot be opened leaves the console
// log and says so once.
void init_logging(const LogSettings& settings);

// Starts keeping the lines logged from now on, until the returned record is dropped. Records do
// not replace the logger, so any number may exist at once (a run, a test's world). Without
// init_logging first, the logger is set up quietly (no console, level debug).
std::shared_ptr<LogMemory> record_log();

// Lines logged so far (bounded to the most recent ones).
class LogMemory {
public:
    virtual ~LogMemory() = default;
    virtual bool contains(std::string_view text) const = 0;
    virtual std::vector<std::string> lines() const = 0;
};

}  // namespace engine

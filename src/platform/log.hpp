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
    std::filesystem::path file;     // empty: no file
    std::string level = "info";    // trace, debug, info, warn, error, off
    bool console = true;
};

// Installs the default logger. Returns the in-memory record of what is logged from now on.
// A log file that cannot be opened leaves the console log and says so once.
std::shared_ptr<LogMemory> init_logging(const LogSettings& settings);

// Lines logged so far (bounded to the most recent ones).
class LogMemory {
public:
    virtual ~LogMemory() = default;
    virtual bool contains(std::string_view text) const = 0;
    virtual std::vector<std::string> lines() const = 0;
};

}  // namespace engine

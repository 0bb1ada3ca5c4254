#include "platform/storage/prefs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr const char* k_file_name = "prefs.json";

std::string count_of_values(size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

std::string error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes on scope exit, so every early return of a save releases its descriptors.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    // Takes ownership of a freshly opened descriptor (or -1); returns it for checking.
    int reset(int fd) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
        return fd;
    }
    // Hands the descriptor over for an explicit, checked close.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

enum class ReadStatus { Read, Missing, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    int error = 0;
};

ReadResult read_file(const std::filesystem::path& path) {
    ReadResult result;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = errno;
        result.status = result.error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = errno;
            result.status = ReadStatus::Unreadable;
            result.text.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        result.text.append(buffer, static_cast<size_t>(n));
    }
    result.status = ReadStatus::Read;
    return result;
}

// With its article, for log lines: "is a string", "is an array".
const char* type_name(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::number_float: return "a number with a fraction or exponent";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    default: return "not a plain value";
    }
}

std::string short_dump(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t k_max = 40;
    if (text.size() > k_max) {
        text.resize(k_max);
        text += "...";
    }
    return text;
}

struct Parsed {
    std::map<std::string, int, std::less<>> values;
    std::string problem; // empty when the text is a good prefs file
};

// The whole file must be one JSON object whose values are all integers in int range;
// anything else is reported, never partly accepted.
Parsed parse_values(const std::string& text) {
    Parsed parsed;
    if (text.empty()) {
        parsed.problem = "the file is empty";
        return parsed;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const std::string_view message = error.what();
        const bool cut_short = message.find("unexpected end of input") != std::string_view::npos;
        parsed.problem = "parse error at byte " + std::to_string(error.byte) +
                         (cut_short ? ", the file ends too early" : "");
        return parsed;
    }
    if (!document.is_object()) {
        parsed.problem = std::string("top level is ") + type_name(document) + ", not an object";
        return parsed;
    }
    for (const auto& [key, value] : document.items()) {
        const std::string where = "value of \"" + key + "\"";
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
                parsed.problem = where + " (" + value.dump() + ") is out of int range";
                return parsed;
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number < INT_MIN || number > INT_MAX) {
                parsed.problem = where + " (" + value.dump() + ") is out of int range";
                return parsed;
            }
        } else {
            parsed.problem = where + " is " + type_name(value) + " (" + short_dump(value) +
                             "), not an integer";
            return parsed;
        }
        parsed.values.emplace(key, value.get<int>());
    }
    return parsed;
}

const char* step_description(Prefs::SaveStep step) {
    switch (step) {
    case Prefs::SaveStep::MakeDir: return "creating the data folder";
    case Prefs::SaveStep::OpenTmp: return "creating prefs.json.tmp";
    case Prefs::SaveStep::Write: return "writing prefs.json.tmp";
    case Prefs::SaveStep::SyncTmp: return "flushing prefs.json.tmp to disk";
    case Prefs::SaveStep::CloseTmp: return "closing prefs.json.tmp";
    case Prefs::SaveStep::RemoveOldBackup: return "removing the old prefs.json.bak";
    case Prefs::SaveStep::LinkBackup: return "linking prefs.json as prefs.json.bak";
    case Prefs::SaveStep::MoveMainToBackup: return "moving prefs.json to prefs.json.bak";
    case Prefs::SaveStep::RenameTmp: return "renaming prefs.json.tmp to prefs.json";
    case Prefs::SaveStep::OpenDir: return "opening the data folder";
    case Prefs::SaveStep::SyncDir: return "flushing the data folder to disk";
    case Prefs::SaveStep::CloseDir: return "closing the data folder";
    }
    return "saving";
}

// link() errors that mean "this file system has no hard links", not "something is wrong".
bool links_unsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
           error == EMLINK || error == ENOSYS;
}

} // namespace

Prefs::Prefs(std::filesystem::path data_dir)
    : m_dir(std::move(data_dir)),
      m_path(m_dir / k_file_name),
      m_tmp_path(m_dir / "prefs.json.tmp"),
      m_backup_path(m_dir / "prefs.json.bak"),
      m_corrupt_path(m_dir / "prefs.json.corrupt") {}

void Prefs::load() {
    m_values.clear();
    m_dirty = false;
    m_main_verified = false;

    // A leftover .tmp is a save that never reached its rename: prefs.json (or the backup) still
    // holds the state from before it, so the partial file is only noise.
    if (::unlink(m_tmp_path.c_str()) == 0) {
        spdlog::info("prefs: removed {} left by an interrupted save", m_tmp_path.string());
    }

    const ReadResult main = read_file(m_path);
    std::string problem;
    std::string moved;
    if (main.status == ReadStatus::Read) {
        Parsed parsed = parse_values(main.text);
        if (parsed.problem.empty()) {
            m_values = std::move(parsed.values);
            m_main_verified = true;
            spdlog::info("prefs: loaded {} from {}", count_of_values(m_values.size()),
                         m_path.string());
            return;
        }
        problem = m_path.string() + " is corrupt (" + parsed.problem + ")";
        // rename() replaces an older .corrupt in one step.
        if (::rename(m_path.c_str(), m_corrupt_path.c_str()) == 0) {
            moved = "; moved to prefs.json.corrupt";
        } else {
            moved = "; could not move it to prefs.json.corrupt (" + error_text(errno) + ")";
        }
    } else if (main.status == ReadStatus::Missing) {
        if (::access(m_backup_path.c_str(), F_OK) != 0) {
            spdlog::info("prefs: no saved progress at {}, starting fresh", m_path.string());
            return;
        }
        problem = m_path.string() + " is missing";
    } else {
        problem = m_path.string() + " could not be read (" + error_text(main.error) + ")";
    }

    const ReadResult backup = read_file(m_backup_path);
    std::string backup_problem;
    if (backup.status == ReadStatus::Read) {
        Parsed parsed = parse_values(backup.text);
        if (parsed.problem.empty()) {
            m_values = std::move(parsed.values);
            m_dirty = true; // the next save writes prefs.json again
            const auto level = main.status == ReadStatus::Missing ? spdlog::level::warn
                                                                  : spdlog::level::err;
            spdlog::log(level, "prefs: {}{}, using backup prefs.json.bak ({})", problem, moved,
                        count_of_values(m_values.size()));
            return;
        }
        backup_problem = "is also corrupt (" + parsed.problem + ")";
    } else if (backup.status == ReadStatus::Missing) {
        backup_problem = "does not exist";
    } else {
        backup_problem = "could not be read (" + error_text(backup.error) + ")";
    }
    spdlog::error("prefs: {}{}; backup prefs.json.bak {}; starting with no saved values", problem,
                  moved, backup_problem);
}

int Prefs::get_int(std::string_view key, int default_value) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? default_value : found->second;
}

void Prefs::set_int(std::string_view key, int value) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(std::string(key), value);
        m_dirty = true;
    } else if (found->second != value) {
        found->second = value;
        m_dirty = true;
    }
}

bool Prefs::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

bool Prefs::dirty() const { return m_dirty; }

bool Prefs::save_if_dirty() { return !m_dirty || save(); }

bool Prefs::save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        document[key] = value;
    }
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    Failure failure{SaveStep::MakeDir, 0};
    if (!write_to_disk(text, failure)) {
        report_failure(failure);
        return false;
    }
    if (m_failure_logged) {
        spdlog::info("prefs: saved {} again", m_path.string());
        m_failure_logged = false;
    }
    m_dirty = false;
    return true;
}

const std::map<std::string, int, std::less<>>& Prefs::values() const { return m_values; }

const std::filesystem::path& Prefs::file_path() const { return m_path; }

void Prefs::set_fault_hook(FaultHook hook) { m_fault_hook = std::move(hook); }

int Prefs::run_step(SaveStep step) const { return m_fault_hook ? m_fault_hook(step) : 0; }

bool Prefs::main_file_is_good() const {
    if (m_main_verified) {
        return true;
    }
    // Not loaded from and not written by us (load() failed to move a bad file aside, or was
    // never called): only a file that parses may become the backup.
    const ReadResult main = read_file(m_path);
    return main.status == ReadStatus::Read && parse_values(main.text).problem.empty();
}

// Order matters: until RenameTmp the old prefs.json is untouched, and the backup is replaced
// by a hard link, so prefs.json is never absent unless the file system refuses links (then it
// is absent only between MoveMainToBackup and RenameTmp, with the same bytes in the backup).
bool Prefs::write_to_disk(const std::string& text, Failure& failure) {
    const auto fail = [&failure](SaveStep step, int error) {
        failure = Failure{step, error};
        return false;
    };
    // Runs the hook, then the call; returns 0 or the errno of whichever failed.
    const auto step = [this](SaveStep which, auto&& call) -> int {
        if (const int injected = run_step(which)) {
            return injected;
        }
        return call() < 0 ? errno : 0;
    };
    const auto remove_tmp = [this] { ::unlink(m_tmp_path.c_str()); };

    if (const int error = run_step(SaveStep::MakeDir)) {
        return fail(SaveStep::MakeDir, error);
    }
    std::error_code made;
    std::filesystem::create_directories(m_dir, made);
    if (made) {
        return fail(SaveStep::MakeDir, made.value());
    }

    UniqueFd tmp;
    if (const int error = step(SaveStep::OpenTmp, [&] {
            return tmp.reset(
                ::open(m_tmp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        })) {
        return fail(SaveStep::OpenTmp, error);
    }

    size_t written = 0;
    while (written < text.size()) {
        if (const int error = run_step(SaveStep::Write)) {
            remove_tmp();
            return fail(SaveStep::Write, error);
        }
        const ssize_t n = ::write(tmp.get(), text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            remove_tmp();
            return fail(SaveStep::Write, error);
        }
        if (n == 0) { // a regular file never does this; do not spin on it
            remove_tmp();
            return fail(SaveStep::Write, EIO);
        }
        written += static_cast<size_t>(n); // a short write continues with the rest
    }

    if (const int error = step(SaveStep::SyncTmp, [&] { return ::fsync(tmp.get()); })) {
        remove_tmp();
        return fail(SaveStep::SyncTmp, error);
    }
    {
        // The descriptor is gone after close() whatever it returns, so it is closed even when
        // the hook fails the step.
        const int fd = tmp.release();
        const int injected = run_step(SaveStep::CloseTmp);
        const int error = ::close(fd) < 0 ? errno : injected;
        if (error) {
            remove_tmp();
            return fail(SaveStep::CloseTmp, error);
        }
    }

    // Back up the old file only if it is good: a bad one must not replace a good backup.
    if (::access(m_path.c_str(), F_OK) == 0 && main_file_is_good()) {
        int error =
            step(SaveStep::RemoveOldBackup, [&] { return ::unlink(m_backup_path.c_str()); });
        if (error && error != ENOENT) {
            remove_tmp();
            return fail(SaveStep::RemoveOldBackup, error);
        }
        error = step(SaveStep::LinkBackup,
                     [&] { return ::link(m_path.c_str(), m_backup_path.c_str()); });
        if (error && links_unsupported(error)) {
            error = step(SaveStep::MoveMainToBackup,
                         [&] { return ::rename(m_path.c_str(), m_backup_path.c_str()); });
            if (error) {
                remove_tmp();
                return fail(SaveStep::MoveMainToBackup, error);
            }
        } else if (error) {
            remove_tmp();
            return fail(SaveStep::LinkBackup, error);
        }
    }

    if (const int error = step(SaveStep::RenameTmp,
                               [&] { return ::rename(m_tmp_path.c_str(), m_path.c_str()); })) {
        remove_tmp();
        return fail(SaveStep::RenameTmp, error);
    }
    m_main_verified = true;

    // From here the new state is current; a failure only means it may not survive a power cut,
    // and the store stays dirty so the next save makes it durable.
    UniqueFd dir;
    if (const int error = step(SaveStep::OpenDir, [&] {
            return dir.reset(::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        })) {
        return fail(SaveStep::OpenDir, error);
    }
    const int sync_error = step(SaveStep::SyncDir, [&] { return ::fsync(dir.get()); });
    // EINVAL: the file system cannot sync folders at all; there is nothing more to do.
    if (sync_error && sync_error != EINVAL) {
        return fail(SaveStep::SyncDir, sync_error);
    }
    const int fd = dir.release();
    const int injected = run_step(SaveStep::CloseDir);
    const int close_error = ::close(fd) < 0 ? errno : injected;
    if (close_error) {
        return fail(SaveStep::CloseDir, close_error);
    }
    return true;
}

// One line per distinct failure: a full disk retried every frame must not flood the log.
void Prefs::report_failure(const Failure& failure) {
    if (m_failure_logged && m_last_failure.step == failure.step &&
        m_last_failure.error == failure.error) {
        return;
    }
    m_failure_logged = true;
    m_last_failure = failure;
    const bool replaced = failure.step > SaveStep::RenameTmp;
    spdlog::error("prefs: could not save {}: {} ({}); {}", m_path.string(),
                  error_text(failure.error), step_description(failure.step),
                  replaced ? "the new file is in place but may not survive a power cut, will retry"
                           : "progress kept in memory, will retry");
}

} // namespace engine

#include "platform/storage/prefs.hpp"

#include "platform/storage/json_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/compat/browser.hpp"

namespace engine {
namespace {

constexpr const char* k_file_name = "prefs.json";

std::string count_of_values(size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

std::string error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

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

enum class ReadStatus { Read, Missing, Damaged };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string problem;  // Damaged: why, e.g. "is a directory"
};

const char* kind_of_entry(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode)) return "is a character device";
    if (S_ISBLK(mode)) return "is a block device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

// Reads a save file without trusting it: the type and size are checked on the open descriptor
// (no window between a check and the open), and the open does not block, so a FIFO without a
// writer or a device answers at once. At most k_max_file_bytes are read whatever the file
// claims, so /dev/zero behind a symlink or a file that grows cannot exhaust memory.
ReadResult read_file(const std::filesystem::path& path) {
    ReadResult result;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return result;
        }
        result.status = ReadStatus::Damaged;
        result.problem = "could not be opened (" + error_text(error) + ")";
        return result;
    }
    result.status = ReadStatus::Damaged;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.problem = "could not be examined (" + error_text(errno) + ")";
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = kind_of_entry(info.st_mode);
        return result;
    }
    const auto too_large = [&result](long long bytes) {
        result.problem = "is larger than 1 MB (" + std::to_string(bytes) + " bytes)";
        result.text.clear();
    };
    if (info.st_size > Prefs::k_max_file_bytes) {
        too_large(static_cast<long long>(info.st_size));
        return result;
    }
    result.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.problem = "could not be read (" + error_text(errno) + ")";
            result.text.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        result.text.append(buffer, static_cast<size_t>(n));
        if (result.text.size() > static_cast<size_t>(Prefs::k_max_file_bytes)) {
            too_large(static_cast<long long>(result.text.size()));
            return result;
        }
    }
    result.status = ReadStatus::Read;
    return result;
}

// With its article, for log lines: "is a string", "is an array".
const char* type_name(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction or exponent";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        default:
            return "not a plain value";
    }
}

// Why a value is not a 32-bit integer. Only numbers are printed: a nested value is never
// turned back into text (that recursion is what a hostile file would aim at).
std::string bad_value(const std::string& key, const nlohmann::json& value) {
    const std::string where = "value of \"" + printable_key(key) + "\"";
    if (value.is_number_integer()) {
        return where + " (" + value.dump() + ") is out of int range";
    }
    return where + " is " + type_name(value) + ", not an integer";
}

struct Parsed {
    std::map<std::string, int, std::less<>> values;  // the good values
    std::string problem;                             // not empty: the file is damaged, nothing is usable
    std::vector<std::string> bad_keys;               // a mend: these keys were dropped
    std::string first_bad;                           // why the first of them was
    bool good() const { return problem.empty() && bad_keys.empty(); }
};

// The file must be one JSON object. Values that are 32-bit integers are kept; when some but not
// all are something else, the file is mended (bad_keys); when none is good it is damaged.
Parsed parse_values(const std::string& text) {
    Parsed parsed;
    if (text.empty()) {
        parsed.problem = "the file is empty";
        return parsed;
    }
    nlohmann::json document;
    JsonProblem problem;
    if (!parse_json_limited(text, document, problem)) {
        const std::string at = " at byte " + std::to_string(problem.byte);
        if (problem.message.rfind("syntax error", 0) == 0) {
            const bool cut_short = problem.message.find("unexpected end of input") != std::string::npos;
            parsed.problem = "parse error" + at + (cut_short ? ", the file ends too early" : "");
        } else {
            parsed.problem = problem.message + at;
        }
        if (!problem.path.empty()) {
            parsed.problem += " (at " + problem.path + ")";
        }
        return parsed;
    }
    if (!document.is_object()) {
        parsed.problem = std::string("top level is ") + type_name(document) + ", not an object";
        return parsed;
    }
    for (const auto& [key, value] : document.items()) {
        if (json_fits_int(value)) {
            parsed.values.emplace(key, value.get<int>());
        } else {
            if (parsed.bad_keys.empty()) {
                parsed.first_bad = bad_value(key, value);
            }
            parsed.bad_keys.push_back(key);
        }
    }
    if (parsed.values.empty() && !parsed.bad_keys.empty()) {
        parsed.problem = parsed.first_bad;
        parsed.bad_keys.clear();
    }
    return parsed;
}

// "\"A\", \"B\" and 3 more": names for one log line, however many and however long.
std::string key_list(const std::vector<std::string>& keys) {
    constexpr size_t k_shown = 5;
    std::string text;
    for (size_t i = 0; i < keys.size() && i < k_shown; ++i) {
        text += (i ? ", \"" : "\"") + printable_key(keys[i]) + "\"";
    }
    if (keys.size() > k_shown) {
        text += " and " + std::to_string(keys.size() - k_shown) + " more";
    }
    return text;
}

// rename() that also replaces an entry of another kind: an older damaged directory in the way
// of a file (or the reverse) is removed first. Returns 0 or the errno.
int move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    const int error = errno;
    if (error != EISDIR && error != ENOTDIR && error != ENOTEMPTY && error != EEXIST) {
        return error;
    }
    std::error_code ignored;
    std::filesystem::remove_all(to, ignored);  // does not follow a symlink
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// "; moved to NAME" or why it could not be, for the load's log line.
std::string move_aside(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int error = move_over(from, to);
    const std::string name = to.filename().string();
    return error == 0 ? "; moved to " + name : "; could not move it to " + name + " (" + error_text(error) + ")";
}

const char* step_description(Prefs::SaveStep step) {
    switch (step) {
        case Prefs::SaveStep::MakeDir:
            return "creating the data folder";
        case Prefs::SaveStep::OpenTmp:
            return "creating prefs.json.tmp";
        case Prefs::SaveStep::Write:
            return "writing prefs.json.tmp";
        case Prefs::SaveStep::SyncTmp:
            return "flushing prefs.json.tmp to disk";
        case Prefs::SaveStep::CloseTmp:
            return "closing prefs.json.tmp";
        case Prefs::SaveStep::ClearBackupTmp:
            return "removing a leftover prefs.json.bak.tmp";
        case Prefs::SaveStep::LinkBackup:
            return "linking prefs.json as prefs.json.bak.tmp";
        case Prefs::SaveStep::CopyBackup:
            return "copying prefs.json to prefs.json.bak.tmp";
        case Prefs::SaveStep::RenameBackup:
            return "renaming prefs.json.bak.tmp to prefs.json.bak";
        case Prefs::SaveStep::KeepOriginal:
            return "keeping the mended file's original as prefs.json.corrupt";
        case Prefs::SaveStep::RenameTmp:
            return "renaming prefs.json.tmp to prefs.json";
        case Prefs::SaveStep::OpenDir:
            return "opening the data folder";
        case Prefs::SaveStep::SyncDir:
            return "flushing the data folder to disk";
        case Prefs::SaveStep::CloseDir:
            return "closing the data folder";
    }
    return "saving";
}

// link() errors that mean "this file system has no hard links", not "something is wrong".
bool links_unsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

// Writes all of `text` to `fd`; 0 or the errno.
int write_all(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        written += static_cast<size_t>(n);
    }
    return 0;
}

// A flushed copy of `from` as the new file `to`, which must not exist yet (never opened through a
// link); `to` is removed again if the copy is not whole. 0 or the errno.
int copy_flushed(const std::filesystem::path& from, const std::filesystem::path& to) {
    const ReadResult current = read_file(from);
    UniqueFd copy(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    int error = 0;
    if (current.status != ReadStatus::Read) {
        error = EIO;
    } else if (copy.get() < 0) {
        error = errno;
    } else if ((error = write_all(copy.get(), current.text)) == 0 && ::fsync(copy.get()) != 0) {
        error = errno;
    }
    if (copy.get() >= 0 && ::close(copy.release()) != 0 && !error) {
        error = errno;
    }
    if (error) {
        ::unlink(to.c_str());
    }
    return error;
}

}  // namespace

Prefs::Prefs(std::filesystem::path data_dir)
    : m_dir(std::move(data_dir)),
      m_path(m_dir / k_file_name),
      m_tmp_path(m_dir / "prefs.json.tmp"),
      m_backup_path(m_dir / "prefs.json.bak"),
      m_backup_tmp_path(m_dir / "prefs.json.bak.tmp"),
      m_corrupt_path(m_dir / "prefs.json.corrupt"),
      m_backup_corrupt_path(m_dir / "prefs.json.bak.corrupt"),
      m_corrupt_tmp_path(m_dir / "prefs.json.corrupt.tmp") {}

void Prefs::load() {
    m_values.clear();
    m_dirty = false;
    m_main_verified = false;
    m_keep_original = false;

    // A leftover .tmp is a save that never reached its rename: prefs.json (or the backup) still
    // holds the state from before it, so the partial file is only noise. The same goes for a
    // backup that was being made.
    if (::unlink(m_tmp_path.c_str()) == 0) {
        spdlog::info("prefs: removed {} left by an interrupted save", m_tmp_path.string());
    }
    ::unlink(m_backup_tmp_path.c_str());
    ::unlink(m_corrupt_tmp_path.c_str());

    const ReadResult main = read_file(m_path);
    std::string problem;
    std::string moved;
    if (main.status == ReadStatus::Read) {
        Parsed parsed = parse_values(main.text);
        if (parsed.good()) {
            m_values = std::move(parsed.values);
            m_main_verified = true;
            spdlog::info("prefs: loaded {} from {}", count_of_values(m_values.size()), m_path.string());
            return;
        }
        if (parsed.problem.empty()) {
            // A mend: the good values stay. A bad value the backup still holds is taken from
            // there (one save older beats the default), the rest read as their defaults.
            m_values = std::move(parsed.values);
            std::vector<std::string> restored;
            const ReadResult backup = read_file(m_backup_path);
            if (backup.status == ReadStatus::Read) {
                const Parsed old = parse_values(backup.text);
                if (old.problem.empty()) {
                    for (const auto& key : parsed.bad_keys) {
                        if (const auto found = old.values.find(key); found != old.values.end()) {
                            m_values.emplace(key, found->second);
                            restored.push_back(key);
                        }
                    }
                }
            }
            // The next save writes the mended file, and only then keeps the original as
            // prefs.json.corrupt: until the mended values are on disk the original is all there is.
            m_dirty = true;
            m_keep_original = true;
            spdlog::error(
                "prefs: {} has values that are not integers ({}; first: {}); kept the other {}{}; "
                "the original is kept as prefs.json.corrupt once the mended values are saved",
                m_path.string(), key_list(parsed.bad_keys), parsed.first_bad,
                count_of_values(m_values.size() - restored.size()),
                restored.empty() ? std::string() : ", took " + key_list(restored) + " from prefs.json.bak");
            return;
        }
        problem = m_path.string() + " is corrupt (" + parsed.problem + ")";
        moved = move_aside(m_path, m_corrupt_path);
    } else if (main.status == ReadStatus::Missing) {
        struct stat info {};
        if (::lstat(m_backup_path.c_str(), &info) != 0) {
            spdlog::info("prefs: no saved progress at {}, starting fresh", m_path.string());
            return;
        }
        problem = m_path.string() + " is missing";
    } else {
        problem = m_path.string() + " is corrupt (it " + main.problem + ")";
        moved = move_aside(m_path, m_corrupt_path);
    }

    const ReadResult backup = read_file(m_backup_path);
    std::string backup_problem;
    if (backup.status == ReadStatus::Read) {
        Parsed parsed = parse_values(backup.text);
        if (parsed.problem.empty()) {
            m_values = std::move(parsed.values);
            m_dirty = true;  // the next save writes prefs.json again
            const auto level =
                main.status == ReadStatus::Missing && parsed.good() ? spdlog::level::warn : spdlog::level::err;
            spdlog::log(level, "prefs: {}{}, using backup prefs.json.bak ({}{})", problem, moved,
                        count_of_values(m_values.size()),
                        parsed.good() ? std::string() : "; dropped " + key_list(parsed.bad_keys) + ", not integers");
            return;
        }
        backup_problem = "is also corrupt (" + parsed.problem + ")" + move_aside(m_backup_path, m_backup_corrupt_path);
    } else if (backup.status == ReadStatus::Missing) {
        backup_problem = "does not exist";
    } else {
        backup_problem =
            "is also corrupt (it " + backup.problem + ")" + move_aside(m_backup_path, m_backup_corrupt_path);
    }
    spdlog::error("prefs: {}{}; backup prefs.json.bak {}; starting with no saved values", problem, moved,
                  backup_problem);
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

void Prefs::replace_all(std::map<std::string, int, std::less<>> values) {
    m_values = std::move(values);
    m_dirty = true;
}

bool Prefs::save_if_dirty() { return !m_dirty || save(); }

bool Prefs::save() {
    if (m_memory_only) {
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        document[key] = value;
    }
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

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
    // In a web page the file is in memory until the page writes it to the browser's storage.
    browser::persist_saves();
    return true;
}

const std::map<std::string, int, std::less<>>& Prefs::values() const { return m_values; }

const std::filesystem::path& Prefs::file_path() const { return m_path; }

void Prefs::set_fault_hook(FaultHook hook) { m_fault_hook = std::move(hook); }

void Prefs::keep_in_memory_only() { m_memory_only = true; }

bool Prefs::in_memory_only() const { return m_memory_only; }

int Prefs::run_step(SaveStep step) const { return m_fault_hook ? m_fault_hook(step) : 0; }

bool Prefs::main_file_is_good() const {
    if (m_main_verified) {
        return true;
    }
    // Not loaded from and not written by us (load() failed to move a bad file aside, or was
    // never called): only a file that parses in full may become the backup.
    const ReadResult main = read_file(m_path);
    return main.status == ReadStatus::Read && parse_values(main.text).good();
}

// rename(from, to), where `to` may be in the way as a directory (made by hand, or left when a
// load could not move it aside): that one is moved to `aside` and the rename tried again.
int Prefs::replace_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                         const std::filesystem::path& aside) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    const int error = errno;
    struct stat info {};
    if ((error != EISDIR && error != ENOTEMPTY && error != EEXIST) || ::lstat(to.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
        return error;
    }
    if (const int moved = move_over(to, aside)) {
        return moved;
    }
    spdlog::warn("prefs: {} was a directory; moved it to {}", to.string(), aside.filename().string());
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A complete copy of `from` under the new name `to`: a hard link, or a flushed copy where links
// are refused. `to` must not exist. Returns 0 or the errno.
int Prefs::link_or_copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    int error = errno;
    if (!links_unsupported(error)) {
        return error;
    }
    return copy_flushed(from, to);
}

// After a mend, just before the mended file is renamed over it: the original under
// prefs.json.corrupt, whole (a link or a flushed copy renamed into place). Until then a kill
// leaves the original where it was. Returns 0 or the errno.
int Prefs::keep_original() {
    if (const int injected = run_step(SaveStep::KeepOriginal)) {
        return injected;
    }
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;  // nothing left to keep (removed since the load): the save goes on
    }
    if (::unlink(m_corrupt_tmp_path.c_str()) != 0 && errno != ENOENT) {
        return errno;
    }
    int error = link_or_copy(m_path, m_corrupt_tmp_path);
    if (!error) {
        error = move_over(m_corrupt_tmp_path, m_corrupt_path);
    }
    if (error) {
        ::unlink(m_corrupt_tmp_path.c_str());
    }
    return error;
}

// The next backup under a temporary name, complete on disk before it is renamed into place:
// a hard link to the current prefs.json, or a flushed copy where links are refused. Returns 0,
// or the errno with `failed` set to the step that failed.
int Prefs::write_backup(SaveStep& failed) {
    failed = SaveStep::ClearBackupTmp;
    int error = run_step(failed);
    if (!error && ::unlink(m_backup_tmp_path.c_str()) != 0 && errno != ENOENT) {
        error = errno;
    }
    if (error) {
        return error;
    }
    failed = SaveStep::LinkBackup;
    error = run_step(failed);
    if (!error && ::link(m_path.c_str(), m_backup_tmp_path.c_str()) != 0) {
        error = errno;
    }
    if (error && links_unsupported(error)) {
        failed = SaveStep::CopyBackup;
        error = run_step(failed);
        if (!error) {
            error = copy_flushed(m_path, m_backup_tmp_path);
        }
    }
    if (error) {
        return error;
    }
    failed = SaveStep::RenameBackup;
    error = run_step(failed);
    if (!error) {
        error = replace_entry(m_backup_tmp_path, m_backup_path, m_backup_corrupt_path);
    }
    if (error) {
        ::unlink(m_backup_tmp_path.c_str());
    }
    return error;
}

// Order matters: until RenameTmp the old prefs.json is untouched, and the backup moves on by a
// rename of a complete file, so neither prefs.json nor (once written) prefs.json.bak is ever
// absent or partial.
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
            return tmp.reset(::open(m_tmp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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
        if (n == 0) {  // a regular file never does this; do not spin on it
            remove_tmp();
            return fail(SaveStep::Write, EIO);
        }
        written += static_cast<size_t>(n);  // a short write continues with the rest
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

    // Back up the old file only if it is good: a bad one must not replace a good backup (and
    // a directory put there since the load is no file at all; the rename below moves it aside).
    struct stat info {};
    if (::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && main_file_is_good()) {
        SaveStep failed = SaveStep::ClearBackupTmp;
        if (const int error = write_backup(failed)) {
            remove_tmp();
            return fail(failed, error);
        }
    }

    if (m_keep_original) {
        if (const int error = keep_original()) {
            remove_tmp();
            return fail(SaveStep::KeepOriginal, error);
        }
    }

    if (const int error = step(SaveStep::RenameTmp, [&] {
            const int moved = replace_entry(m_tmp_path, m_path, m_corrupt_path);
            errno = moved;
            return moved ? -1 : 0;
        })) {
        remove_tmp();
        return fail(SaveStep::RenameTmp, error);
    }
    m_main_verified = true;
    if (m_keep_original) {
        m_keep_original = false;
        spdlog::info("prefs: saved the mended values to {}; the original is kept as prefs.json.corrupt",
                     m_path.string());
    }

    // From here the new state is current; a failure only means it may not survive a power cut,
    // and the store stays dirty so the next save makes it durable.
    UniqueFd dir;
    if (const int error = step(SaveStep::OpenDir,
                               [&] { return dir.reset(::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); })) {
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
    if (m_failure_logged && m_last_failure.step == failure.step && m_last_failure.error == failure.error) {
        return;
    }
    m_failure_logged = true;
    m_last_failure = failure;
    const bool replaced = failure.step > SaveStep::RenameTmp;
    spdlog::error("prefs: could not save {}: {} ({}); {}", m_path.string(), error_text(failure.error),
                  step_description(failure.step),
                  replaced ? "the new file is in place but may not survive a power cut, will retry"
                           : "progress kept in memory, will retry");
}

}  // namespace engine

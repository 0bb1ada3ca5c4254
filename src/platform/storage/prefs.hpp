#pragma once
// Saved progress: integers under string keys, kept in DATA/prefs.json.
//
//   Prefs            the store: loaded once at start-up, read and written during frames, saved by
//                    the engine at the end of a frame in which something changed, on background
//                    and on quit
//   Prefs::SaveStep  the system calls of a save, in order (what the test fault hook sees)
//
// Files in the data folder:
//   prefs.json          current progress, a JSON object of integers, keys sorted, e.g.
//                       {"Screenshot": 3, "TotalCoins": 120}
//   prefs.json.bak      the previous good prefs.json
//   prefs.json.tmp      a save in progress; a leftover one is an interrupted save and is removed
//   prefs.json.bak.tmp  the next backup in progress (a hard link or a copy); removed likewise
//   prefs.json.corrupt  the last prefs.json that could not be used, kept so it can be examined
//   prefs.json.corrupt.tmp  a mended file's original on its way to prefs.json.corrupt
//   prefs.json.bak.corrupt  the same for a backup that could not be used
//
// A save never damages what is on disk: at every instant of it a complete good file exists under
// prefs.json, and once a backup has been written a complete one exists under prefs.json.bak (it
// is replaced by a rename, never removed first). A failed save leaves the old file, logs one line
// per distinct error, and keeps the store dirty so the next save retries.
//
// Loading cannot fail: only a regular file of at most k_max_file_bytes is read (checked on the
// open descriptor, opened without blocking, so a FIFO or a device is refused at once), and every
// problem (syntax, a number out of range, nesting deeper than 64, not an object) makes the file
// damaged: it is moved aside and the backup is tried the same way, then the defaults. An object
// whose values are only partly 32-bit integers is mended instead: the good keys are kept.
// Main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr long k_max_file_bytes = 1024 * 1024;

    // The system calls of a save, in the order they run. A save runs only the ones it needs:
    // the backup steps only when a good prefs.json exists, CopyBackup only when the file system
    // refuses hard links, and Write once per write() call.
    enum class SaveStep {
        MakeDir,         // create the data folder (and parents) if missing
        OpenTmp,         // open prefs.json.tmp, truncating a stale one
        Write,           // one write() of the new contents
        SyncTmp,         // fsync prefs.json.tmp
        CloseTmp,        // close prefs.json.tmp
        ClearBackupTmp,  // unlink a prefs.json.bak.tmp left by an interrupted save
        LinkBackup,      // link prefs.json -> prefs.json.bak.tmp
        CopyBackup,      // copy prefs.json to prefs.json.bak.tmp and fsync it (no hard links)
        RenameBackup,    // rename prefs.json.bak.tmp over prefs.json.bak: the backup moves on
        KeepOriginal,    // after a mend: link (or copy) the original to prefs.json.corrupt.tmp
                         // and rename that over prefs.json.corrupt
        RenameTmp,       // rename prefs.json.tmp over prefs.json: the new state becomes current
        OpenDir,         // open the data folder
        SyncDir,         // fsync the data folder, so the renames survive a power cut
        CloseDir,        // close the data folder
    };

    // Called before each system call of a save. Returns 0 to let the call run, or an errno value
    // to make that step fail as if the call had returned it (the call is then not made, except
    // that a descriptor is still closed). Tests use it to crash or to fail a save at any step.
    using FaultHook = std::function<int(SaveStep step)>;

    explicit Prefs(std::filesystem::path data_dir);  // does not touch the disk

    // Reads prefs.json, replacing what is in memory; called once at start-up. Never throws.
    // Missing file: fresh install, empty. A damaged file (see above; a directory too): moved
    // aside as prefs.json.corrupt and prefs.json.bak tried the same way (a damaged backup goes
    // to prefs.json.bak.corrupt), then the defaults. A missing prefs.json with a good backup
    // uses the backup too. A mended file keeps its good values; a bad value whose key the good
    // backup holds takes the backup's value. The original stays where it is until the next save
    // has written the mended values: that save keeps it as prefs.json.corrupt just before its
    // rename, so a save that fails (a full disk) or never comes (a kill) leaves the original in
    // place, to be mended again at the next start. Values not taken as they were in prefs.json
    // leave the store dirty, so the next save writes prefs.json again. Every load logs one line.
    void load();

    int get_int(std::string_view key, int default_value = 0) const;
    // Marks the store dirty only when the key is new or the value changes. Keys should be UTF-8;
    // invalid bytes are written as U+FFFD.
    void set_int(std::string_view key, int value);
    bool has_key(std::string_view key) const;
    bool dirty() const;
    // Replaces every value at once: keys not in `values` are gone (a reset of progress). Marks the
    // store dirty; a save() right after makes it the file on disk in one rename, as any save.
    void replace_all(std::map<std::string, int, std::less<>> values);

    // End of frame: saves if dirty. False only when a save was needed and failed (the store then
    // stays dirty and the next call retries); true when written or when nothing changed.
    bool save_if_dirty();
    // Writes now, dirty or not (going to the background, quitting). False when the write failed.
    bool save();

    const std::map<std::string, int, std::less<>>& values() const;
    const std::filesystem::path& file_path() const;  // DATA/prefs.json

    void set_fault_hook(FaultHook hook);  // null (the default) = no faults

    // For a data folder that cannot hold files: saves do nothing and fail, quietly (the app has
    // said so once), and the store stays dirty, so that quitting knows what was not saved.
    void keep_in_memory_only();
    bool in_memory_only() const;

private:
    struct Failure {
        SaveStep step;
        int error;  // errno
    };

    bool write_to_disk(const std::string& text, Failure& failure);
    int write_backup(SaveStep& failed);
    int keep_original();
    int link_or_copy(const std::filesystem::path& from, const std::filesystem::path& to);
    int replace_entry(const std::filesystem::path& from, const std::filesystem::path& to,
                      const std::filesystem::path& aside);
    int run_step(SaveStep step) const;
    bool main_file_is_good() const;
    void report_failure(const Failure& failure);

    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    std::filesystem::path m_tmp_path;
    std::filesystem::path m_backup_path;
    std::filesystem::path m_backup_tmp_path;
    std::filesystem::path m_corrupt_path;
    std::filesystem::path m_backup_corrupt_path;
    std::filesystem::path m_corrupt_tmp_path;
    std::map<std::string, int, std::less<>> m_values;
    bool m_dirty = false;
    // True once prefs.json on disk is known to hold good values (loaded from it, or written by
    // us): only then may it replace prefs.json.bak.
    bool m_main_verified = false;
    // prefs.json is a mended original that the next save must keep as prefs.json.corrupt.
    bool m_keep_original = false;
    bool m_failure_logged = false;
    bool m_memory_only = false;
    Failure m_last_failure{SaveStep::MakeDir, 0};
    FaultHook m_fault_hook;
};

}  // namespace engine

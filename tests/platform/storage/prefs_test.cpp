// Saved progress: round trips, dirty tracking, crash safety at every step of a save, recovery
// from bad files, and saves that fail.
//
// Every test runs in a fresh temp folder with the default spdlog logger replaced by one that
// writes "level|message" lines into a string, so tests can count what the store logged.

#include "platform/storage/prefs.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Prefs;
using Step = Prefs::SaveStep;
using Values = std::map<std::string, int, std::less<>>;
namespace fs = std::filesystem;

// Each key here is also in k_new, so set_all(k_new) on a store holding this state ends with
// exactly k_new. A key found here alone would survive in the store and break each comparison with
// k_new.
const Values k_old = {{"Level", 2}, {"Screenshot", 3}, {"TotalCoins", 120}};
// Same keys and more (the store cannot remove keys), different values: any mix of the two
// states differs from both.
const Values k_new = {{"Level", 2}, {"Screenshot", 4}, {"Stage", 1}, {"TotalCoins", 125}};
// Dress is in neither k_old nor k_new, and 40 coins differs from their 120 and 125, so values that
// came from the backup cannot be mistaken for either state.
const Values k_backup = {{"Dress", 7}, {"TotalCoins", 40}};

// A file that cannot be opened gives nullopt, while an empty one gives an empty string. Comparing
// the result directly with a std::string therefore fails for a missing file instead of matching
// empty text.
std::optional<std::string> read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper but not the
// calling test, which goes on with the failure recorded.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

// The exact bytes a save is expected to write: sorted keys, two-space indent, one newline at the
// end. Tests compare this with the file byte for byte, so a change to the store's output format
// has to be made here too.
std::string json_of(const Values& values) {
    // Starting from an explicit object makes an empty map come out as {} rather than null, which a
    // default-constructed json would give.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        document[key] = value;
    }
    return document.dump(2) + "\n";
}

// Uses a second store, so the result comes from the disk and not from the memory of the store
// under test. Loading can itself move bad files aside and remove leftovers, so raw checks of the
// folder belong before this call.
Values load_values(const fs::path& dir) {
    Prefs prefs(dir);
    prefs.load();
    return prefs.values();
}

// What prefs.json.bak holds, read on its own (as the store would if prefs.json were lost).
Values backup_values(const fs::path& dir) {
    // Loading can change the folder it reads, so the backup is copied into a folder of its own and
    // loaded there under the main name. The state in dir stays as the killed save left it for the
    // checks that follow.
    const fs::path alone = dir / "backup-alone";
    fs::create_directories(alone);
    fs::copy_file(dir / "prefs.json.bak", alone / "prefs.json", fs::copy_options::overwrite_existing);
    Values values = load_values(alone);
    fs::remove_all(alone);
    return values;
}

// Adds and overwrites; keys of the store that are not in values keep what they had.
void set_all(Prefs& prefs, const Values& values) {
    for (const auto& [key, value] : values) {
        prefs.set_int(key, value);
    }
}

// Each test gets its own instance, and so its own folder and log. The logging sink holds a
// reference to m_log, so the logger must stop being the default before the fixture is destroyed;
// TearDown does that first.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string has to be writable and
        // holds the real folder name afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "quiltora-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;

        m_previous_logger = spdlog::default_logger();
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_log);
        // A warning saying "text" becomes the line "warning|text". Tests check the level by
        // looking for such a prefix.
        sink->set_pattern("%l|%v");
        auto logger = std::make_shared<spdlog::logger>("prefs_test", sink);
        // Lets through messages of all levels, since many tests assert the exact number of lines
        // and a filtered one would go unnoticed.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }

    void TearDown() override {
        spdlog::set_default_logger(m_previous_logger);
        std::error_code ignored;
        // A test that stops early can leave a folder at mode 0500, whose entries an ordinary user
        // cannot delete. Owner rights are put back first so that remove_all can empty it. Errors
        // go into the error_code, so cleanup does not throw.
        for (const auto& entry : fs::recursive_directory_iterator(m_root, ignored)) {
            if (entry.is_directory(ignored)) {
                fs::permissions(entry.path(), fs::perms::owner_all, ignored);
            }
        }
        fs::remove_all(m_root, ignored);
    }

    // A fresh data folder inside this test's temp folder, for tables that need one per row.
    fs::path fresh_dir(const std::string& name) {
        // An existing folder is accepted silently together with its files, so callers build a
        // distinct name for each row, usually from a counter.
        const fs::path dir = m_root / name;
        fs::create_directories(dir);
        return dir;
    }

    // Splits on newlines, so a message that contained one would count as two. Asserting one line
    // thus also shows that the message stayed on a single line.
    std::vector<std::string> log_lines() const {
        std::vector<std::string> lines;
        std::istringstream in(m_log.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Plain substring search over the whole line, level prefix included, keeping the order in
    // which the lines were logged.
    std::vector<std::string> log_lines_mentioning(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& line : log_lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The sink goes on writing into the same stream, so later counts cover just what is logged
    // after this call.
    void clear_log() { m_log.str(""); }

    fs::path m_root;
    std::ostringstream m_log;
    std::shared_ptr<spdlog::logger> m_previous_logger;
};

// ---------------------------------------------------------------------------------------------
// Values and dirty tracking

TEST_F(PrefsTest, RoundTripKeepsEveryValueWithSortedKeys) {
    // INT_MAX and INT_MIN are the two ends of the range a value may have, 0 equals the default of
    // get_int, and the keys include spaces and non-ASCII letters.
    const Values values = {{"Zebra", INT_MAX}, {"Alpha", INT_MIN},    {"Zero", 0},
                           {"Minus", -5},      {"Key With Space", 9}, {"Größe", 12}};
    const fs::path dir = m_root / "data" / "nested";  // missing folders are created by the save
    {
        // This store goes out of scope before the next one loads, so the values checked below can
        // come from the file alone.
        Prefs prefs(dir);
        prefs.load();
        EXPECT_TRUE(prefs.values().empty());
        set_all(prefs, values);
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(prefs.file_path(), dir / "prefs.json");
    }
    Prefs loaded(dir);
    loaded.load();
    EXPECT_EQ(loaded.values(), values);
    EXPECT_FALSE(loaded.dirty());
    EXPECT_EQ(loaded.get_int("Zebra"), INT_MAX);
    EXPECT_EQ(loaded.get_int("Alpha", 1), INT_MIN);
    EXPECT_EQ(loaded.get_int("Zero", 77), 0);  // a stored 0 is not the default
    EXPECT_EQ(loaded.get_int("Absent", 77), 77);
    EXPECT_EQ(loaded.get_int("Absent"), 0);
    EXPECT_TRUE(loaded.has_key("Zero"));
    EXPECT_FALSE(loaded.has_key("Absent"));

    // value() throws when the file is missing, which gtest reports as a failure of this test.
    const std::string text = read_text(dir / "prefs.json").value();
    EXPECT_TRUE(nlohmann::json::parse(text).is_object());
    // The position of each quoted key in the raw text shows the order in the file. Parsing it
    // would lose that, because the parsed object sorts its keys itself.
    EXPECT_LT(text.find("\"Alpha\""), text.find("\"Zebra\""));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PrefsTest, OnlyNewKeysAndChangedValuesMakeTheStoreDirty) {
    Prefs prefs(m_root);
    prefs.load();
    EXPECT_FALSE(prefs.dirty());
    prefs.set_int("TotalCoins", 0);  // new key, even with the default value
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.dirty());

    // Setting the value already stored changes nothing, so the store stays clean; going from 0 to
    // 10 is a change and marks it dirty.
    prefs.set_int("TotalCoins", 0);
    EXPECT_FALSE(prefs.dirty());
    prefs.set_int("TotalCoins", 10);
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.get_int("TotalCoins"), 10);
}

TEST_F(PrefsTest, SaveIfDirtyTouchesTheDiskOnlyWhenDirty) {
    Prefs prefs(m_root);
    prefs.load();
    int calls = 0;
    // The store calls the hook before each step of a save. Returning 0 lets the step run, and any
    // other number is taken as the errno with which that step failed. Counting the calls shows
    // whether a save reached the disk at all.
    prefs.set_fault_hook([&calls](Step) {
        ++calls;
        return 0;
    });

    EXPECT_TRUE(prefs.save_if_dirty());  // nothing to do is not a failure
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(prefs.file_path()));

    prefs.set_int("Screenshot", 3);
    EXPECT_TRUE(prefs.save_if_dirty());
    EXPECT_GT(calls, 0);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(load_values(m_root), (Values{{"Screenshot", 3}}));

    calls = 0;
    // With the file gone, an unwanted write would show up as a new file. The value set next equals
    // the one in memory, so the store is clean and does not look at whether its file still exists.
    fs::remove(prefs.file_path());
    prefs.set_int("Screenshot", 3);
    EXPECT_TRUE(prefs.save_if_dirty());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(prefs.file_path()));  // not rewritten

    EXPECT_TRUE(prefs.save());  // an explicit save writes even when clean
    EXPECT_GT(calls, 0);
    EXPECT_EQ(load_values(m_root), (Values{{"Screenshot", 3}}));
}

TEST_F(PrefsTest, FreshInstallIsEmptyWithOneInfoLine) {
    const fs::path dir = m_root / "never-created";
    Prefs prefs(dir);
    prefs.load();
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(prefs.dirty());
    const auto lines = log_lines();
    // ASSERT rather than EXPECT, because indexing lines[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(lines.size(), 1u) << m_log.str();
    // rfind with position 0 can match at the very start and nowhere else, which makes it a
    // starts-with test. The same idiom checks the level throughout.
    EXPECT_EQ(lines[0].rfind("info|", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find((dir / "prefs.json").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(dir));  // loading never creates anything
}

// ---------------------------------------------------------------------------------------------
// Backup rotation

TEST_F(PrefsTest, EachSaveKeepsThePreviousFileAsBackup) {
    Prefs prefs(m_root);
    prefs.load();
    set_all(prefs, k_old);
    ASSERT_TRUE(prefs.save());
    const std::string old_bytes = read_text(m_root / "prefs.json").value();
    // The first save finds no earlier prefs.json, so there is nothing to turn into a backup.
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.bak"));

    set_all(prefs, k_new);
    ASSERT_TRUE(prefs.save());
    // The optional from read_text is compared with a string, so a missing backup fails here as
    // well as a different one.
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), old_bytes);
    EXPECT_EQ(read_text(m_root / "prefs.json"), json_of(k_new));

    // The backup moves on by one generation with each save: after this one prefs.json has 500
    // coins and the backup has the 125 of k_new, while k_old is gone.
    prefs.set_int("TotalCoins", 500);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), json_of(k_new));
}

TEST_F(PrefsTest, WithoutHardLinksTheOldFileIsCopiedToBackup) {
    Prefs prefs(m_root);
    prefs.load();
    set_all(prefs, k_old);
    ASSERT_TRUE(prefs.save());
    const std::string old_bytes = read_text(m_root / "prefs.json").value();

    std::vector<Step> steps;
    // Once false it stays false, because the && stops at the old value. One moment without
    // prefs.json during the save is enough to fail the check after it.
    bool main_always_there = true;
    prefs.set_fault_hook([&](Step step) {
        steps.push_back(step);
        main_always_there = main_always_there && fs::exists(m_root / "prefs.json");
        // EPERM is what link() reports on file systems without hard links. The store must take it
        // as a reason to copy instead, not as a failed save.
        return step == Step::LinkBackup ? EPERM : 0;
    });
    set_all(prefs, k_new);
    ASSERT_TRUE(prefs.save());
    EXPECT_NE(std::find(steps.begin(), steps.end(), Step::CopyBackup), steps.end());
    EXPECT_TRUE(main_always_there);
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), old_bytes);
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.bak.tmp"));
    EXPECT_EQ(load_values(m_root), k_new);
}

TEST_F(PrefsTest, ABadFileOnDiskNeverReplacesAGoodBackup) {
    // A store that saves without having loaded (or whose load could not move a bad file
    // aside) finds an unverified prefs.json: only a good one may become the backup.
    write_text(m_root / "prefs.json", "{\"TotalCoins\": 1.5}");
    // prefs.json holds 1.5, which is not an integer, so rotating it into the backup would destroy
    // the 40 coins that are the one good state on disk.
    write_text(m_root / "prefs.json.bak", json_of(k_backup));
    Prefs prefs(m_root);
    set_all(prefs, k_new);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), json_of(k_backup));
    EXPECT_EQ(load_values(m_root), k_new);

    // A good unverified file is backed up as usual.
    write_text(m_root / "prefs.json", json_of(k_old));
    // Without a load this store knows nothing of the file, so its save writes TotalCoins alone.
    // The k_old file it replaces is still checked, found good and kept as the backup.
    Prefs other(m_root);
    other.set_int("TotalCoins", 9);
    ASSERT_TRUE(other.save());
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), json_of(k_old));
}

// ---------------------------------------------------------------------------------------------
// Crash safety: the process dies before each system call of a save in turn

enum class Start { MainOnly, MainAndBackup, CorruptMainAndBackup, MainWithoutHardLinks };

// The name becomes part of folder names as well as the trace, so it has to be unique in the table
// and hold no slash.
struct CrashLayout {
    const char* name;
    Start start;
};

// Puts the OLD state on disk the way a given history leaves it.
void prepare(const fs::path& dir, Start start) {
    // One coin matches neither k_old nor k_new, so a backup from before the old state can be
    // recognised.
    const Values older = {{"TotalCoins", 1}};
    switch (start) {
        // Both start from the same files. What differs is the save: save_new_state makes the hard
        // link fail for the second one.
        case Start::MainOnly:
        case Start::MainWithoutHardLinks:
            write_text(dir / "prefs.json", json_of(k_old));
            break;
        case Start::MainAndBackup:
            write_text(dir / "prefs.json", json_of(k_old));
            write_text(dir / "prefs.json.bak", json_of(older));
            break;
        // The main text breaks off inside the word true and cannot be parsed, so loading falls
        // back to the backup. That makes k_old the old state in this layout too, as in the others.
        case Start::CorruptMainAndBackup:
            write_text(dir / "prefs.json", "{\"TotalCoins\": tru");
            write_text(dir / "prefs.json.bak", json_of(k_old));
            break;
    }
}

// Loads, sets NEW, saves; `hook` sees every step (and may kill the process there).
bool save_new_state(const fs::path& dir, Start start, const std::function<void(Step)>& hook) {
    // The hook is installed after load(), so call 0 is the first step of the save and the
    // numbering does not depend on what loading does.
    Prefs prefs(dir);
    prefs.load();
    set_all(prefs, k_new);
    // Capturing hook by reference is fine because the store is destroyed before this function
    // returns. The hook runs before the EPERM is returned, so a process can also be killed at the
    // LinkBackup step itself.
    prefs.set_fault_hook([&hook, start](Step step) {
        hook(step);
        return start == Start::MainWithoutHardLinks && step == Step::LinkBackup ? EPERM : 0;
    });
    return prefs.save();
}

TEST_F(PrefsTest, KilledAtAnyStepOfASaveLeavesExactlyTheOldOrTheNewState) {
    const CrashLayout layouts[] = {
        {"main-only", Start::MainOnly},
        {"main-and-backup", Start::MainAndBackup},
        {"corrupt-main-and-backup", Start::CorruptMainAndBackup},
        {"no-hard-links", Start::MainWithoutHardLinks},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // A dry run records the steps of a complete save for this layout. Each recorded index then
        // becomes one kill point, so a step added to the store is covered without changing the
        // test.
        const fs::path dry_dir = fresh_dir(std::string(layout.name) + "-dry");
        prepare(dry_dir, layout.start);
        std::vector<Step> steps;
        const auto record = [&steps](Step s) { steps.push_back(s); };
        ASSERT_TRUE(save_new_state(dry_dir, layout.start, record));
        ASSERT_EQ(load_values(dry_dir), k_new);

        // Index of the first call of a step, or steps.size() if it did not happen. Less than
        // steps.size() therefore reads as "was called" and equal to it as "was not called".
        const auto position = [&steps](Step s) {
            return static_cast<size_t>(std::find(steps.begin(), steps.end(), s) - steps.begin());
        };
        const size_t rename = position(Step::RenameTmp);
        ASSERT_LT(rename, steps.size());
        EXPECT_LT(position(Step::SyncTmp), rename);  // data reaches the disk before it is current
        EXPECT_LT(position(Step::CloseTmp), rename);
        EXPECT_GT(position(Step::SyncDir), rename);  // and the rename itself is made durable
        EXPECT_LT(position(Step::SyncDir), steps.size());
        if (layout.start == Start::CorruptMainAndBackup) {
            // prefs.json was moved aside: the only good copy is the backup, which must stay.
            EXPECT_EQ(position(Step::ClearBackupTmp), steps.size());
            EXPECT_EQ(position(Step::RenameBackup), steps.size());
        } else {
            // The old state has to be under the backup name before prefs.json is replaced, or the
            // rename of the new file would drop the last name of the old one.
            EXPECT_LT(position(Step::RenameBackup), rename);
        }

        for (size_t kill_at = 0; kill_at < steps.size(); ++kill_at) {
            SCOPED_TRACE("killed before call " + std::to_string(kill_at) + " (step " +
                         std::to_string(static_cast<int>(steps[kill_at])) + ")");
            // Each kill gets a new folder with the same starting files, so what one killed save
            // left behind cannot influence the next.
            const fs::path dir = fresh_dir(std::string(layout.name) + "-" + std::to_string(kill_at));
            prepare(dir, layout.start);

            // The child dies by signal or leaves through _exit, so it does not run the fixture's
            // TearDown, which would delete the temp folder the parent is still using.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                size_t calls = 0;
                save_new_state(dir, layout.start, [&calls, kill_at](Step) {
                    // The hook runs before its system call, so dying at kill_at means calls 0 to
                    // kill_at - 1 were made and call kill_at was not. SIGKILL cannot be caught, so
                    // no destructor or cleanup code gets to run.
                    if (calls++ == kill_at) {
                        ::raise(SIGKILL);
                    }
                });
                ::_exit(0);  // reaching here means the kill never happened
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // A child that finished the save exits with 0 and fails here. Without this check a
            // kill point that was not reached would pass as a survived crash.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

            // Whatever the moment, a backup that existed is still there and whole: it is
            // replaced by a rename, never removed first. It holds the state before the old one,
            // or the old one once the save has moved it on.
            const bool had_backup = layout.start == Start::MainAndBackup || layout.start == Start::CorruptMainAndBackup;
            // In layouts that start without a backup, one has to exist only after RenameBackup was
            // carried out. For the corrupt layout position() gives steps.size(), which no kill_at
            // reaches, but had_backup already covers it.
            if (had_backup || kill_at > position(Step::RenameBackup)) {
                ASSERT_TRUE(fs::is_regular_file(dir / "prefs.json.bak"));
                const Values backup = backup_values(dir);
                const Values older = {{"TotalCoins", 1}};
                EXPECT_TRUE(backup == k_old || backup == older) << read_text(dir / "prefs.json.bak").value_or("");
            }
            // Comes after the backup check because load() tidies up: it removes temp files and may
            // move entries aside.
            Prefs recovered(dir);
            recovered.load();
            // The rename is the one moment of change. If it were call 6, a kill at 6 still shows
            // k_old because the rename was not made, and a kill at 7 shows k_new.
            EXPECT_EQ(recovered.values(), kill_at > rename ? k_new : k_old);
            EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
            EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bad files on load

std::string half_of_valid_file() {
    // The second half takes the closing brace with it, so the text is cut short as by an
    // interrupted write and cannot parse.
    const std::string text = json_of(k_new);
    return text.substr(0, text.size() / 2);
}

// {"A": [[[[...]]]]}: the library's recursive dump and copy overflow the stack on this.
std::string deep_save(int levels) {
    // The outer object counts as a level too: deep_save(2) is {"A": [[]]}, three levels deep, and
    // deep_save(64) is the first depth over a limit of 64.
    return "{\"A\": " + std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') +
           "}";
}

// A valid save of many keys, more than the store reads.
std::string save_of_bytes(size_t bytes) {
    // The loop ends once the text has reached the requested size and the closing brace and
    // newlines come on top, so the result is longer than asked. Asking for one byte over the limit
    // is certain to exceed it.
    std::string text = "{";
    for (int i = 0; text.size() < bytes; ++i) {
        text += (i ? ",\n" : "\n") + std::string("\"Key") + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "\n}\n";
}

TEST_F(PrefsTest, BadFileIsMovedAsideAndTheBackupUsedWhenGood) {
    // text is a std::string and not a char pointer so that a row can hold a NUL byte.
    struct BadFile {
        const char* name;
        std::string text;
        const char* reason;  // must appear in the log line
    };
    // In the rows that do parse as an object, no entry is a usable integer, so nothing can be
    // mended and the whole file is refused. The rows with 1e999 fail in the parser itself, which
    // is why even the good Level beside one is lost. 2147483648 and -2147483649 are one step
    // outside the int range. The NUL row gives its length, 38, because a string built from the
    // bare literal would stop at the NUL, which sits at offset 20.
    const BadFile bad_files[] = {
        {"garbage", "coins=120\nlevel=3\n", "parse error at byte"},
        {"truncated", half_of_valid_file(), "ends too early"},
        {"string value", R"({"TotalCoins": "120"})", "\"TotalCoins\" is a string"},
        {"float value", R"({"TotalCoins": 1.5})", "fraction"},
        {"whole float", R"({"TotalCoins": 2.0})", "fraction"},
        {"bool value", R"({"Sound": true})", "boolean"},
        {"null value", R"({"Sound": null})", "null"},
        {"nested object", R"({"Coins": {"Total": 1}})", "\"Coins\" is an object"},
        {"array value", R"({"Coins": [1, 2]})", "\"Coins\" is an array"},
        {"top-level array", "[1, 2, 3]", "top level is an array"},
        {"top-level number", "42", "top level is an integer"},
        {"empty file", "", "empty"},
        {"above int range", R"({"TotalCoins": 2147483648})", "out of int range"},
        {"below int range", R"({"TotalCoins": -2147483649})", "out of int range"},
        {"number overflow", R"({"TotalCoins": 1e999})", "number overflow"},
        {"negative overflow", R"({"Level": 2, "TotalCoins": -1e999})", "at TotalCoins"},
        {"overflow with fraction", R"({"TotalCoins": 1.0e400})", "number overflow"},
        {"deep save", deep_save(70000), "nested deeper than 64 levels"},
        {"65 levels", deep_save(64), "nested deeper than 64"},
        {"2 MB file", save_of_bytes(2 * 1024 * 1024), "larger than 1 MB"},
        // The library's reader took a NUL for the end of the text: a good save, a NUL and any
        // other save after it read as good.
        {"a NUL after a good save", std::string("{\"TotalCoins\": 900}\n\0{\"TotalCoins\": 5}", 38),
         "a NUL byte, which no JSON text holds at byte 20"},
        {"a second save after the first", "{\"TotalCoins\": 900}\n{\"TotalCoins\": 5}", "parse error at byte"},
        {"just over 1 MB", save_of_bytes(Prefs::k_max_file_bytes + 1), "larger than 1 MB"},
    };
    enum class Backup { None, Good, Corrupt };
    const std::pair<Backup, const char*> backups[] = {
        {Backup::None, "no backup"},
        {Backup::Good, "good backup"},
        {Backup::Corrupt, "bad backup"},
    };

    int row = 0;
    for (const auto& bad : bad_files) {
        // Each bad file is tried with each kind of backup, because the backup decides the values,
        // the end of the log line and whether the store is dirty.
        for (const auto& [backup, backup_name] : backups) {
            SCOPED_TRACE(std::string(bad.name) + ", " + backup_name);
            const fs::path dir = fresh_dir("row" + std::to_string(row++));
            write_text(dir / "prefs.json", bad.text);
            // Already in the way, so moving the new bad file aside has to replace it; the check on
            // prefs.json.corrupt below would otherwise find this text.
            write_text(dir / "prefs.json.corrupt", "an older corrupt file");
            if (backup == Backup::Good) {
                write_text(dir / "prefs.json.bak", json_of(k_backup));
            } else if (backup == Backup::Corrupt) {
                write_text(dir / "prefs.json.bak", "{\"TotalCoins\": [");
            }
            clear_log();

            Prefs prefs(dir);
            prefs.load();

            // Only a good backup supplies values. Without one the store starts empty and takes
            // nothing from the bad file.
            EXPECT_EQ(prefs.values(), backup == Backup::Good ? k_backup : Values{});
            EXPECT_FALSE(fs::exists(dir / "prefs.json"));
            EXPECT_EQ(read_text(dir / "prefs.json.corrupt"), bad.text);
            // A bad backup is tried the same way and moved aside beside it.
            EXPECT_EQ(fs::exists(dir / "prefs.json.bak"), backup == Backup::Good);
            EXPECT_EQ(fs::exists(dir / "prefs.json.bak.corrupt"), backup == Backup::Corrupt);

            const auto lines = log_lines();
            // One line covers both files, even when the backup turns out bad as well. The failure
            // text is cut to 2000 characters in case a document was logged.
            ASSERT_EQ(lines.size(), 1u) << m_log.str().substr(0, 2000);
            const std::string& line = lines[0];
            EXPECT_LT(line.size(), 400u) << line;  // never the document itself
            EXPECT_EQ(line.rfind("error|", 0), 0u) << line;
            EXPECT_NE(line.find((dir / "prefs.json").string() + " is corrupt"), std::string::npos) << line;
            EXPECT_NE(line.find(bad.reason), std::string::npos) << line;
            EXPECT_NE(line.find("moved to prefs.json.corrupt"), std::string::npos) << line;
            EXPECT_NE(
                line.find(backup == Backup::Good ? "using backup prefs.json.bak" : "starting with no saved values"),
                std::string::npos)
                << line;

            // The values are in memory but prefs.json is gone, so the store must count itself
            // dirty or save_if_dirty would write nothing. As there is no main file to rotate, the
            // backup stays as it was.
            if (backup == Backup::Good) {
                // The next end-of-frame save puts prefs.json back from the backup.
                EXPECT_TRUE(prefs.dirty());
                ASSERT_TRUE(prefs.save_if_dirty());
                EXPECT_EQ(read_text(dir / "prefs.json"), json_of(k_backup));
                EXPECT_EQ(read_text(dir / "prefs.json.bak"), json_of(k_backup));
            }
        }
    }
}

// Entries that are not regular files, or too large to read: refused on the open descriptor
// without blocking (a FIFO with no writer would block a plain open for ever), moved aside as
// they are, and saves work afterwards.
enum class Entry { Directory, Fifo, DevZero, TwoMegabytes };

// reason is the part of the log line that has to name the kind of entry found.
struct EntryCase {
    const char* name;
    Entry entry;
    const char* reason;
};

const EntryCase k_entries[] = {
    {"directory", Entry::Directory, "is a directory"},
    {"FIFO", Entry::Fifo, "is a FIFO"},
    {"symlink to /dev/zero", Entry::DevZero, "is a character device"},
    {"2 MB file", Entry::TwoMegabytes, "is larger than 1 MB"},
};

// The path must be free: mkfifo fails on an existing name and create_symlink throws.
void make_entry(const fs::path& path, Entry entry) {
    switch (entry) {
        case Entry::Directory:
            // A folder with contents cannot be removed by a plain rmdir or replaced by a rename,
            // and the note inside shows afterwards that the contents moved along.
            fs::create_directories(path / "inside");
            write_text(path / "inside" / "note", "a directory with things in it");
            break;
        case Entry::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Entry::DevZero:
            // Reading /dev/zero has no end, so a store that followed the link and read to the end
            // of the file would not come back.
            fs::create_symlink("/dev/zero", path);
            break;
        case Entry::TwoMegabytes:
            write_text(path, save_of_bytes(2 * 1024 * 1024));
            break;
    }
}

// The entry moved aside is the same entry (a directory with its contents, the FIFO, the link).
void expect_moved_entry(const fs::path& path, Entry entry) {
    // symlink_status looks at the link itself. Following it would report the character device
    // behind /dev/zero and hide whether the link was what moved.
    const auto status = fs::symlink_status(path);
    switch (entry) {
        case Entry::Directory:
            EXPECT_TRUE(fs::exists(path / "inside" / "note")) << path;
            break;
        case Entry::Fifo:
            EXPECT_EQ(status.type(), fs::file_type::fifo) << path;
            break;
        case Entry::DevZero:
            EXPECT_EQ(status.type(), fs::file_type::symlink) << path;
            break;
        case Entry::TwoMegabytes:
            // Strictly greater holds because save_of_bytes adds the closing brace after it has
            // reached the requested size.
            EXPECT_GT(fs::file_size(path), 2u * 1024 * 1024) << path;
            break;
    }
}

TEST_F(PrefsTest, EntriesThatAreNotSmallFilesAreMovedAsideWithoutBlocking) {
    enum class Where { Main, MainWithGoodBackup, BackupOfMissingMain, BackupOfDamagedMain };
    const std::pair<Where, const char*> places[] = {
        {Where::Main, "as prefs.json"},
        {Where::MainWithGoodBackup, "as prefs.json with a good backup"},
        {Where::BackupOfMissingMain, "as the backup, prefs.json missing"},
        {Where::BackupOfDamagedMain, "as the backup, prefs.json damaged"},
    };
    int row = 0;
    for (const auto& entry : k_entries) {
        for (const auto& [where, where_name] : places) {
            SCOPED_TRACE(std::string(entry.name) + " " + where_name);
            const fs::path dir = fresh_dir("row" + std::to_string(row++));
            // Decides which name gets the odd entry, and later under which .corrupt name it has to
            // turn up.
            const bool in_main = where == Where::Main || where == Where::MainWithGoodBackup;
            make_entry(dir / (in_main ? "prefs.json" : "prefs.json.bak"), entry.entry);
            if (where == Where::MainWithGoodBackup) {
                write_text(dir / "prefs.json.bak", json_of(k_backup));
            }
            if (where == Where::BackupOfDamagedMain) {
                write_text(dir / "prefs.json", "{\"TotalCoins\": ");
            }
            // An older damaged entry of another kind is in the way and is replaced.
            fs::create_directories(dir / "prefs.json.corrupt" / "older");
            clear_log();

            ::alarm(20);  // a blocking open ends the test binary instead of hanging CI
            // Construction and load run under the alarm set just above. It is cancelled right
            // after, so slow checks or saves later on cannot trigger it.
            Prefs prefs(dir);
            prefs.load();
            ::alarm(0);

            // Just one of the four places leaves anything readable, the good backup; in the others
            // the store starts empty.
            EXPECT_EQ(prefs.values(), where == Where::MainWithGoodBackup ? k_backup : Values{});
            const auto lines = log_lines();
            ASSERT_EQ(lines.size(), 1u) << m_log.str();
            EXPECT_EQ(lines[0].rfind("error|", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(entry.reason), std::string::npos) << lines[0];
            // Checked through symlink_status so that the name itself has to be gone. A plain
            // exists() follows links and would report a dangling one as absent.
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json")));
            EXPECT_EQ(fs::exists(fs::symlink_status(dir / "prefs.json.bak")), where == Where::MainWithGoodBackup);
            expect_moved_entry(dir / (in_main ? "prefs.json.corrupt" : "prefs.json.bak.corrupt"), entry.entry);

            // Saving works again, twice, so the backup step runs too.
            prefs.set_int("TotalCoins", 5);
            // This save finds no prefs.json, which was moved aside or missing. The second save
            // finds the file written here and turns it into the backup.
            ASSERT_TRUE(prefs.save());
            prefs.set_int("TotalCoins", 6);
            ASSERT_TRUE(prefs.save());
            EXPECT_EQ(load_values(dir).at("TotalCoins"), 6);
            EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json.bak"));
        }
    }
}

TEST_F(PrefsTest, ADirectoryInTheWayOfASaveIsMovedAsideAndTheSaveWorks) {
    // After the single save below only prefs.json exists. For the backup name, removing a missing
    // file is not an error, and the folder simply takes the free name.
    for (const char* name : {"prefs.json", "prefs.json.bak"}) {
        SCOPED_TRACE(name);
        const fs::path dir = fresh_dir(std::string("in-the-way-") + name);
        Prefs prefs(dir);
        prefs.load();
        set_all(prefs, k_old);
        ASSERT_TRUE(prefs.save());
        // Made after the load, so only the save can see it.
        fs::remove(dir / name);
        // The store has already loaded and saved, so it believes the name holds its own regular
        // file or nothing. The save has to find the folder by itself and move it out of the way.
        make_entry(dir / name, Entry::Directory);
        clear_log();

        set_all(prefs, k_new);
        EXPECT_TRUE(prefs.save());
        EXPECT_EQ(load_values(dir), k_new);
        EXPECT_TRUE(fs::exists(dir / (std::string(name) + ".corrupt") / "inside" / "note"));
        EXPECT_EQ(log_lines_mentioning("was a directory").size(), 1u) << m_log.str();
        EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json"));
    }
}

TEST_F(PrefsTest, AHalfBadObjectKeepsItsGoodValues) {
    // backup and expected are the state around one load; named lists pieces the single log line
    // must contain, with "\"E\"" as the one exception that must be absent.
    struct Mend {
        const char* name;
        std::string text;
        Values backup;  // empty: no backup file
        Values expected;
        std::vector<std::string> named;  // in the log line
    };
    // Long enough to show that a key is shortened in the log, where the row expects it to end in
    // three dots.
    const std::string long_key(300, 'k');
    // In contrast to the fully bad files, each row has at least one good integer. In the second
    // row TotalCoins is bad and comes from the backup as 40, but Dress is not added, since only
    // bad keys are looked up there. In the third, six keys are bad and the line ends with "and 1
    // more". In the last, the newline in the key must appear as \x0a so that the log entry stays
    // on one line.
    const Mend mends[] = {
        {"one string among integers",
         R"({"TotalCoins": 120, "Character2Unlock": "yes"})",
         {},
         {{"TotalCoins", 120}},
         {"\"Character2Unlock\"", "a string", "kept the other 1 value"}},
        {"the backup still has the bad key",
         R"({"TotalCoins": "lots", "Character2Unlock": 1})",
         {{"TotalCoins", 40}, {"Dress", 7}},
         {{"TotalCoins", 40}, {"Character2Unlock", 1}},
         {"\"TotalCoins\"", "took \"TotalCoins\" from prefs.json.bak"}},
        {"every kind of bad value",
         R"({"Level": 3, "A": "x", "B": 1.5, "C": [1], "D": {"E": 1}, "F": 2147483648, "G": null})",
         {},
         {{"Level", 3}},
         {"\"A\"", "\"E\"" /* never */, "and 1 more"}},
        {"a key no line can hold",
         "{\"Level\": 1, \"line\\nbreak" + long_key + "\": true}",
         {},
         {{"Level", 1}},
         {"\"line\\x0abreakkk", "kkk...\""}},
    };
    int row = 0;
    for (const auto& mend : mends) {
        SCOPED_TRACE(mend.name);
        const fs::path dir = fresh_dir("mend" + std::to_string(row++));
        write_text(dir / "prefs.json", mend.text);
        if (!mend.backup.empty()) {
            write_text(dir / "prefs.json.bak", json_of(mend.backup));
        }
        clear_log();

        Prefs prefs(dir);
        prefs.load();
        EXPECT_EQ(prefs.values(), mend.expected);
        // Memory now differs from the file, and being dirty is what makes the next save_if_dirty
        // write the mended values.
        EXPECT_TRUE(prefs.dirty());
        // Until the mended values are saved the original is all there is: it stays in place.
        EXPECT_EQ(read_text(dir / "prefs.json"), mend.text);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
        const auto lines = log_lines();
        ASSERT_EQ(lines.size(), 1u) << m_log.str();
        EXPECT_EQ(lines[0].rfind("error|", 0), 0u) << lines[0];
        EXPECT_LT(lines[0].size(), 600u) << lines[0];
        EXPECT_NE(lines[0].find("the original is kept as prefs.json.corrupt once the mended values are saved"),
                  std::string::npos)
            << lines[0];
        for (const auto& text : mend.named) {
            // Turns the expectation round for this one text: find() must give npos exactly when
            // never is true.
            const bool never = text == "\"E\"";  // a key inside a bad value is not a key
            EXPECT_EQ(lines[0].find(text) == std::string::npos, never) << text << ": " << lines[0];
        }

        // The next save writes the mended file and keeps the original as prefs.json.corrupt; it
        // then loads cleanly, and the mend left the old backup alone.
        ASSERT_TRUE(prefs.save_if_dirty());
        EXPECT_EQ(read_text(dir / "prefs.json.corrupt"), mend.text);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt.tmp"));
        EXPECT_EQ(load_values(dir), mend.expected);
        if (!mend.backup.empty()) {
            // The original held a bad entry, so it goes to prefs.json.corrupt and is not rotated
            // into the backup as the replaced file of a normal save is.
            EXPECT_EQ(read_text(dir / "prefs.json.bak"), json_of(mend.backup));
        }
    }
}

// A mend on a full disk (or any failed first save): the mended values live in memory only, so
// the original must stay where it was and the next start mends it again to the same values.
// Once a save succeeds, the mended file is current and the original is kept aside.
TEST_F(PrefsTest, AMendWhoseFirstSaveFailsLeavesTheOriginalInPlace) {
    // Hair is a string and gets dropped, which leaves the two integers in mended. The backup has
    // 100 coins, so falling back to it would be visible as lost progress.
    const std::string original = R"({"TotalCoins": 900, "Character2Unlock": 1, "Hair": "long"})";
    const Values mended{{"TotalCoins", 900}, {"Character2Unlock", 1}};
    const Values older{{"TotalCoins", 100}};
    struct Fault {
        const char* name;
        Step step;
        int error;
    };
    // One failure for each stage up to the rename that makes the mended file current. KeepOriginal
    // is among them because a save that cannot put the original aside must not overwrite it
    // either.
    const Fault faults[] = {
        {"disk full while writing", Step::Write, ENOSPC}, {"disk full on flush", Step::SyncTmp, ENOSPC},
        {"quota hit on close", Step::CloseTmp, EDQUOT},   {"the original cannot be kept", Step::KeepOriginal, ENOSPC},
        {"rename refused", Step::RenameTmp, EACCES},
    };
    int row = 0;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path dir = fresh_dir("mend-fault" + std::to_string(row++));
        write_text(dir / "prefs.json", original);
        write_text(dir / "prefs.json.bak", json_of(older));
        {
            // The inner scope ends this store, so the mended values in memory are gone and the
            // next one has the disk alone to work from.
            Prefs prefs(dir);
            prefs.load();
            ASSERT_EQ(prefs.values(), mended);
            prefs.set_fault_hook([&fault](Step step) { return step == fault.step ? fault.error : 0; });
            EXPECT_FALSE(prefs.save());
            EXPECT_TRUE(prefs.dirty());
            EXPECT_EQ(prefs.values(), mended) << "still in memory";
        }  // the process ends here, as after a crash in the first frame
        EXPECT_EQ(read_text(dir / "prefs.json"), original);
        EXPECT_EQ(read_text(dir / "prefs.json.bak"), json_of(older)) << "the older backup is not the way back";
        // Keeping the original comes before RenameTmp, so with a refused rename the copy exists
        // already. At the other faults the save stopped before the copy was in place.
        if (fault.step == Step::RenameTmp) {  // kept already, and still in place too
            EXPECT_EQ(read_text(dir / "prefs.json.corrupt"), original);
        } else {
            EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
        }
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt.tmp"));

        // Nothing on disk changed in a way that matters, so this load repeats the same mend from
        // the same original. Without a hook its save goes through.
        Prefs next(dir);
        next.load();
        EXPECT_EQ(next.values(), mended) << "900 coins and girl 2, not the backup's 100";
        ASSERT_TRUE(next.save());
        EXPECT_EQ(load_values(dir), mended);
        EXPECT_EQ(read_text(dir / "prefs.json.corrupt"), original);
        EXPECT_EQ(read_text(dir / "prefs.json.bak"), json_of(older)) << "a mended original never becomes the backup";
    }
}

// Killed at each system call of the first save after a mend: prefs.json holds the original or
// the mended values, whole, and the next start reads the mended values either way.
TEST_F(PrefsTest, KilledAtAnyStepOfAMendLeavesTheOriginalOrTheMendedSave) {
    const std::string original = R"({"TotalCoins": 900, "Character2Unlock": 1, "Hair": "long"})";
    const Values mended{{"TotalCoins", 900}, {"Character2Unlock", 1}};
    // Loads first and sets the hook afterwards, so the recorded steps and the kill points both
    // count from the start of the save.
    const auto mend_and_save = [&](const fs::path& dir, const std::function<void(Step)>& on_step) {
        Prefs prefs(dir);
        prefs.load();
        prefs.set_fault_hook([on_step](Step step) {
            on_step(step);
            return 0;
        });
        return prefs.save();
    };
    const fs::path dry = fresh_dir("mend-kill-dry");
    write_text(dry / "prefs.json", original);
    std::vector<Step> steps;
    // The dry run gives the list of steps and, below, the place of the rename in it. It starts
    // without a backup, exactly like each killed run.
    ASSERT_TRUE(mend_and_save(dry, [&steps](Step s) { steps.push_back(s); }));
    const auto keep = std::find(steps.begin(), steps.end(), Step::KeepOriginal);
    const auto rename = std::find(steps.begin(), steps.end(), Step::RenameTmp);
    ASSERT_NE(keep, steps.end());
    ASSERT_LT(keep, rename) << "the original is kept before the mended file replaces it";

    // Runs one past the last step. At kill_at == steps.size() the hook does not fire, and the
    // child dies at the raise after the finished save instead.
    for (size_t kill_at = 0; kill_at <= steps.size(); ++kill_at) {
        SCOPED_TRACE("killed before call " + std::to_string(kill_at));
        const fs::path dir = fresh_dir("mend-kill" + std::to_string(kill_at));
        write_text(dir / "prefs.json", original);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            size_t calls = 0;
            mend_and_save(dir, [&calls, kill_at](Step) {
                if (calls++ == kill_at) ::raise(SIGKILL);
            });
            ::raise(SIGKILL);  // after the whole save
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Both ways out of the child are a SIGKILL, so a normal exit would mean that something
        // else ended it.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        const auto main = read_text(dir / "prefs.json");
        ASSERT_TRUE(main.has_value());
        // As the hook runs before the call, the rename has been made only if the kill came at a
        // later step; a kill at the rename itself still leaves the original.
        const bool replaced = kill_at > static_cast<size_t>(rename - steps.begin());
        if (replaced) {
            EXPECT_EQ(load_values(dir), mended);
            EXPECT_EQ(read_text(dir / "prefs.json.corrupt"), original);
        } else {
            // Compared as raw bytes read before any load, so the check sees what the killed
            // process left.
            EXPECT_EQ(*main, original);
        }
        // The point for the player: whichever file is there, the next start has 900 coins, either
        // by reading the mended file or by mending the original again.
        Prefs next(dir);
        next.load();
        EXPECT_EQ(next.values(), mended);
    }
}

TEST_F(PrefsTest, AHalfBadBackupIsMendedTheSameWay) {
    // The main file is a lone bracket with nothing to mend, so loading moves on to the backup,
    // where Sound is dropped and the 90 coins are kept. One log line tells of both files.
    write_text(m_root / "prefs.json", "[");
    write_text(m_root / "prefs.json.bak", R"({"TotalCoins": 90, "Sound": "on"})");
    Prefs prefs(m_root);
    prefs.load();
    EXPECT_EQ(prefs.values(), (Values{{"TotalCoins", 90}}));
    const auto lines = log_lines();
    ASSERT_EQ(lines.size(), 1u) << m_log.str();
    EXPECT_NE(lines[0].find("using backup prefs.json.bak (1 value; dropped \"Sound\""), std::string::npos) << lines[0];
}

TEST_F(PrefsTest, InMemoryOnlyTheStoreNeverTouchesTheDisk) {
    write_text(m_root / "prefs.json", json_of(k_old));
    Prefs prefs(m_root);
    prefs.load();
    // Called after the load, so the store has values from the disk and from here on refuses to
    // write them back.
    prefs.keep_in_memory_only();
    int steps = 0;
    prefs.set_fault_hook([&steps](Step) {
        ++steps;
        return 0;
    });
    clear_log();
    set_all(prefs, k_new);
    // Returns false and not true because there are unsaved changes; a true would tell the caller
    // that they had reached the disk.
    EXPECT_FALSE(prefs.save_if_dirty());
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(prefs.dirty());  // what quitting reports as not saved
    EXPECT_EQ(prefs.values(), k_new);
    // The hook was not called once, so the refusal comes before the first step of a save.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(read_text(m_root / "prefs.json"), json_of(k_old));
    EXPECT_TRUE(log_lines().empty()) << m_log.str();
}

TEST_F(PrefsTest, MissingFileWithGoodBackupUsesAndRestoresTheBackup) {
    write_text(m_root / "prefs.json.bak", json_of(k_backup));
    Prefs prefs(m_root);
    prefs.load();
    EXPECT_EQ(prefs.values(), k_backup);

    const auto lines = log_lines_mentioning((m_root / "prefs.json").string());
    ASSERT_EQ(lines.size(), 1u) << m_log.str();
    // A warning and not an error: the file is absent rather than damaged, and no values of the
    // backup were lost.
    EXPECT_EQ(lines[0].rfind("warning|", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("missing"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("using backup prefs.json.bak"), std::string::npos) << lines[0];

    // Taking values from the backup leaves the store dirty, so the ordinary save_if_dirty is
    // enough to write prefs.json again.
    ASSERT_TRUE(prefs.save_if_dirty());
    EXPECT_EQ(load_values(m_root), k_backup);
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.corrupt"));
}

TEST_F(PrefsTest, LeftoverTmpFromAnInterruptedSaveIsIgnoredAndRemoved) {
    write_text(m_root / "prefs.json", json_of(k_old));
    // The cut-off text would not parse, so values equal to k_old and a clean store show that the
    // load did not consider the temp file.
    write_text(m_root / "prefs.json.tmp", half_of_valid_file());
    Prefs prefs(m_root);
    prefs.load();
    EXPECT_EQ(prefs.values(), k_old);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(m_root / "prefs.json.corrupt"));
    // A leftover is a normal trace of an interrupted save, so it may be logged as information or
    // not at all, but not as a warning or error.
    for (const auto& line : log_lines()) {
        EXPECT_EQ(line.rfind("info|", 0), 0u) << line;
    }
}

// ---------------------------------------------------------------------------------------------
// Failed saves

// True when this process can write into a folder of mode 0500 (root, or CAP_DAC_OVERRIDE),
// so a read-only folder cannot make a save fail for real.
bool permissions_are_ignored(const fs::path& dir) {
    // Tries a real write instead of checking the user id, because a capability can lift the
    // permission check for users other than root. Mode 0500 allows listing and entering the folder
    // but not creating files in it.
    const fs::path probe_dir = dir / "probe";
    fs::create_directories(probe_dir);
    ::chmod(probe_dir.c_str(), 0500);
    const int fd = ::open((probe_dir / "x").c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        ::close(fd);
    }
    ::chmod(probe_dir.c_str(), 0700);
    // The folder got its write permission back just above; without that an ordinary user could not
    // delete a file from it.
    fs::remove_all(probe_dir);
    return fd >= 0;
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileStaysDirtyAndSucceedsLater) {
    // message is the system's text for error, which has to reach the log line so that a player's
    // log shows the cause.
    struct Fault {
        const char* name;
        Step step;
        int error;
        const char* message;
        bool read_only_folder;  // a real chmod 0500 when permissions are enforced
    };
    // Each row fails one step at or before the rename that makes the new file current, so in all
    // of them the old prefs.json must survive unchanged.
    const Fault faults[] = {
        {"read-only folder", Step::OpenTmp, EACCES, "Permission denied", true},
        {"folder cannot be created", Step::MakeDir, EACCES, "Permission denied", false},
        {"disk full while writing", Step::Write, ENOSPC, "No space left on device", false},
        {"flush fails", Step::SyncTmp, EIO, "Input/output error", false},
        {"quota hit on close", Step::CloseTmp, EDQUOT, "quota", false},
        {"leftover backup temp cannot be removed", Step::ClearBackupTmp, EROFS, "Read-only file system", false},
        {"backup link fails", Step::LinkBackup, EIO, "Input/output error", false},
        {"backup rename fails", Step::RenameBackup, EIO, "Input/output error", false},
        {"rename refused", Step::RenameTmp, EACCES, "Permission denied", false},
    };
    const bool simulate_read_only = permissions_are_ignored(m_root);

    int row = 0;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path dir = fresh_dir("row" + std::to_string(row++));
        Prefs prefs(dir);
        prefs.load();
        // Two saves set the scene: the backup has 1 coin and prefs.json has k_old. A failed save
        // then has both a main file and a backup that it could damage.
        set_all(prefs, {{"TotalCoins", 1}});
        ASSERT_TRUE(prefs.save());
        set_all(prefs, k_old);
        ASSERT_TRUE(prefs.save());
        const std::string old_bytes = read_text(dir / "prefs.json").value();

        set_all(prefs, k_new);
        // Where permissions are enforced the kernel produces the error and no hook is set.
        // Elsewhere the hook returns the same EACCES at OpenTmp, so the row tests the same path
        // for any user.
        const bool use_chmod = fault.read_only_folder && !simulate_read_only;
        if (use_chmod) {
            ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
        } else {
            prefs.set_fault_hook([&fault](Step step) { return step == fault.step ? fault.error : 0; });
        }
        clear_log();

        EXPECT_FALSE(prefs.save_if_dirty());
        EXPECT_TRUE(prefs.dirty());
        // Compared by bytes, so a rewritten or partly written file would be noticed even if it
        // still loaded.
        EXPECT_EQ(read_text(dir / "prefs.json"), old_bytes);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
        EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json.bak"));  // the backup is never lost
        auto lines = log_lines_mentioning((dir / "prefs.json").string());
        ASSERT_EQ(lines.size(), 1u) << m_log.str();
        EXPECT_EQ(lines[0].rfind("error|", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("could not save"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(fault.message), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("will retry"), std::string::npos) << lines[0];

        // Retried every frame: the same error is not logged again.
        EXPECT_FALSE(prefs.save_if_dirty());
        EXPECT_FALSE(prefs.save());
        EXPECT_EQ(log_lines().size(), 1u) << m_log.str();
        EXPECT_EQ(read_text(dir / "prefs.json"), old_bytes);

        if (use_chmod) {
            // The folder has to be writable again before the retry, which is expected to succeed.
            ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
        }
        // Removes the fault, so the next save runs its real steps to the end.
        prefs.set_fault_hook(nullptr);
        EXPECT_TRUE(prefs.save_if_dirty());
        EXPECT_FALSE(prefs.dirty());
        EXPECT_EQ(load_values(dir), k_new);
        // The backup is the file before the successful save, k_old. That holds for the refused
        // rename too, where the failed attempt had already moved the backup on before it stopped.
        EXPECT_EQ(read_text(dir / "prefs.json.bak"), old_bytes);
    }
}

TEST_F(PrefsTest, FailureAfterTheRenameKeepsTheNewFileAndRetries) {
    struct Fault {
        const char* name;
        Step step;
        int error;
        bool save_succeeds;
    };
    // These steps come after prefs.json was replaced. EINVAL from a folder flush means the file
    // system does not support it, so no retry could help and the save counts as done; the other
    // errors leave it in doubt whether the rename is on the disk.
    const Fault faults[] = {
        {"folder cannot be opened", Step::OpenDir, EACCES, false},
        {"folder flush fails", Step::SyncDir, EIO, false},
        {"folder flush unsupported", Step::SyncDir, EINVAL, true},
        {"folder close fails", Step::CloseDir, EIO, false},
    };
    int row = 0;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        const fs::path dir = fresh_dir("row" + std::to_string(row++));
        Prefs prefs(dir);
        prefs.load();
        set_all(prefs, k_old);
        ASSERT_TRUE(prefs.save());
        set_all(prefs, k_new);
        prefs.set_fault_hook([&fault](Step step) { return step == fault.step ? fault.error : 0; });
        clear_log();

        EXPECT_EQ(prefs.save_if_dirty(), fault.save_succeeds);
        // The new file is in place in each row, yet the store stays dirty after a real failure so
        // that a later frame repeats the save and its flush.
        EXPECT_EQ(prefs.dirty(), !fault.save_succeeds);
        EXPECT_EQ(load_values(dir), k_new);  // the rename happened either way
        if (!fault.save_succeeds) {
            const auto lines = log_lines_mentioning("could not save");
            ASSERT_EQ(lines.size(), 1u) << m_log.str();
            EXPECT_NE(lines[0].find("may not survive a power cut"), std::string::npos) << lines[0];
            prefs.set_fault_hook(nullptr);
            EXPECT_TRUE(prefs.save_if_dirty());
            EXPECT_FALSE(prefs.dirty());
        }
    }
}

TEST_F(PrefsTest, EachDistinctFailureIsLoggedOnceUntilASaveSucceeds) {
    Prefs prefs(m_root);
    prefs.load();
    int error = ENOSPC;
    Step failing = Step::Write;
    // error and failing are captured by reference, so the test changes the fault between calls
    // without installing a new hook.
    prefs.set_fault_hook([&](Step step) { return step == failing ? error : 0; });
    clear_log();

    // Counts since the clear_log above, so the expected numbers grow through the test: 1, 2, 3 and
    // finally 4.
    const auto failures_logged = [this] { return log_lines_mentioning("could not save").size(); };
    prefs.set_int("TotalCoins", 1);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(prefs.save_if_dirty());
    }
    EXPECT_EQ(failures_logged(), 1u);

    // Another step with another errno is a new failure and gets its line, but the repeat right
    // after it does not.
    failing = Step::SyncTmp;
    error = EIO;
    EXPECT_FALSE(prefs.save_if_dirty());
    EXPECT_FALSE(prefs.save_if_dirty());
    EXPECT_EQ(failures_logged(), 2u);

    failing = Step::Write;
    error = ENOSPC;  // back to the first error: distinct from the last one, so logged
    EXPECT_FALSE(prefs.save_if_dirty());
    EXPECT_EQ(failures_logged(), 3u);

    // With error at 0 the hook returns 0 for each step, so this save succeeds. It also reports the
    // recovery and forgets the last failure.
    error = 0;
    EXPECT_TRUE(prefs.save_if_dirty());
    EXPECT_EQ(log_lines_mentioning("saved " + prefs.file_path().string() + " again").size(), 1u) << m_log.str();

    error = ENOSPC;  // the same error after a success is news again
    prefs.set_int("TotalCoins", 2);
    EXPECT_FALSE(prefs.save_if_dirty());
    EXPECT_EQ(failures_logged(), 4u);
}

// A real short write followed by a real error, whoever runs the tests: a file size limit lets
// the first write() through partly, then fails the next with EFBIG. Runs in a child because the
// limit is per process; the child reports the first failed check as its exit status.
TEST_F(PrefsTest, ShortWriteThenFileSizeLimitFailsTheSaveCleanly) {
    {
        Prefs prefs(m_root);
        prefs.load();
        set_all(prefs, k_old);
        ASSERT_TRUE(prefs.save());
    }
    const std::string old_bytes = read_text(m_root / "prefs.json").value();
    // The text must be longer than the 16 byte limit set in the child, or the save would fit and
    // nothing would fail.
    ASSERT_GT(json_of(k_new).size(), 32u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ is ignored from just above, because its default action would end the child at
        // the first write over the limit; when ignored, write() returns EFBIG instead.
        Prefs prefs(m_root);
        prefs.load();
        set_all(prefs, k_new);
        int writes = 0;
        // Adds 1 for each Write step and returns 0 throughout, so it counts without disturbing:
        // the errors here come from the kernel.
        prefs.set_fault_hook([&writes](Step step) {
            writes += step == Step::Write;
            return 0;
        });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t hard = limit.rlim_max;
        // Only the soft limit is lowered. The hard limit stays, so the child may raise the soft
        // one again later without special rights. The log is a string in memory and is not
        // affected.
        limit.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        clear_log();
        // From here each check leaves with its own number, since a gtest failure recorded in the
        // child would not reach the parent.
        if (prefs.save()) ::_exit(11);
        if (writes < 2) ::_exit(12);  // the partial write was followed by a write of the rest
        if (!prefs.dirty()) ::_exit(13);
        if (read_text(m_root / "prefs.json") != old_bytes) ::_exit(14);
        if (log_lines_mentioning("File too large").size() != 1) ::_exit(15);
        if (fs::exists(m_root / "prefs.json.tmp")) ::_exit(16);
        // Lifting the limit stands for space becoming free again: the same store, still dirty,
        // must then save with its next ordinary call.
        limit.rlim_cur = hard;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(17);
        if (!prefs.save_if_dirty()) ::_exit(18);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "first failed check in the child";
    // Read by the parent from the disk, which shows that the child's last save is complete and
    // that the failed attempt before it did not spoil the backup.
    EXPECT_EQ(load_values(m_root), k_new);
    EXPECT_EQ(read_text(m_root / "prefs.json.bak"), old_bytes);
}

}  // namespace

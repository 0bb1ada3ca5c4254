// Kills as a benchmark: a child process loads the saved progress and then saves new states in a
// loop, and is killed with SIGKILL N times at random moments. After each kill the files on disk
// must hold a state that was written, and nothing that was saved may be lost:
//   - prefs.json holds the last state the child finished saving or the one it was saving
//     (or, failing that, prefs.json.bak holds one of them; counted, and it should not happen);
//   - once a backup exists, prefs.json.bak exists after every kill and holds a whole state;
//   - no file is ever found damaged (no prefs.json.corrupt).
//
//   prefs_killtest KILLS [SEED]     prints the counts; exits 1 on any lost or damaged state
//   prefs_killtest --mend KILLS [SEED]
//                                    kills during a mend instead: each child starts on a save with
//                                    one value that is not an integer, mends it at load and saves
//                                    once. After each kill prefs.json must be the original, byte
//                                    for byte, or the mended save, whole (with the original kept
//                                    as prefs.json.corrupt), and the next start must read the
//                                    mended values either way; the older backup never wins.
//
// The states differ in every value and in length, so a mix of two saves or a cut-off file shows.

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/prefs.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int k_keys = 24;

// Written by the child, read by the parent after the kill (shared memory, so it survives it).
struct Progress {
    std::atomic<std::int64_t> saving;  // the generation being saved now
    std::atomic<std::int64_t> saved;   // the last generation whose save() returned true
};

int value_of(std::int64_t generation, int key) {
    // Values of 1 to 10 digits, so the file grows and shrinks from one save to the next.
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(generation) * 2654435761u + static_cast<std::uint64_t>(key) * 40503u;
    static const int k_limits[] = {10, 1000, 100000, 10000000, 2000000000};
    return static_cast<int>(mixed % static_cast<std::uint64_t>(k_limits[(generation + key) % 5]));
}

void set_state(engine::Prefs& prefs, std::int64_t generation) {
    prefs.set_int("Generation", static_cast<int>(generation));
    for (int k = 0; k < k_keys; ++k) prefs.set_int("Key" + std::to_string(k), value_of(generation, k));
}

// The generation a file holds when it is one whole state, else nothing.
std::optional<std::int64_t> state_in(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.size() != k_keys + 1 || !doc.contains("Generation") ||
        !doc["Generation"].is_number_integer())
        return std::nullopt;
    const std::int64_t generation = doc["Generation"].get<std::int64_t>();
    for (int k = 0; k < k_keys; ++k) {
        const std::string key = "Key" + std::to_string(k);
        if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int>() != value_of(generation, k))
            return std::nullopt;
    }
    return generation;
}

[[noreturn]] void save_forever(const fs::path& dir, Progress& progress) {
    engine::Prefs prefs(dir);
    prefs.load();
    std::int64_t generation = prefs.get_int("Generation", 0);
    for (;;) {
        ++generation;
        set_state(prefs, generation);
        progress.saving.store(generation);
        if (!prefs.save()) ::_exit(3);
        progress.saved.store(generation);
    }
}

// Written by a mending child: 1 once its first save after the mend has returned.
struct MendProgress {
    std::atomic<int> saved;
};

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A save of `generation` with one more key whose value is not an integer: mended at load.
std::string damaged_save(std::int64_t generation) {
    nlohmann::json doc = nlohmann::json::object();
    doc["Generation"] = generation;
    for (int k = 0; k < k_keys; ++k) doc["Key" + std::to_string(k)] = value_of(generation, k);
    doc["Hair"] = "long";
    return doc.dump(2) + "\n";
}

[[noreturn]] void mend_once(const fs::path& dir, MendProgress& progress) {
    engine::Prefs prefs(dir);
    prefs.load();
    if (!prefs.save()) ::_exit(3);
    progress.saved.store(1);
    for (;;) ::pause();
}

int mend_kills(long kills, std::uint64_t seed) {
    std::printf("killtest: %ld kills during mends, seed %" PRIu64 "\n", kills, seed);
    std::fflush(stdout);
    std::string pattern = (fs::temp_directory_path() / "quiltora-killtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;
    void* shared = ::mmap(nullptr, sizeof(MendProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return 2;
    auto* progress = new (shared) MendProgress{};
    std::mt19937_64 random(seed);
    // How long a mend takes from the fork (a load and one save with its two fsyncs) depends on the
    // machine and its load: timed first, so that the kills spread over the whole of it.
    const auto prepare = [&dir](std::int64_t generation) {
        const std::string original = damaged_save(generation);
        for (const char* name : {"prefs.json", "prefs.json.bak", "prefs.json.corrupt", "prefs.json.tmp"})
            fs::remove_all(dir / name);
        std::ofstream(dir / "prefs.json", std::ios::binary) << original;
        // An older good backup: the state a lost mend would fall back to.
        std::ofstream(dir / "prefs.json.bak", std::ios::binary) << "{\"Generation\": 0}\n";
        return original;
    };
    std::vector<long> timed_us;
    for (int i = 0; i < 15; ++i) {
        prepare(1);
        progress->saved.store(0);
        const auto forked = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) mend_once(dir, *progress);
        while (!progress->saved.load()) std::this_thread::yield();
        timed_us.push_back(static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - forked).count()));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::sort(timed_us.begin(), timed_us.end());
    const long mend_us = timed_us[timed_us.size() / 2];
    std::uniform_int_distribution<long> delay_us(0, mend_us + mend_us / 4);
    long original_left = 0, mended_saved = 0, after_the_save = 0, lost = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long kill = 0; kill < kills; ++kill) {
        const std::int64_t generation = kill + 1;
        const std::string original = prepare(generation);
        progress->saved.store(0);
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) mend_once(dir, *progress);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("killtest: kill %ld: the mending child stopped by itself (status %d)\n", kill, status);
            return 1;
        }
        after_the_save += progress->saved.load();
        const bool original_in_place = read_all(dir / "prefs.json") == original;
        const auto main = state_in(dir / "prefs.json");
        engine::Prefs next(dir);
        next.load();
        const bool next_start_mended = next.get_int("Generation", -1) == static_cast<int>(generation) &&
                                       next.get_int("Key7", -1) == value_of(generation, 7) && !next.has_key("Hair");
        if (original_in_place && next_start_mended) {
            ++original_left;
        } else if (main && *main == generation && read_all(dir / "prefs.json.corrupt") == original &&
                   next_start_mended) {
            ++mended_saved;
        } else {
            ++lost;
            std::printf("killtest: kill %ld: neither the original nor the mended save of %" PRId64
                        " (prefs.json %s; the next start read generation %d)\n",
                        kill, generation, main ? std::to_string(*main).c_str() : "not a whole state",
                        next.get_int("Generation", -1));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "killtest: %ld kills during mends (a mend takes about %ld us here) in %.1f s: the original in place "
        "after %ld, the mended save after %ld (%ld of them after the save had returned), neither after %ld\n",
        kills, mend_us, seconds, original_left, mended_saved, after_the_save, lost);
    fs::remove_all(dir);
    std::printf("killtest: %s\n", lost == 0 ? "nothing lost" : "FAILED");
    return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool mend = argc >= 2 && std::string(argv[1]) == "--mend";
    if (mend) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s [--mend] KILLS [SEED]\n", argv[0]);
        return 2;
    }
    const long kills = std::strtol(argv[1], nullptr, 10);
    const std::uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    if (kills < 1) {
        std::fprintf(stderr, "killtest: KILLS must be above 0\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::off);
    if (mend) return mend_kills(kills, seed);
    std::printf("killtest: %ld kills, seed %" PRIu64 "\n", kills, seed);
    std::fflush(stdout);

    std::string pattern = (fs::temp_directory_path() / "quiltora-killtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return 2;
    auto* progress = new (shared) Progress{};

    std::mt19937_64 random(seed);
    // Most kills land inside a save (a save takes about a millisecond: two fsyncs); some
    // during the load at the start of a child.
    std::uniform_int_distribution<int> delay_us(0, 4000);
    long before_first = 0, in_main = 0, from_backup = 0, lost = 0, damaged = 0, backup_missing = 0, between_saves = 0;
    std::int64_t newest = 0;
    bool backup_written = false;
    const auto began = std::chrono::steady_clock::now();
    for (long kill = 0; kill < kills; ++kill) {
        progress->saving.store(newest);
        progress->saved.store(newest);
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) save_forever(dir, *progress);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("killtest: kill %ld: the child stopped by itself (status %d): a save failed\n", kill, status);
            return 1;
        }
        const std::int64_t saving = progress->saving.load(), saved = progress->saved.load();
        between_saves += saving == saved;
        const auto main = state_in(dir / "prefs.json");
        const auto backup = state_in(dir / "prefs.json.bak");
        const auto written = [&](std::optional<std::int64_t> g) { return g && (*g == saved || *g == saving); };
        if (saved == 0 && !fs::exists(fs::symlink_status(dir / "prefs.json"))) {
            ++before_first;  // killed before the first save ended: a fresh install, rightly
        } else if (written(main)) {
            ++in_main;
            newest = *main;
        } else if (written(backup)) {
            ++from_backup;
            newest = *backup;
        } else {
            ++lost;
            std::printf("killtest: kill %ld: neither file holds state %" PRId64 " or %" PRId64
                        " (prefs.json %s, backup %s)\n",
                        kill, saved, saving, main ? std::to_string(*main).c_str() : "not a whole state",
                        backup ? std::to_string(*backup).c_str() : "not a whole state");
        }
        if (backup_written && !backup) ++backup_missing;
        backup_written = backup_written || backup.has_value();
        if (fs::exists(fs::symlink_status(dir / "prefs.json.corrupt"))) {
            ++damaged;
            fs::remove_all(dir / "prefs.json.corrupt");
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("killtest: %ld kills in %.1f s; %" PRId64 " states saved in all\n", kills, seconds, newest);
    std::printf(
        "killtest: prefs.json held a written state after %ld kills, only prefs.json.bak after %ld, neither after %ld "
        "(and %ld before the first save had ended)\n",
        in_main, from_backup, lost, before_first);
    std::printf(
        "killtest: backup missing after %ld kills once one existed; a damaged file found %ld times; "
        "%ld kills fell between saves or in a load\n",
        backup_missing, damaged, between_saves);
    fs::remove_all(dir);
    const bool good = lost == 0 && damaged == 0 && backup_missing == 0 && from_backup == 0;
    std::printf("killtest: %s\n", good ? "nothing lost" : "FAILED");
    return good ? 0 : 1;
}

// A kill during the parents' reset of all progress leaves the old save or the new one, never a
// mix. A child process saves a whole state of progress, resets it (ProgressReset, as the parents'
// corner does), saves progress again, resets again, and so on; it is killed with SIGKILL at random
// moments. After each kill prefs.json, and prefs.json.bak once there is one, must each be one
// whole state: a state of progress as it was saved, or the reset one (the settings alone), and a
// load must find nothing damaged. (The approach of tests/killtest, on the reset.)
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/PrefsKeys.hpp"
#include "core/ProgressReset.hpp"
#include "platform/storage/prefs.hpp"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

const Values k_settings{{"ShowAds", 1}, {"MusicOff", 1}, {"SoundOff", 0}, {"Screenshot", 7}, {"showConsent", 1}};
const char* const k_progress_keys[] = {"TotalCoins",
                                       "Character2Unlock",
                                       "Character3Unlock",
                                       "Level2UnlockForCharacter1",
                                       "Level3UnlockForCharacter2",
                                       "Level4UnlockForCharacter3",
                                       "isComplet_1",
                                       "isComplet_21",
                                       "isComplet_33",
                                       "BestScorePlatforms",
                                       "BestScoreBreakGame"};

// Progress of generation g: every value differs from one generation to the next and none is 0,
// so a file that holds some keys of one save and some of another shows.
Values progress(std::int64_t generation) {
    Values values = k_settings;
    int k = 0;
    for (const char* key : k_progress_keys)
        values[key] = static_cast<int>(1 + (generation * 7919 + ++k * 104729) % 1000003);
    values["Generation"] = static_cast<int>(generation);
    return values;
}

struct Shared {
    std::atomic<std::int64_t> generation;  // the progress saved last (or being saved)
    std::atomic<bool> started;             // the first save has begun
};

[[noreturn]] void save_and_reset_forever(const fs::path& dir, Shared& shared) {
    engine::Prefs prefs(dir);
    prefs.load();
    for (std::int64_t g = shared.generation.load() + 1;; ++g) {
        shared.generation.store(g);
        shared.started.store(true);
        prefs.replace_all(progress(g));
        if (!prefs.save()) ::_exit(3);
        if (!ProgressReset::reset_all(prefs)) ::_exit(4);
    }
}

// Which whole state a file holds: the generation of a progress save, 0 for the reset state, or
// nothing (missing, or not one whole state).
std::optional<std::int64_t> state_in(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) return std::nullopt;
        values[key] = value.get<int>();
    }
    if (values == k_settings) return 0;
    const auto g = values.find("Generation");
    if (g != values.end() && values == progress(g->second)) return g->second;
    return std::nullopt;
}

// Waits (at most two seconds) until the child has begun its first save.
void wait_until_started(const Shared& shared) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!shared.started.load() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

TEST(ParentsResetKill, AKillDuringTheResetLeavesTheOldSaveOrTheNewNeverAMix) {
    constexpr int k_kills = 150;
    constexpr int k_most_kills = 1500;
    std::string pattern = (fs::temp_directory_path() / "quiltora-resetkill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared{};

    // The child must not meet a lock another thread held at the fork: nothing is logged there.
    const auto level = spdlog::default_logger()->level();
    spdlog::default_logger()->set_level(spdlog::level::off);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay_us(200, 5000);
    int progress_found = 0, reset_found = 0;
    bool saved_once = false;  // prefs.json existed after an earlier kill
    std::int64_t before = 0;  // what the previous kill left: 0 for the reset state, else a generation
    // On a busy machine a child may take longer to start than the longest delay, and a run of
    // kills can miss one side of the reset by chance: the kills go on until both sides were seen.
    for (int kill = 0; kill < k_kills || ((progress_found == 0 || reset_found == 0) && kill < k_most_kills); ++kill) {
        shared->started.store(false);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_and_reset_forever(dir, *shared);
        // Half the kills land after the child began to save, wherever its start took long.
        if (kill % 2 == 1) wait_until_started(*shared);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself (status " << status << "): a save failed";
        if (!fs::exists(dir / "prefs.json")) {
            // Killed in its first load or before its first save had landed: there was nothing to
            // keep yet. Once a save has landed, prefs.json is never missing again.
            ASSERT_FALSE(saved_once) << "kill " << kill << ": prefs.json is gone after a save had landed";
            continue;
        }
        saved_once = true;

        const std::int64_t generation = shared->generation.load();
        const auto main = state_in(dir / "prefs.json");
        ASSERT_TRUE(main.has_value()) << "kill " << kill << ": prefs.json is not one whole state";
        // The reset state, the progress being saved or just saved, or (killed in the child's first
        // save) what the previous kill left.
        EXPECT_TRUE(*main == 0 || *main == generation || *main == before)
            << "kill " << kill << ": prefs.json holds progress " << *main << " while " << generation << " was saved";
        (*main == 0 ? reset_found : progress_found) += 1;
        before = *main;
        if (fs::exists(dir / "prefs.json.bak")) {
            EXPECT_TRUE(state_in(dir / "prefs.json.bak").has_value())
                << "kill " << kill << ": the backup is not one whole state";
        }
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));

        // What the next start of the game finds: one of the two, nothing damaged.
        engine::Prefs after(dir);
        after.load();
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
        const Values loaded = after.values();
        EXPECT_TRUE(loaded == k_settings ||
                    (loaded.count("Generation") && loaded == progress(loaded.at("Generation"))));
    }
    spdlog::default_logger()->set_level(level);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    ::munmap(memory, sizeof(Shared));
    // Both sides of the reset were caught by some kills, or the test proved little.
    EXPECT_GT(progress_found, 0);
    EXPECT_GT(reset_found, 0);
}

}  // namespace

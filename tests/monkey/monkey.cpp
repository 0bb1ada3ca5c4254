// A seeded random player: random taps at canvas points, drags, presses and releases, back keys,
// tilts, background and foreground, waits, played through the real executable and its script
// driver, from the start-up scene and from every other scene of the build list (each stage for
// each girl), one after the other in one data folder, so later runs start on the progress of
// earlier ones.
//
//   quiltora_monkey EVENTS [SEED]
//   quiltora_monkey --first-starts RUNS EVENTS [SEED]
//
// Without SEED a random one is taken; it is printed first, so that a failure replays exactly
// (the scripts and the game's own randomness both follow it). A run fails on a crash, a
// sanitizer report, an exit status other than 0, or a save that does not load cleanly after it;
// the failing script and its output are then kept in the work folder that is printed.
//
// --first-starts measures what random tapping reaches that is meant for grown-ups: RUNS runs,
// each a child's first start (a fresh data folder, the start-up scene with its consent question)
// playing EVENTS random taps and drags, and for each run what its log shows: the parental gate
// passed, the parents' corner opened, all progress reset, a page opened outside the game. It
// prints how many runs reached each; the same faults as above still fail it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "platform/storage/prefs.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Start {
    std::string name;
    std::vector<std::string> args;
};

// The start-up scene first (it plays on into the menus), then every scene of the build list
// directly, each workshop stage once per girl.
std::vector<Start> starts() {
    std::vector<Start> list = {{"start-up scene", {}}};
    for (const char* scene : {"MainMenu", "CharacterSelection", "LevelSelection", "MiniGameSelectionScene", "Jumpgame",
                              "Breakout", "Wardrobe"})
        list.push_back({scene, {"--scene", scene}});
    const char* stages[] = {"PreparationScene", "CuttingScene", "SewingScene", "DressupScene"};
    for (int level = 1; level <= 4; ++level)
        for (int girl = 1; girl <= 3; ++girl)
            list.push_back({std::string(stages[level - 1]) + " girl " + std::to_string(girl),
                            {"--scene", stages[level - 1], "--var", "CharacterSelected=" + std::to_string(girl),
                             "--var", "LevelSelect=" + std::to_string(level)}});
    return list;
}

// One random event as a script line. Points are canvas units, (0, 0) at the centre, y up.
class EventMaker {
public:
    // `taps_and_drags`: only those two, in the same proportion as in the whole mix.
    explicit EventMaker(std::uint64_t seed, bool taps_and_drags = false)
        : m_random(seed), m_taps_and_drags(taps_and_drags) {}

    std::string next() {
        if (m_taps_and_drags) return pick(0, 51) < 30 ? tap() : drag();
        const int roll = pick(0, 99);
        if (roll < 30) return tap();
        if (roll < 52) return drag();
        if (roll < 57) return "press " + point();
        if (roll < 62) return "release";
        if (roll < 70) return pick(0, 1) ? "key back" : "key escape";
        if (roll < 73) {
            static const char* keys[] = {"space", "left", "right"};
            return std::string("key ") + keys[pick(0, 2)];
        }
        if (roll < 76) return "background\nwait " + seconds(0, 2000) + "\nforeground";
        if (roll < 88) return "wait " + seconds(20, 1500);
        if (roll < 93) return "frames " + std::to_string(pick(1, 20));
        if (roll < 97) return "tilt " + seconds(-1000, 1000);
        return "axis " + std::to_string(pick(-1, 1));
    }

private:
    std::string tap() { return "tap " + point(); }
    std::string drag() { return "drag " + point() + " " + point() + " " + std::to_string(pick(2, 30)); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    std::string point() { return std::to_string(pick(-360, 360)) + "," + std::to_string(pick(-640, 640)); }
    // Thousandths, written as a decimal number.
    std::string seconds(int low, int high) {
        const int n = pick(low, high);
        char text[32];
        std::snprintf(text, sizeof text, "%s%d.%03d", n < 0 ? "-" : "", std::abs(n) / 1000, std::abs(n) % 1000);
        return text;
    }
    std::mt19937_64 m_random;
    bool m_taps_and_drags;
};

// Runs the game with `args`, its output into `output`; the raw wait status, or -1.
int run_game(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QUILTORA_BINARY));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The save after a run must load as it is: one line saying so, nothing moved aside.
std::string save_problem(const fs::path& data) {
    if (fs::exists(fs::symlink_status(data / "prefs.json.corrupt"))) return "prefs.json.corrupt appeared";
    std::ostringstream log;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(log);
    sink->set_pattern("%v");
    const auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("monkey", sink));
    engine::Prefs prefs(data);
    prefs.load();
    spdlog::set_default_logger(previous);
    const std::string text = log.str();
    if (text.rfind("prefs: loaded", 0) == 0 || text.rfind("prefs: no saved progress", 0) == 0) return "";
    return "the save did not load cleanly: " + text;
}

std::string describe(int status) {
    if (status == -1) return "could not be started";
    if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

bool sanitizer_spoke(const std::string& output) {
    return output.find("ERROR: AddressSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos ||
           output.find("ERROR: LeakSanitizer") != std::string::npos;
}

// Plays one script of `events` events from `maker` in `data`; "" when the run was sound, else
// what went wrong (the script and the output are then kept in `work`). `said` gets the output.
std::string play(const fs::path& work, const fs::path& data, std::size_t run, const std::string& title,
                 EventMaker& maker, long long events, std::uint64_t seed, const std::string& log_level,
                 const std::vector<std::string>& start_args, std::string& said) {
    const fs::path script = work / ("run" + std::to_string(run) + ".qs");
    {
        std::ofstream out(script);
        out << "# monkey seed " << seed << ", run " << run << ": " << title << "\n";
        for (long long i = 0; i < events; ++i) out << maker.next() << "\n";
    }
    std::vector<std::string> args = {
        "--headless",         "--fps",       "50",      "--data-dir", data.string(),  "--seed",
        std::to_string(seed), "--log-level", log_level, "--script",   script.string()};
    args.insert(args.end(), start_args.begin(), start_args.end());
    const fs::path output = work / ("run" + std::to_string(run) + ".out");
    const int status = run_game(args, output);
    said = read_text(output);
    std::string problem;
    if (status != 0)
        problem = describe(status);
    else if (sanitizer_spoke(said))
        problem = "a sanitizer report";
    else
        problem = save_problem(data);
    if (problem.empty()) {
        fs::remove(script);
        fs::remove(output);
    } else {
        problem += "; script " + script.string() + ", output " + output.string() + "; last lines:\n" +
                   said.substr(said.size() > 3000 ? said.size() - 3000 : 0);
    }
    return problem;
}

bool whole_number(const char* text, long long low, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return *text && !*end && out >= low;
}

bool seed_from(int argc, char** argv, int at, std::uint64_t& seed) {
    seed = std::random_device{}() ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
    if (argc <= at) return true;
    char* end = nullptr;
    seed = std::strtoull(argv[at], &end, 10);
    if (*argv[at] && !*end) return true;
    std::fprintf(stderr, "monkey: SEED must be a whole number, got '%s'\n", argv[at]);
    return false;
}

fs::path work_folder() {
    std::string pattern = (fs::temp_directory_path() / "quiltora-monkey-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// What a child's random taps reached that is meant for grown-ups, as the log of a run says it.
struct Reached {
    const char* what;
    const char* line;  // the log line that shows it
    int runs = 0;
};

int first_starts(long long runs, long long events, std::uint64_t seed) {
    const fs::path work = work_folder();
    if (work.empty()) return std::perror("monkey: work folder"), 2;
    std::array<Reached, 4> reached{{{"passed the gate", "ParentalGate: passed"},
                                    {"opened the parents' corner", "ParentsCorner: opened"},
                                    {"reset all progress", "progress reset:"},
                                    {"opened a page", "open url "}}};
    const auto began = std::chrono::steady_clock::now();
    for (long long run = 0; run < runs; ++run) {
        const fs::path data = work / ("data" + std::to_string(run));
        EventMaker maker(seed * 1000003u + static_cast<std::uint64_t>(run), true);
        std::string said;
        const std::string problem = play(work, data, static_cast<std::size_t>(run), "a first start", maker, events,
                                         seed + static_cast<std::uint64_t>(run), "info", {}, said);
        if (!problem.empty()) {
            std::printf("monkey: FAILED in first start %lld: %s\n", run, problem.c_str());
            return 1;
        }
        for (Reached& r : reached) r.runs += said.find(r.line) != std::string::npos;
        fs::remove_all(data);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("monkey: %lld first starts of %lld random taps and drags (seed %" PRIu64 ", %.1f s):\n", runs, events,
                seed, seconds);
    for (const Reached& r : reached) std::printf("monkey:   %s in %d of %lld runs\n", r.what, r.runs, runs);
    fs::remove_all(work);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: %s EVENTS [SEED]\n       %s --first-starts RUNS EVENTS [SEED]\n";
    if (argc >= 2 && std::string_view(argv[1]) == "--first-starts") {
        long long runs = 0, events = 0;
        std::uint64_t seed = 0;
        if (argc < 4 || argc > 5 || !whole_number(argv[2], 1, runs) || !whole_number(argv[3], 1, events)) {
            std::fprintf(stderr, usage, argv[0], argv[0]);
            return 2;
        }
        if (!seed_from(argc, argv, 4, seed)) return 2;
        return first_starts(runs, events, seed);
    }
    long long events = 0;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, usage, argv[0], argv[0]);
        return 2;
    }
    if (!whole_number(argv[1], 1, events)) {
        std::fprintf(stderr, "monkey: EVENTS must be a whole number above 0, got '%s'\n", argv[1]);
        return 2;
    }
    std::uint64_t seed = 0;
    if (!seed_from(argc, argv, 2, seed)) return 2;
    std::printf("monkey: seed %" PRIu64 " (replay: %s %lld %" PRIu64 ")\n", seed, argv[0], events, seed);
    std::fflush(stdout);

    const fs::path work = work_folder();
    if (work.empty()) return std::perror("monkey: work folder"), 2;
    const fs::path data = work / "data";

    const std::vector<Start> list = starts();
    const auto began = std::chrono::steady_clock::now();
    long long played = 0;
    for (std::size_t run = 0; run < list.size(); ++run) {
        const long long share = events / static_cast<long long>(list.size()) +
                                (static_cast<long long>(run) < events % static_cast<long long>(list.size()) ? 1 : 0);
        if (share == 0) continue;
        EventMaker maker(seed * 1000003u + run);
        std::string said;
        const std::string problem =
            play(work, data, run, list[run].name, maker, share, seed, "error", list[run].args, said);
        if (!problem.empty()) {
            std::printf("monkey: FAILED in run %zu (%s) after %lld events before it: %s\n", run, list[run].name.c_str(),
                        played, problem.c_str());
            return 1;
        }
        played += share;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("monkey: %lld events in %zu runs, %.1f s, no fault (seed %" PRIu64 ")\n", played, list.size(), seconds,
                seed);
    fs::remove_all(work);
    return 0;
}

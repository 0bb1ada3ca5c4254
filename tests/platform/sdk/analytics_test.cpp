// The analytics stand-in: one JSON line per event in the data folder, the recorder's copy for
// `expect event`, a file that cannot be written, and the start-up check on a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/recorder.hpp"
#include "platform/systems/time.hpp"

namespace {

// A missing file gives no lines, and the newline that ends the last event does not add an empty
// one, so the size is the number of events.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Holds what an Analytics is built on: a folder of its own, the recorder and the clock. Each test
// makes its Analytics as a local, so it is gone before these members are.
class AnalyticsFile : public ::testing::Test {
protected:
    AnalyticsFile()
        : dir(std::filesystem::temp_directory_path() / ("quiltora-analytics-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~AnalyticsFile() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    engine::Recorder recorder;
    engine::Time time;
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineWithItsFrameAndIsRecorded) {
    engine::Analytics analytics(dir / "analytics.jsonl", recorder, time);
    // No world runs here, so the frame is set by hand. It is set after the Analytics was built,
    // which shows the frame is read when an event is logged.
    time.frame = 1234;
    analytics.log_event("QuiltoraLevelProgression", "Complete", "Level1");
    time.frame = 1240;
    analytics.log_event("QuiltoraLevelProgression", "Say \"hi\"\n", "Level2");  // escaped, still one line
    // Read while the Analytics is still alive: an event must reach the file when it is logged, not
    // when the object goes away.
    const auto lines = lines_of(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"QuiltoraLevelProgression","param":"Complete","value":"Level1","frame":1234})");
    // Parsed instead of compared as text, since what matters is that the quotes and the newline
    // come back unchanged.
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["param"], "Say \"hi\"\n");
    EXPECT_EQ(second["frame"], 1240);
    const auto* recorded = recorder.channel("analytics");
    ASSERT_NE(recorded, nullptr);
    // The recorder's copy is shorter than the line in the file: parameter and value, without the
    // event's name or frame.
    EXPECT_EQ(recorded->front(), "Complete=Level1");
}

TEST_F(AnalyticsFile, AFileThatCannotBeWrittenCostsOnlyTheFileAndSaysSoOnce) {
    const auto log = engine::record_log();
    // A regular file in place of the folder makes the path below it impossible to open, whatever
    // rights the tests run with.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    engine::Analytics analytics(dir / "blocker" / "analytics.jsonl", recorder, time);
    analytics.log_event("QuiltoraLevelProgression", "Pause", "Level3");
    analytics.log_event("QuiltoraLevelProgression", "Resume", "Level3");
    EXPECT_EQ(recorder.channel("analytics")->size(), 2u);
    int warnings = 0;
    for (const auto& line : log->lines()) warnings += line.find("analytics: cannot write") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsFile, TheDependencyCheckAnswersOnAWorkerThread) {
    engine::Analytics analytics({}, recorder, time);
    analytics.set_dependency_status(engine::DependencyStatus::UnavailableMissing);
    // Set last in the callback and read first by the waiting loop, so once it is true the plain
    // variables written before it can be read from this thread.
    std::atomic<bool> answered{false};
    std::thread::id answered_on;
    // Starts as a different value from the one expected, so a callback that never passed its
    // status on would show.
    engine::DependencyStatus status = engine::DependencyStatus::Available;
    analytics.check_and_fix_dependencies([&](engine::DependencyStatus s) {
        status = s;
        answered_on = std::this_thread::get_id();
        answered = true;
    });
    // Polls for about a second at least before giving up, so a lost answer fails the test and does
    // not hang it.
    for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answered);
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
    EXPECT_NE(answered_on, std::this_thread::get_id());
    // The check's answer alone does not make the app ready; the call to default_app does.
    EXPECT_FALSE(analytics.app_ready());
    analytics.default_app();
    EXPECT_TRUE(analytics.app_ready());
}

}  // namespace

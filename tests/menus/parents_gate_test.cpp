// The parental gate: its questions (a sum in words, four answers, the right one on any button as
// often as on another), and on the real main menu what each gated button does behind it: a wrong
// answer or the cancel button opens nothing, the right answer runs the button's own handler, and
// three wrong answers in a row lock the gate for 30 s of real time, across a visit elsewhere.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdNetworkID_Android.hpp"
#include "menus/ParentalGate.hpp"
#include "menus/ParentalGateQuestion.hpp"
#include "platform/components/text.hpp"
#include "platform/systems/random.hpp"
#include "support/game_world.hpp"

namespace {

TEST(ParentalGateQuestion, NumbersInWords) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "zero"},        {3, "three"},         {11, "eleven"}, {13, "thirteen"},    {19, "nineteen"}, {20, "twenty"},
        {21, "twenty-one"}, {28, "twenty-eight"}, {40, "forty"},  {99, "ninety-nine"}, {100, "100"},     {-1, "-1"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(number_in_words(n), words) << n;
}

// Many draws: the question names its two numbers in words, the four answers rise and differ, the
// sum is at `right`, the others are near misses, and each button is the right one about a
// quarter of the time.
TEST(ParentalGateQuestion, ASumInWordsWithTheRightAnswerEvenlyOnAnyButton) {
    engine::Random random(7);
    constexpr int k_draws = 4000;
    std::array<int, ParentalGateQuestion::k_answers> right_at{};
    for (int i = 0; i < k_draws; ++i) {
        const ParentalGateQuestion q = ParentalGateQuestion::draw(random);
        ASSERT_GE(q.first, 11);
        ASSERT_LE(q.first, 19);
        ASSERT_GE(q.second, 3);
        ASSERT_LE(q.second, 9);
        ASSERT_EQ(q.text, "What is " + number_in_words(q.first) + "\nplus " + number_in_words(q.second) + "?");
        ASSERT_TRUE(std::is_sorted(q.answers.begin(), q.answers.end()));
        ASSERT_EQ(std::adjacent_find(q.answers.begin(), q.answers.end()), q.answers.end()) << "two answers alike";
        ASSERT_EQ(q.answers[static_cast<std::size_t>(q.right)], q.first + q.second);
        for (int a : q.answers) {
            const int off = std::abs(a - q.sum());
            ASSERT_TRUE(off <= 3 || off == 10) << a << " for " << q.sum();
            ASSERT_GT(a, 0);
        }
        ++right_at[static_cast<std::size_t>(q.right)];
    }
    for (int count : right_at) EXPECT_NEAR(count, k_draws / 4, k_draws / 20);
}

class Gate : public ::testing::Test {
protected:
    Gate() {
        EXPECT_TRUE(game.load("MainMenu"));
        game.frames(1);
        gate = game.world().find_object_of_type<ParentalGate>();
    }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    std::string right() const { return "GateAnswer" + std::to_string(gate->question().right + 1); }
    std::string wrong() const { return "GateAnswer" + std::to_string((gate->question().right + 1) % 4 + 1); }
    // Taps a gated button, then one answer; the gate must have asked.
    void answer(const std::string& button, bool right_answer) {
        ASSERT_EQ(game.run("tap " + button).message, "");
        ASSERT_TRUE(gate->is_open());
        ASSERT_TRUE(active("GateQuestion"));
        ASSERT_EQ(game.run("tap " + (right_answer ? right() : wrong())).message, "");
        EXPECT_FALSE(gate->is_open()) << "an answer closes the gate";
    }

    GameWorld game;
    ParentalGate* gate = nullptr;
};

struct GatedButton {
    const char* button;
    const char* opens;  // the address it opens, or empty for the parents' corner
};
const GatedButton k_gated[] = {
    {"PrivacyButton", "privacy/index.html"},
    {"MoreAppsButton", AdNetworkID_Android::MORE_APPS_URL.data()},
    {"RateButton", AdNetworkID_Android::RateApp_URL.data()},
    {"ParentsButton", ""},
};

TEST_F(Gate, AWrongAnswerOrCancelOpensNothingTheRightAnswerRunsTheButtonsHandler) {
    ASSERT_NE(gate, nullptr);
    const auto& urls = game.backend().opened_urls();
    for (const GatedButton& g : k_gated) {
        SCOPED_TRACE(g.button);
        const std::size_t before = urls.size();
        answer(g.button, false);
        ASSERT_EQ(game.run("tap " + std::string(g.button) + "\ntap GateCancelButton").message, "");
        EXPECT_FALSE(gate->is_open());
        EXPECT_EQ(urls.size(), before) << "opened " << urls.back();
        EXPECT_FALSE(active("ParentsCorner"));

        answer(g.button, true);  // a right answer between misses: no lock builds up here
        if (*g.opens) {
            ASSERT_EQ(urls.size(), before + 1);
            EXPECT_NE(urls.back().find(g.opens), std::string::npos) << urls.back();
        } else {
            EXPECT_EQ(urls.size(), before);
            EXPECT_TRUE(active("ParentsCorner"));
            ASSERT_EQ(game.run("tap ParentsCloseButton").message, "");
        }
        EXPECT_EQ(game.world().scene_name(), "MainMenu");
    }
    EXPECT_FALSE(gate->is_locked());
}

TEST_F(Gate, WhileOpenTheMenuBehindItTakesNoTouch) {
    ASSERT_EQ(game.run("tap PrivacyButton\ntap PlayButton\ntap RateButton").message, "");
    EXPECT_FALSE(active("ScissorCut")) << "Play under the dim";
    EXPECT_TRUE(gate->is_open());
    EXPECT_TRUE(game.backend().opened_urls().empty());
}

// Three misses in a row: the next press shows the lock and how long to wait, no answer can be
// given, and 30 s after the third miss a question comes by itself. A right answer between misses
// starts the count again.
TEST_F(Gate, ThreeWrongAnswersInARowLockTheGateForThirtySeconds) {
    answer("PrivacyButton", false);
    answer("RateButton", false);
    answer("PrivacyButton", true);  // not in a row any more
    answer("MoreAppsButton", false);
    answer("RateButton", false);
    EXPECT_FALSE(gate->is_locked());
    answer("PrivacyButton", false);
    EXPECT_TRUE(gate->is_locked());
    const std::size_t opened = game.backend().opened_urls().size();

    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    EXPECT_TRUE(gate->is_open());
    EXPECT_FALSE(active("GateQuestion"));
    EXPECT_TRUE(active("GateLocked"));
    const auto locked_text = [this] {
        return game.world().find("GateLockedText")->get_component<engine::Text>()->text;
    };
    EXPECT_EQ(locked_text(), "Please try again in 30 seconds.") << "the third miss was two frames ago";
    game.frames(29 * GameWorld::k_fps);
    EXPECT_EQ(locked_text(), "Please try again in 1 second.");
    EXPECT_TRUE(gate->is_locked());
    game.frames(GameWorld::k_fps - 3);  // a frame before the 30 s are over
    EXPECT_TRUE(gate->is_locked());
    EXPECT_TRUE(active("GateLocked"));
    game.frames(2);
    EXPECT_FALSE(gate->is_locked());
    EXPECT_TRUE(active("GateQuestion")) << "the question replaces the lock at once";
    EXPECT_FALSE(active("GateLocked"));
    ASSERT_EQ(game.run("tap " + right()).message, "");
    EXPECT_EQ(game.backend().opened_urls().size(), opened + 1);
}

// The misses and the lock are the run's: a new menu (after a visit to the girls and back, say)
// keeps the lock until its time is up.
TEST_F(Gate, TheLockOutlastsTheMenu) {
    for (const char* button : {"PrivacyButton", "RateButton", "MoreAppsButton"}) answer(button, false);
    ASSERT_TRUE(game.load("MainMenu"));
    game.frames(1);
    gate = game.world().find_object_of_type<ParentalGate>();
    ASSERT_EQ(game.run("tap ParentsButton").message, "");
    EXPECT_TRUE(active("GateLocked"));
    EXPECT_FALSE(active("GateQuestion"));
    ASSERT_EQ(game.run("tap GateCancelButton").message, "");
    game.frames(30 * GameWorld::k_fps);
    ASSERT_EQ(game.run("tap ParentsButton").message, "");
    EXPECT_TRUE(active("GateQuestion"));
}

// Every question goes on the recorder, so scripts can pass the gate without guessing.
TEST_F(Gate, ScriptsReadTheRightAnswer) {
    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    EXPECT_EQ(game.run("expect gate " + right()).message, "");
    EXPECT_EQ(game.run("expect gate " + wrong()).status, 1);
    EXPECT_EQ(game.run("tap " + right() + "\nexpect url privacy/index.html\nexpect log open url file://").message, "");
    EXPECT_EQ(game.run("frames 1\nexpect url none").message, "") << "nothing more since the last url check";
}

}  // namespace

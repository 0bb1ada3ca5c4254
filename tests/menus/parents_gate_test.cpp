// The parental gate: its questions (three digits in words, drawn afresh and evenly, so a random
// answer is right once in a thousand), and on the real main menu what each gated button does
// behind it: a wrong answer or the cancel button opens nothing, the right answer runs the
// button's own handler, and three wrong answers in a row lock the gate, each lock twice as long
// as the one before, across a visit elsewhere.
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
#include "support/gate_taps.hpp"

namespace {

TEST(ParentalGateQuestion, DigitsInWords) {
    const std::vector<std::pair<int, std::string>> cases{{0, "zero"},  {1, "one"},  {2, "two"}, {3, "three"},
                                                         {4, "four"},  {5, "five"}, {6, "six"}, {7, "seven"},
                                                         {8, "eight"}, {9, "nine"}, {10, "10"}, {-1, "-1"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(digit_in_words(n), words) << n;
}

// Many draws: the card names the three digits in words in the order of the answer, every digit
// comes about as often at every place, and a random answer (three random keys) is right about
// once in a thousand, as is a fixed one: nothing about one question tells the next.
TEST(ParentalGateQuestion, ThreeFreshDigitsInWordsAndARandomAnswerRightOnceInAThousand) {
    engine::Random random(7);
    engine::Random guesser(11);
    constexpr int k_draws = 200000;
    std::array<std::array<int, 10>, ParentalGateQuestion::k_digits> seen{};
    int random_right = 0, fixed_right = 0, same_as_before = 0;
    std::string before;
    for (int i = 0; i < k_draws; ++i) {
        const ParentalGateQuestion q = ParentalGateQuestion::draw(random);
        const std::string answer = q.answer();
        ASSERT_EQ(answer.size(), 3u);
        ASSERT_EQ(q.text, digit_in_words(q.digits[0]) + ", " + digit_in_words(q.digits[1]) + ", " +
                              digit_in_words(q.digits[2]));
        for (std::size_t place = 0; place < q.digits.size(); ++place) {
            ASSERT_EQ(answer[place], '0' + q.digits[place]);
            ++seen[place][static_cast<std::size_t>(q.digits[place])];
        }
        std::string guess;
        for (int k = 0; k < 3; ++k) guess += static_cast<char>('0' + guesser.range(0, 10));
        random_right += guess == answer;
        fixed_right += answer == "123";
        same_as_before += answer == before;
        before = answer;
    }
    for (const auto& place : seen)
        for (int count : place) EXPECT_NEAR(count, k_draws / 10, k_draws / 100);
    // 200 expected of each; a gate right one time in four (the old sum) would give 50,000.
    EXPECT_LT(random_right, 280);
    EXPECT_LT(fixed_right, 280);
    EXPECT_LT(same_as_before, 280);
    EXPECT_GT(random_right + fixed_right + same_as_before, 0) << "no answer can be right at all";
}

class Gate : public ::testing::Test {
protected:
    Gate() {
        EXPECT_TRUE(game.load("MainMenu"));
        game.frames(1);
        gate = game.world().find_object_of_type<ParentalGate>();
    }
    bool active(const char* name) { return game.world().find(name) != nullptr; }
    std::string right() { return gate_taps::right(game.world()); }
    std::string wrong() { return gate_taps::wrong(game.world()); }
    std::string text(const char* name) { return game.world().find(name)->get_component<engine::Text>()->text; }
    // Taps a gated button, then one answer; the gate must have asked.
    void answer(const std::string& button, bool right_answer) {
        ASSERT_EQ(game.run("tap " + button).message, "");
        ASSERT_TRUE(gate->is_open());
        ASSERT_TRUE(active("GateQuestion"));
        ASSERT_EQ(game.run(right_answer ? right() : wrong()).message, "");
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

// Two digits are no answer yet: the slots show what was tapped and the gate waits for the third.
TEST_F(Gate, TheSlotsShowTheDigitsTappedAndTheThirdOneDecides) {
    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    const std::string answer = gate->question().answer();
    EXPECT_EQ(text("GateQuestionText"), gate->question().text);
    for (const char* slot : {"GateSlot1", "GateSlot2", "GateSlot3"}) EXPECT_EQ(text(slot), "") << slot;
    ASSERT_EQ(game.run(std::string("tap GateKey") + answer[0] + "\ntap GateKey" + answer[1]).message, "");
    EXPECT_TRUE(gate->is_open());
    EXPECT_EQ(text("GateSlot1"), answer.substr(0, 1));
    EXPECT_EQ(text("GateSlot2"), answer.substr(1, 1));
    EXPECT_EQ(text("GateSlot3"), "");
    EXPECT_TRUE(game.backend().opened_urls().empty());
    ASSERT_EQ(game.run(std::string("tap GateKey") + answer[2]).message, "");
    EXPECT_FALSE(gate->is_open());
    EXPECT_EQ(game.backend().opened_urls().size(), 1u);

    // A cancelled half answer is forgotten: the next question starts with empty slots.
    ASSERT_EQ(game.run("tap RateButton\ntap GateKey1\ntap GateCancelButton\ntap RateButton").message, "");
    EXPECT_EQ(text("GateSlot1"), "");
    EXPECT_EQ(gate->entered(), "");
}

// Three misses in a row: the next press shows the lock and how long to wait, no answer can be
// given, and when the lock is over a question comes by itself. Each further lock before a right
// answer lasts twice the one before (30 s, 60 s, 120 s ...), up to the longest; a right answer
// starts both counts again.
TEST_F(Gate, EachLockAfterThreeMissesInARowLastsTwiceTheOneBefore) {
    answer("PrivacyButton", false);
    answer("RateButton", false);
    answer("PrivacyButton", true);  // not in a row any more
    answer("MoreAppsButton", false);
    answer("RateButton", false);
    EXPECT_FALSE(gate->is_locked());
    answer("PrivacyButton", false);
    EXPECT_TRUE(gate->is_locked());
    EXPECT_TRUE(game.log().contains("ParentalGate: wrong answer, 3 in a row: locked for 30 s"));
    const std::size_t opened = game.backend().opened_urls().size();

    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    EXPECT_TRUE(gate->is_open());
    EXPECT_FALSE(active("GateQuestion"));
    EXPECT_TRUE(active("GateLocked"));
    EXPECT_EQ(text("GateLockedText"), "Please try again in 30 seconds.") << "the third miss was two frames ago";
    EXPECT_EQ(game.run("tap GateKey1\ntap GateKey2\ntap GateKey3").status, 2) << "no key to tap while locked";
    game.frames(29 * GameWorld::k_fps);
    EXPECT_EQ(text("GateLockedText"), "Please try again in 1 second.");
    EXPECT_TRUE(gate->is_locked());
    game.frames(GameWorld::k_fps - 3);  // a frame before the 30 s are over
    EXPECT_TRUE(gate->is_locked());
    EXPECT_TRUE(active("GateLocked"));
    game.frames(2);
    EXPECT_FALSE(gate->is_locked());
    EXPECT_TRUE(active("GateQuestion")) << "the question replaces the lock at once";
    EXPECT_FALSE(active("GateLocked"));
    ASSERT_EQ(game.run("tap GateCancelButton").message, "");

    // The next three misses lock it for 60 s, the three after those for 120 s.
    for (const int seconds : {60, 120}) {
        SCOPED_TRACE(seconds);
        for (const char* button : {"PrivacyButton", "RateButton", "MoreAppsButton"}) answer(button, false);
        EXPECT_TRUE(game.log().contains("locked for " + std::to_string(seconds) + " s"));
        game.frames((seconds - 1) * GameWorld::k_fps);
        EXPECT_TRUE(gate->is_locked());
        game.frames(2 * GameWorld::k_fps);
        EXPECT_FALSE(gate->is_locked());
    }
    EXPECT_EQ(gate->next_lock_seconds(), 240.0f);
    answer("PrivacyButton", true);
    EXPECT_EQ(game.backend().opened_urls().size(), opened + 1);
    EXPECT_EQ(gate->next_lock_seconds(), 30.0f) << "a right answer starts the locks again";
}

// The locks grow up to the longest one and no further.
TEST_F(Gate, TheLocksStopGrowingAtTheLongest) {
    ParentalGate::locksInARow = 40;  // as after a long afternoon of tapping; no overflow either
    EXPECT_EQ(gate->next_lock_seconds(), 960.0f);
    for (const char* button : {"PrivacyButton", "RateButton", "MoreAppsButton"}) answer(button, false);
    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    EXPECT_EQ(text("GateLockedText"), "Please try again in 16 minutes.");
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
    EXPECT_EQ(game.run("expect gate none").message, "");
    ASSERT_EQ(game.run("tap PrivacyButton").message, "");
    const std::string answer = gate->question().answer();
    EXPECT_EQ(game.run("expect gate " + answer).message, "");
    std::string other = answer;
    other[0] = other[0] == '9' ? '0' : static_cast<char>(other[0] + 1);
    EXPECT_EQ(game.run("expect gate " + other).status, 1);
    EXPECT_EQ(game.run(right() + "\nexpect url privacy/index.html\nexpect log open url file://").message, "");
    EXPECT_EQ(game.run("frames 1\nexpect url none").message, "") << "nothing more since the last url check";
}

}  // namespace

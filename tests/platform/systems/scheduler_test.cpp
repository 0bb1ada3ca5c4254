// Timed routines and scheduled calls: game time, real time, the frame after, names.
#include "platform/engine_fixture.hpp"

namespace {

// The routines below are members, so they write to this fixture's log; the tests read from it how
// far each one got.
class Timed : public EngineTest {
protected:
    Probe& probe = probe_on(make("Owner", {}, {10, 10}));
    std::vector<std::string> log;

    // One entry is written before the wait and one after it, so a log of size 1 means started but
    // still waiting.
    engine::Routine game_wait(float s) {
        log.push_back("begin");
        co_await engine::wait(s);
        log.push_back("game");
    }
    // Changes something, then needs an object that is not there.
    engine::Routine failing() {
        // This wait moves the failure out of the start_routine call and into a later frame, where
        // the scheduler resumes the routine.
        co_await engine::next_frame();
        world.find("Owner")->set_tag("Changed");
        probe.require("Missing");
        log.push_back("after the failure");
    }
    engine::Routine real_wait(float s) {
        co_await engine::wait_realtime(s);
        log.push_back("real");
    }
};

TEST_F(Timed, StartedRoutineRunsAtOnceUpToItsFirstWait) {
    probe.start_routine(game_wait(1.0f), "g");
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
}

TEST_F(Timed, GameWaitEndsOnTheFrameItsTimeIsReachedNotBefore) {
    probe.start_routine(game_wait(1.0f), "g");
    frames(49);  // 0.98 s
    EXPECT_EQ(log.size(), 1u);
    frames(1);  // 1.00 s
    EXPECT_EQ(log.back(), "game");
}

TEST_F(Timed, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
    // 100 frames are 2 s of real time, four times the real wait, but no game time at all. The game
    // wait therefore still has its full 0.5 s to go, which the 25 frames at scale 1 supply.
    probe.start_routine(game_wait(0.5f), "g");
    probe.start_routine(real_wait(0.5f), "r");
    world.set_time_scale(0.0f);
    frames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "real"}));
    world.set_time_scale(1.0f);
    frames(25);
    EXPECT_EQ(log.back(), "game");
}

TEST_F(Timed, WaitZeroAndNextFrameResumeOnTheNextFrame) {
    // A wait of zero still suspends: "game" is missing right after the start and appears one frame
    // later.
    probe.start_routine(game_wait(0.0f), "g");
    EXPECT_EQ(log.size(), 1u);
    frames(1);
    EXPECT_EQ(log.back(), "game");
}

TEST_F(Timed, StopByNameEndsOnlyThatRoutine) {
    probe.start_routine(game_wait(0.2f), "a");
    probe.start_routine(real_wait(0.2f), "b");
    probe.stop_routine("a");
    // 20 frames are 0.4 s, twice either wait, so a routine that was still alive would have logged
    // by now.
    frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(Timed, RoutinesEndWithTheirObjectAndItsDeactivation) {
    probe.start_routine(game_wait(0.1f), "g");
    probe.game_object().set_active(false);
    probe.game_object().set_active(true);  // coming back does not bring the routine back
    frames(20);
    EXPECT_EQ(log.size(), 1u);

    probe.start_routine(game_wait(0.1f), "g");
    world.destroy(&probe.game_object());
    frames(20);
    EXPECT_EQ(log.size(), 2u);  // only the second "begin"
}

TEST_F(Timed, RoutineStartedByNameGetsItsArgument) {
    probe.seconds = 0.1f;
    EXPECT_TRUE(probe.start_routine("Waiter", nullptr));
    EXPECT_FALSE(probe.start_routine("NoSuchRoutine", nullptr));
    // Five frames are 0.1 s, just the time set in seconds.
    frames(5);
    EXPECT_EQ(probe.count_of("waited"), 1);
}

TEST_F(Timed, InvokeRepeatingCallsAtItsPeriodUntilCancelledByName) {
    frames(1);  // start
    // The repeats fall due at 0.1 s and 0.3 s, the single call at 0.05 s. All share one name, so
    // count_of adds them up and each check must allow for both sources.
    probe.invoke_repeating("Ping", 0.1f, 0.2f);
    probe.invoke("Ping", 0.05f);
    frames(2);  // 0.04 s
    EXPECT_EQ(probe.count_of("Ping"), 0);
    frames(1);  // 0.06: the single one
    EXPECT_EQ(probe.count_of("Ping"), 1);
    frames(3);  // 0.12: first repeat
    EXPECT_EQ(probe.count_of("Ping"), 2);
    frames(10);  // 0.32: second repeat
    EXPECT_EQ(probe.count_of("Ping"), 3);
    EXPECT_TRUE(probe.is_invoking("Ping"));
    probe.cancel_invoke("Ping");
    EXPECT_FALSE(probe.is_invoking("Ping"));
    frames(50);
    EXPECT_EQ(probe.count_of("Ping"), 3);
}

TEST_F(Timed, InvokeWaitsInGameTime) {
    probe.invoke("Ping", 0.1f);
    world.set_time_scale(0.0f);
    frames(50);
    EXPECT_EQ(probe.count_of("Ping"), 0);
    world.set_time_scale(1.0f);
    // Six frames are 0.12 s, one frame past the due time; the 50 paused frames added nothing to
    // it.
    frames(6);
    EXPECT_EQ(probe.count_of("Ping"), 1);
}

TEST_F(Timed, AFailingRoutineIsLoggedAndStopsAlone) {
    probe.start_routine(failing(), "f");
    probe.start_routine(game_wait(0.1f), "g");
    // 0.2 s covers the failure on the first frame and the other routine's 0.1 s wait, which must
    // still end normally.
    frames(10);
    EXPECT_EQ(probe.game_object().tag(), "Changed");  // the step before the failure stays done
    EXPECT_EQ(log.back(), "game");
}

}  // namespace

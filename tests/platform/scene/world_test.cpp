// The World's end of frame: saving what changed, retrying a failed save without hammering, and
// handler failures logged once per scene.
#include <cerrno>

#include "platform/engine_fixture.hpp"
#include "platform/storage/log.hpp"

namespace {

TEST_F(EngineTest, ChangedProgressIsSavedAtTheEndOfTheFrame) {
    m_prefs.set_int("TotalCoins", 5);
    EXPECT_TRUE(m_prefs.dirty());
    frames(1);
    EXPECT_FALSE(m_prefs.dirty());
    engine::Prefs reread(m_data);
    reread.load();
    EXPECT_EQ(reread.get_int("TotalCoins"), 5);
}

TEST_F(EngineTest, AFailedSaveIsRetriedOnceASecondNotEveryFrame) {
    int opens = 0;
    bool disk_full = true;
    m_prefs.set_fault_hook([&](engine::Prefs::SaveStep step) {
        if (step != engine::Prefs::SaveStep::OpenTmp) return 0;
        ++opens;
        return disk_full ? ENOSPC : 0;
    });
    m_prefs.set_int("TotalCoins", 5);
    frames(1);
    EXPECT_EQ(opens, 1);
    frames(45);  // 0.9 s more: no new attempt yet
    EXPECT_EQ(opens, 1);
    frames(10);  // past the second
    EXPECT_EQ(opens, 2);
    EXPECT_TRUE(m_prefs.dirty());  // nothing lost: still waiting to be written
    disk_full = false;
    frames(50);
    EXPECT_EQ(opens, 3);
    EXPECT_FALSE(m_prefs.dirty());
}

}  // namespace

// A controller whose update needs an object that is not there, and keeps trying every frame.
class NeedsTheMissing : public engine::Behaviour {
public:
    void update() override { require("Nowhere"); }
};

int lines_with(const engine::LogMemory& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST_F(EngineTest, AHandlerThatFailsEveryFrameIsLoggedOncePerScene) {
    const auto log = engine::record_log();
    ASSERT_TRUE(world.load_scene_now("Basic"));
    make("Needy", {}, {10, 10}).add_component<NeedsTheMissing>();
    frames(60);
    EXPECT_EQ(lines_with(*log, "Nowhere"), 1);

    ASSERT_TRUE(world.load_scene_now("Other"));
    make("Needy", {}, {10, 10}).add_component<NeedsTheMissing>();
    frames(60);
    EXPECT_EQ(lines_with(*log, "Nowhere"), 2);  // a new scene says it again, once
}

// Frame callbacks go to the types that override them, also when the override sits in a class
// between the registered type and Behaviour.
struct CallCounts {
    int fixed = 0, update = 0, late = 0, gui = 0;
};
CallCounts g_calls;

class CountsUpdates : public engine::Behaviour {
public:
    void update() override { ++g_calls.update; }
    static void bind(engine::ClassBinder<CountsUpdates>&) {}
};
class LateAndFixedBase : public engine::Behaviour {
public:
    void late_update() override { ++g_calls.late; }
    void fixed_update() override { ++g_calls.fixed; }
};
class LateAndFixed : public LateAndFixedBase {
public:
    static void bind(engine::ClassBinder<LateAndFixed>&) {}
};
class DrawsGui : public engine::Behaviour {
public:
    void on_gui(engine::Gui&) override { ++g_calls.gui; }
    static void bind(engine::ClassBinder<DrawsGui>&) {}
};

static_assert(engine::frame_callbacks_of<CountsUpdates>() == engine::k_update_callback);
static_assert(engine::frame_callbacks_of<LateAndFixed>() ==
              (engine::k_late_update_callback | engine::k_fixed_update_callback));
static_assert(engine::frame_callbacks_of<DrawsGui>() == engine::k_on_gui_callback);

TEST_F(EngineTest, EachFrameCallbackReachesTheRegisteredTypesThatOverrideIt) {
    g_calls = {};
    m_registry.add<CountsUpdates>("CountsUpdates");
    m_registry.add<LateAndFixed>("LateAndFixed");
    m_registry.add<DrawsGui>("DrawsGui");
    ASSERT_TRUE(world.load_scene_now("Basic"));
    engine::GameObject& o = make("Counted", {}, {10, 10});
    for (const char* type : {"CountsUpdates", "LateAndFixed", "DrawsGui"}) o.add_component(m_registry.create(type));
    world.awaken(o);
    frames(1);  // started in this frame's update, after its fixed step
    g_calls = {};
    frames(10);  // at 50 frames a second, one fixed step of 0.02 s a frame
    EXPECT_EQ(g_calls.update, 10);
    EXPECT_EQ(g_calls.late, 10);
    EXPECT_EQ(g_calls.fixed, 10);
    EXPECT_EQ(g_calls.gui, 10);

    o.set_active(false);
    frames(5);
    EXPECT_EQ(g_calls.update, 10);  // still only while active
}

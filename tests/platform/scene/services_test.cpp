// The services the app hands a World (the analytics, the ad networks), found by type, and the
// modal screen a service may lay over the game.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../engine_fixture.hpp"
#include "platform/scene/services.hpp"

namespace {

struct Clock {
    int ticks = 0;
};

// Notes the frame of each step, and what a scheduled call of the same frame had done by then.
class Stepper final : public engine::FrameService {
public:
    explicit Stepper(engine::World& world, const Probe& probe) : m_world(world), m_probe(probe) {}
    void step_frame() override {
        steps.push_back(std::to_string(m_world.time().frame) + (m_probe.count_of("Ping") ? " after Ping" : ""));
    }
    std::vector<std::string> steps;

private:
    engine::World& m_world;
    const Probe& m_probe;
};

// Counts the frames in which it saw the back key go down.
class BackWatcher final : public engine::Behaviour {
public:
    void update() override { seen += world().input().key_down(engine::Key::Back); }
    int seen = 0;
};

}  // namespace

TEST_F(EngineTest, AServiceIsFoundByItsTypeUntilItIsTakenOut) {
    Clock clock;
    EXPECT_EQ(world.services().find<Clock>(), nullptr);
    EXPECT_THROW(world.services().get<Clock>(), engine::ServiceMissing);

    world.services().add(clock);
    world.services().get<Clock>().ticks = 3;
    EXPECT_EQ(clock.ticks, 3);

    Clock other;
    world.services().remove(other);  // not the one added: nothing changes
    EXPECT_EQ(world.services().find<Clock>(), &clock);
    world.services().remove(clock);
    EXPECT_EQ(world.services().find<Clock>(), nullptr);
}

TEST_F(EngineTest, AFrameServiceStepsOncePerFrameAfterTheScheduledCalls) {
    Probe& probe = probe_on(world.create_object("Manager"));
    Stepper stepper(world, probe);
    world.services().add(stepper);
    probe.invoke("Ping", 0.0f);  // due in the first frame
    frames(2);
    world.services().remove(stepper);
    frames(1);
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"1 after Ping", "2 after Ping"}));
}

TEST_F(EngineTest, TheBackKeyGoesToTheModalScreenOnlyWhileItIsShown) {
    engine::GameObject& screen = world.create_object("Overlay");
    engine::GameObject& game = world.create_object("Game");
    auto& watcher = game.add_component<BackWatcher>();
    int closed = 0;
    world.set_modal_screen(&screen, [&] {
        ++closed;
        screen.set_active(false);
    });

    world.input().press_key(engine::Key::Back);
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watcher.seen, 0) << "the press was the modal screen's";

    world.input().press_key(engine::Key::Back);  // the screen is hidden now
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watcher.seen, 1);

    screen.set_active(true);
    world.set_modal_screen(nullptr, {});
    world.input().press_key(engine::Key::Back);
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watcher.seen, 2);
}

// The 2D trigger pass: rotated boxes, one enter per overlap start, disabled and destroyed areas.
#include "platform/engine_fixture.hpp"

#include "platform/components/box_trigger_2d.hpp"

namespace {

class Triggers : public EngineTest {
protected:
    engine::GameObject& target = make("Target", {0, 0}, {100, 100});
    engine::GameObject& tool = make("Tool", {300, 0}, {40, 40});
    engine::BoxTrigger2D& target_area = target.add_component<engine::BoxTrigger2D>();
    engine::BoxTrigger2D& tool_area = add_moving(tool);
    Probe& probe = probe_on(target);

    static engine::BoxTrigger2D& add_moving(engine::GameObject& o) {
        auto& t = o.add_component<engine::BoxTrigger2D>();
        t.moving_body = true;
        return t;
    }
    void move_tool(engine::Vec2 p) {
        tool.rect().set_anchored_position(p);
        frames(1);
    }
};

TEST_F(Triggers, EnterFiresOncePerOverlapStart) {
    frames(1);
    move_tool({60, 0});   // touching
    move_tool({50, 10});  // still inside
    EXPECT_EQ(probe.count_of("enter:Tool"), 1);
    move_tool({300, 0});  // apart
    move_tool({0, 0});    // in again
    EXPECT_EQ(probe.count_of("enter:Tool"), 2);
}

TEST_F(Triggers, RotatedBoxesUseTheirRealShape) {
    // A long thin tool across the target's corner: its bounding box reaches the target, the turned
    // box itself does not. Turned the other way it points into the target.
    tool.rect().size = {200, 10};
    tool.rect().set_local_rotation({0, 0, -45});
    move_tool({100, 100});
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);
    tool.rect().set_local_rotation({0, 0, 45});
    frames(1);
    EXPECT_EQ(probe.count_of("enter:Tool"), 1);
}

TEST_F(Triggers, DisabledAreasDoNotFireAndFireWhenArmedWhileOverlapping) {
    target_area.set_enabled(false);
    move_tool({0, 0});
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);
    target_area.set_enabled(true);  // armed while the tool lies on it
    frames(1);
    EXPECT_EQ(probe.count_of("enter:Tool"), 1);
}

TEST_F(Triggers, DestroyedAreaNeverFiresAgain) {
    world.destroy(&target_area);
    move_tool({0, 0});
    move_tool({300, 0});
    move_tool({0, 0});
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);
}

TEST_F(Triggers, TwoStillAreasNeverTouch) {
    tool_area.moving_body = false;
    move_tool({0, 0});
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);
}

TEST_F(Triggers, InactiveObjectsAndTimeScaleZeroMeanNoContact) {
    world.set_time_scale(0.0f);
    move_tool({0, 0});
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);  // no fixed steps while paused
    world.set_time_scale(1.0f);
    tool.set_active(false);
    frames(2);
    EXPECT_EQ(probe.count_of("enter:Tool"), 0);
    tool.set_active(true);
    frames(1);
    EXPECT_EQ(probe.count_of("enter:Tool"), 1);
}

}  // namespace

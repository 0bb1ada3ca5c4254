// Pointer events: hit-testing, the drag threshold, dispatch to the dragged object, clicks.
#include "platform/engine_fixture.hpp"

#include "platform/components/button.hpp"
#include "platform/components/event_trigger.hpp"
#include "platform/components/image.hpp"

namespace {

using Kind = engine::PointerInput::Kind;

class Pointer : public EngineTest {
protected:
    Pointer() {
        EXPECT_TRUE(world.load_scene_now("Basic"));
        frames(1);
        probe = world.find("Manager")->get_component<Probe>();
        table = world.find("Table");
    }
    Probe* probe = nullptr;
    engine::GameObject* table = nullptr;
};

TEST_F(Pointer, DragStartsOnlyAfterTenPixels) {
    pointer(Kind::Down, {0, -300});
    pointer(Kind::Move, {9, -300});
    EXPECT_EQ(probe->count_of("Grab:Table"), 0);
    pointer(Kind::Move, {10, -300});
    EXPECT_EQ(probe->count_of("Grab:Table"), 1);
    EXPECT_EQ(probe->count_of("Move:Table"), 1);  // the move that crossed the threshold drags too
    pointer(Kind::Up, {10, -300});
    EXPECT_EQ(probe->calls.back(), "Release:Table");
}

TEST_F(Pointer, TheDraggedObjectGetsTheWholeGestureEvenWhenItsImageIsHidden) {
    pointer(Kind::Down, {0, -300});
    pointer(Kind::Move, {0, -280});
    table->get_component<engine::Image>()->set_enabled(false);
    pointer(Kind::Move, {200, 100});  // far away from the table
    pointer(Kind::Up, {200, 100});
    EXPECT_EQ(probe->count_of("Move:Table"), 2);
    EXPECT_EQ(probe->count_of("Release:Table"), 1);
}

TEST_F(Pointer, HitTestingPicksTheTopmostRaycastTargetAndBubblesUp) {
    // A child image covering the table: it is hit, and the drag goes to the parent with bindings.
    engine::GameObject& cover = make("Cover", {0, 0}, {100, 100}, table);
    cover.add_component<engine::Image>();
    EXPECT_EQ(world.events().raycast(world.world_to_screen({0, -300})), &cover);
    pointer(Kind::Down, {0, -300});
    pointer(Kind::Move, {0, -250});
    EXPECT_EQ(probe->count_of("Grab:Table"), 1);
    pointer(Kind::Up, {0, -250});
    // A decoration that is no raycast target lets the touch through.
    cover.get_component<engine::Image>()->raycast_target = false;
    EXPECT_EQ(world.events().raycast(world.world_to_screen({0, -300})), table);
}

TEST_F(Pointer, ClickNeedsDownAndUpOnTheSameObjectWithoutDragAndAnInteractableButton) {
    auto& button = table->add_component<engine::Button>();
    engine::EventBinding ping;
    ping.target = probe;
    ping.method = world.registry().find("Probe")->find_method("Ping");
    button.on_click.add(ping);

    pointer(Kind::Down, {0, -300});
    pointer(Kind::Up, {5, -300});
    EXPECT_EQ(probe->count_of("Ping"), 1);

    pointer(Kind::Down, {0, -300});
    pointer(Kind::Move, {30, -300});  // became a drag
    pointer(Kind::Up, {0, -300});
    EXPECT_EQ(probe->count_of("Ping"), 1);

    pointer(Kind::Down, {0, -300});
    pointer(Kind::Up, {0, 300});  // lifted elsewhere
    EXPECT_EQ(probe->count_of("Ping"), 1);

    button.interactable = false;
    pointer(Kind::Down, {0, -300});
    pointer(Kind::Up, {0, -300});
    EXPECT_EQ(probe->count_of("Ping"), 1);
}

TEST_F(Pointer, DownOnNothingDragsNothing) {
    pointer(Kind::Down, {300, 600});
    pointer(Kind::Move, {0, -300});
    pointer(Kind::Up, {0, -300});
    EXPECT_EQ(probe->count_of("Grab:Table"), 0);
    EXPECT_EQ(probe->count_of("Move:Table"), 0);
}

}  // namespace

// What game code reads of the pointer in update: its movement since the last frame, as the brick
// game's paddle follows a finger.

#include "platform/engine_fixture.hpp"

#include <optional>

namespace {

// Keeps the delta that a behaviour reads in its own update, one entry per update. The test queues
// at most one pointer event, steps one frame and compares that entry; its steps share one world,
// so their order matters.
class DeltaReader : public engine::Behaviour {
public:
    std::vector<engine::Vec2> deltas;
    void update() override { deltas.push_back(world().input().pointer_delta()); }
};

TEST_F(EngineTest, PointerDeltaIsTheHeldPointersMoveSinceTheLastFrame) {
    using Kind = engine::PointerInput::Kind;
    auto& reader = world.create_object("Reader").add_component<DeltaReader>();
    struct Step {
        const char* what;
        // Empty means a frame without input, where the last delta must not repeat.
        std::optional<engine::PointerInput> event;
        engine::Vec2 delta;
    };
    // From {100, 200} to {130, 190} gives {30, -10}. Lifting at {90, 190} after {100, 190} gives
    // 0, not -10: the pointer is no longer held.
    const std::vector<Step> steps = {
        {"nothing held", std::nullopt, {0, 0}},
        {"goes down: no move yet", engine::PointerInput{Kind::Down, {100, 200}}, {0, 0}},
        {"moves", engine::PointerInput{Kind::Move, {130, 190}}, {30, -10}},
        {"rests", std::nullopt, {0, 0}},
        {"moves back", engine::PointerInput{Kind::Move, {100, 190}}, {-30, 0}},
        {"lifts", engine::PointerInput{Kind::Up, {90, 190}}, {0, 0}},
        {"a move without a finger", engine::PointerInput{Kind::Move, {300, 300}}, {0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.event) world.input().push_pointer(*s.event);
        // Emptied so that a size of 1 proves one update in this frame.
        reader.deltas.clear();
        frames(1);
        ASSERT_EQ(reader.deltas.size(), 1u);
        EXPECT_FLOAT_EQ(reader.deltas[0].x, s.delta.x);
        EXPECT_FLOAT_EQ(reader.deltas[0].y, s.delta.y);
    }
}

}  // namespace

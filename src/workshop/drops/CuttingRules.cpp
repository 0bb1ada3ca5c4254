// The Cutting stage: spraying three spots (rules 6-8), ironing them (9-11), the chalk put at the
// start of each piece's line (12-15), eight pins in order (16-23), the scissor table on the left
// piece (24), and the scissors opened at the start of each cut (28-31), with the routines they
// start. The tracing and cutting themselves are TouchTools' (ChalkAndScissors.cpp).

#include <array>
#include <optional>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/drops/DropRules.hpp"
#include "workshop/drops/collisionDetect.hpp"

namespace {

using engine::Vec2;

// Indexed by the rule's variant, 0 to 2 for rules 6-8. SprayAnim reads all three flags together to
// tell whether the spraying is over.
bool* const k_spray_flags[] = {&StaticVariables::SprayAnim1, &StaticVariables::SprayAnim2, &StaticVariables::SprayAnim3};
bool* const k_press_flags[] = {&StaticVariables::PressAnim1, &StaticVariables::PressAnim2, &StaticVariables::PressAnim3};
constexpr Vec2 k_spray_parks[] = {{-256, 161}, {0, 332}, {-163, 521}};

// The bob is level: it runs between park.x and bob_to_x at park.y, so on the first spot x swings
// between -80 and -120 while y stays 267.
struct IronSpot {
    Vec2 park;
    float bob_to_x;
};
constexpr IronSpot k_iron_spots[] = {{{-80, 267}, -120}, {{195, 439}, 145}, {{25, 623}, -15}};

// One row per piece, in the order the chalk visits them. Serving a row arms the target in next:
// row 0 (LeftPiece) arms RightPiece, and the empty next of row 3 ends the chain.
struct ChalkPiece {
    std::optional<std::string_view> next;
    Vec2 line_start;
};
const ChalkPiece k_chalk_pieces[] = {
    {"RightPiece", {-267, 152}}, {"UpperPiece", {267, 152}}, {"LowerPiece", {-88, 276}}, {std::nullopt, {-269, -346}}};

// Row 0 answers a drop on Pin1Collide1: it shows Pin1 and arms Pin1Collide2, which row 1 answers.
// The missing next in row 7 is what marks the last pin, so it must stay on the final row only.
struct PinSpot {
    std::string_view pin;
    std::optional<std::string_view> next;
    Vec2 hint_at;
    float hint_angle;
    Vec2 pin_park;
};
const PinSpot k_pin_spots[] = {
    {"Pin1", "Pin1Collide2", {-225, 43}, 234, {-271, 324}}, {"Pin2", "Pin2Collide1", {230, 220}, 0, {-296, 148}},
    {"Pin3", "Pin2Collide2", {232, 48}, 0, {273, 330}},    {"Pin4", "Pin3Collide1", {-138, 331}, 0, {296, 148}},
    {"Pin5", "Pin3Collide2", {32, 336}, 0, {-94, 369}},    {"Pin6", "Pin4Collide1", {-227, -283}, 234, {96, 369}},
    {"Pin7", "Pin4Collide2", {231, -281}, 0, {-343, -284}}, {"Pin8", std::nullopt, {-239, 228}, 234, {245, -295}},
};

// The two parts get separate angles so that the scissors stand open: row 0 turns them to 261 and
// 294 degrees, 33 apart.
struct ScissorSpot {
    std::optional<std::string_view> next;
    Vec2 part1_at;
    float part1_angle;
    Vec2 part2_at;
    float part2_angle;
};
const ScissorSpot k_scissor_spots[] = {
    {"RightScissorCollide", {-241, 177}, 261, {-241, 177}, 294},
    {"UpperScissorCollide", {257, 181}, 76, {271, 188}, 92},
    {"LowerScissorCollide", {-79, 334}, 156, {-79, 334}, 184},
    {std::nullopt, {-255, -313}, 261, {-255, -313}, 294},
};

// The height band is fixed and x alone picks the place pointed at. The pointer is not made visible
// here, so each caller also shows it.
void bob_pointer(collisionDetect& rule, float x) {
    engine::GameObject& pointer = rule.object("PointArrow");
    collisionDetect::set_tween(pointer, {x, -485.9f}, {x, -550});
    collisionDetect::position_tween(pointer).set_enabled(true);
}

void place(engine::GameObject& o, Vec2 at, float angle) {
    o.rect().set_anchored_position(at);
    o.rect().set_local_rotation({0, 0, angle});
}

}  // namespace

// Locks the spray first, so it cannot be dragged while SprayAnim plays; the routine decides
// whether it is unlocked again. The spot's flag is set before the routine starts, because the
// routine's last step counts this spot too.
void sprayRule(collisionDetect& spot, engine::GameObject& spray, int i) {
    spot.lock(spray);
    spot.fade_out_own_image(1.0f);
    spot.play_sound(1);
    spot.retire();
    spot.fade_in_first_child(spot.game_object(), 1.5f);
    *k_spray_flags[i] = true;
    collisionDetect::park(spray, k_spray_parks[i]);
    // Swaps the spray for its first child, the first picture of the flicker that SprayAnim carries
    // on.
    collisionDetect::show(spray, false);
    collisionDetect::show(collisionDetect::child(spray, 0), true);
    spot.start_rule_routine("SprayAnim", spray);
}

// Same shape as sprayRule: lock, retire, set the flag, then hand over to IronAnim, which stops the
// bob started here and decides which tool is unlocked next.
void ironRule(collisionDetect& spot, engine::GameObject& iron, int i) {
    const IronSpot& s = k_iron_spots[i];
    spot.lock(iron);
    spot.retire();
    spot.fade_out_own_image(0.5f);
    *k_press_flags[i] = true;
    collisionDetect::park(iron, s.park);
    // One tween for all three spots: added on the first use, set up again on the others.
    auto* bob = iron.get_component<engine::TweenPosition>();
    if (!bob) bob = &iron.add_component<engine::TweenPosition>();
    bob->duration = 0.3f;
    bob->style = engine::TweenStyle::PingPong;
    bob->from = {s.park.x, s.park.y, 0};
    bob->to = {s.bob_to_x, s.park.y, 0};
    bob->set_enabled(true);
    spot.start_rule_routine("IronAnim", iron);
}

// Leaves the chalk free and its table locked, so from here the chalk itself is dragged, starting
// at the line's first point.
void chalkPieceRule(collisionDetect& piece, engine::GameObject& chalk, int i) {
    const ChalkPiece& p = k_chalk_pieces[i];
    piece.unlock(chalk);
    piece.retire();
    if (p.next) piece.arm(*p.next);
    piece.show("Arrow", false);
    piece.lock("ChalkTable");
    collisionDetect::park(chalk, p.line_start);
}

void pinRule(collisionDetect& spot, engine::GameObject& pin, int i) {
    const PinSpot& p = k_pin_spots[i];
    spot.lock("PinBoxTable");
    spot.show(p.pin, true);
    collisionDetect::show(pin, false);
    // PinUntagged reads PinsAttachToClothes after its wait, so the flag has to be settled before
    // the routine starts.
    if (p.next) {
        spot.arm(*p.next);
    } else {
        StaticVariables::PinsAttachToClothes = true;
    }
    engine::GameObject& hint = spot.object("Arrow");
    // The arrow is moved to its new place but left hidden.
    place(hint, p.hint_at, p.hint_angle);
    collisionDetect::show(hint, false);
    spot.retire();
    collisionDetect::park(pin, p.pin_park);
    spot.start_rule_routine("PinUntagged", pin);
}

// The table stays locked where it is parked. The unnamed int is there only to fit the signature of
// DropRule::apply.
void scissorTableRule(collisionDetect& piece, engine::GameObject& table, int) {
    piece.lock(table);
    piece.retire();
    collisionDetect::park(table, {-283, 688});
}

// Replaces the whole scissor with its two parts, placed before they are shown. Only ScissorPart2
// is unlocked here, while the table is locked so that it stays put during the cut.
void scissorSpotRule(collisionDetect& spot, engine::GameObject& scissor, int i) {
    const ScissorSpot& s = k_scissor_spots[i];
    spot.unlock("ScissorPart2");
    collisionDetect::show(scissor, false);
    spot.retire();
    if (s.next) spot.arm(*s.next);
    spot.show("Arrow", false);
    spot.lock("ScissorTable");
    engine::GameObject& part1 = spot.object("ScissorPart1");
    place(part1, s.part1_at, s.part1_angle);
    collisionDetect::show(part1, true);
    engine::GameObject& part2 = spot.object("ScissorPart2");
    place(part2, s.part2_at, s.part2_angle);
    collisionDetect::show(part2, true);
}

// --- routines --------------------------------------------------------------------------------------

engine::Routine collisionDetect::SprayAnim(engine::GameObject* spray_object) {
    // The object may be destroyed during a wait, so it is held through a Ref and tested again
    // after a wait before it is used.
    engine::Ref<engine::GameObject> spray = spray_object;
    co_await engine::wait(0.2f);
    if (!spray) co_return;
    show(*spray, true);
    show(child(*spray, 0), false);
    co_await engine::wait(0.2f);
    if (!spray) co_return;
    show(*spray, false);
    show(child(*spray, 0), true);
    co_await engine::wait(0.2f);
    // With the wait before it, the child picture stays for 0.7 seconds; the spray is back at its
    // resting place 1.1 seconds after the routine began.
    co_await engine::wait(0.5f);
    if (!spray) co_return;
    show(*spray, true);
    show(child(*spray, 0), false);
    park(*spray, {-263.3f, -257.56f});
    // After the third spot the spray keeps the lock from sprayRule and the iron's table is freed
    // instead; before that the spray is unlocked for the next spot.
    if (StaticVariables::SprayAnim1 && StaticVariables::SprayAnim2 && StaticVariables::SprayAnim3) {
        bob_pointer(*this, -90);
        show("PointArrow", true);
        unlock("IronTable");
    } else {
        unlock(*spray);
        StaticVariables::SprayDone = true;
        show("PointArrow", true);
    }
}

engine::Routine collisionDetect::IronAnim(engine::GameObject* iron_object) {
    engine::Ref<engine::GameObject> iron = iron_object;
    co_await engine::wait(1.5f);
    if (!iron) co_return;
    // Stopped before parking, since a running tween would go on moving the iron away from its
    // resting place.
    position_tween(*iron).set_enabled(false);
    park(*iron, {-92.6f, -283.9f});
    if (StaticVariables::PressAnim1 && StaticVariables::PressAnim2 && StaticVariables::PressAnim3) {
        unlock("ChalkTable");
        show("PointArrow", true);
        bob_pointer(*this, 55);
    } else {
        unlock(*iron);
        StaticVariables::IronDone = true;
        show("PointArrow", true);
    }
}

// Ignores the pin it is given, which needs no further change. After the last pin the pin box stays
// locked and the scissor table opens; otherwise the box is unlocked for the next pin.
engine::Routine collisionDetect::PinUntagged(engine::GameObject*) {
    co_await engine::wait(0.5f);
    if (StaticVariables::PinsAttachToClothes) {
        unlock("ScissorTable");
        bob_pointer(*this, 240);
    } else {
        unlock("PinBoxTable");
    }
    show("PointArrow", true);
}

// The Cutting stage (stage 2, "CuttingScene"), all of it: spray water on three spots, iron them,
// chalk the line of each of the four cloth pieces, fix eight pins, cut the four pieces.
//
//   places           the positions that the tables, rules, routines and tracing share
//   tool tables      SprayTable, IronTable, ChalkTable, PinBoxTable, ScissorTable
//   drop rules       spray 6-8, iron 9-11, chalk on a piece 12-15, pins 16-23, the scissor table
//                    on the left piece 24, scissors on a cut 28-31; each kind with its routine
//   the rule list    every rule with its values, in evaluation order
//   tracing, cutting the chalk and scissor drag handlers of TouchTools and their routines
//
// Lines and cuts come in a fixed order: three arcs (left, right, upper), each around its centre
// object, then the straight lower stretch. The rules only bring the chalk or opened scissors to the
// start of a line; each drag event then works the line on (chalkDrag, scissorDrag).

#include <string>
#include <vector>

#include "core/PrefsKeys.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/stages/DropTarget.hpp"
#include "workshop/stages/Stages.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

using engine::GameObject;
using engine::Vec2;
using B = ToolTable::BeginArrows;
using E = ToolTable::EndArrows;

// --- places --------------------------------------------------------------------------------------

// The tool tables' homes on the shelf.
constexpr Vec2 k_spray_home{-263.3f, -257.56f};
constexpr Vec2 k_iron_home{-92.6f, -283.9f};
constexpr Vec2 k_chalk_home{64.6f, -283.9f};
constexpr Vec2 k_scissor_home{285.4f, -283.9f};

// The hint arrow at the start of each line. A finished line (chalk) or cut (scissors) points it at
// the next one; the pins, two to a piece, point it along the same way; after the lower line and
// after the last pin it points back at the left line, where the pins and the cuts begin.
constexpr Pose k_hint_left_line{{-239, 228}, 234};
constexpr Pose k_hint_right_line{{230, 220}, 0};
constexpr Pose k_hint_upper_line{{-138, 331}, 0};
constexpr Pose k_hint_lower_line{{-227, -283}, 234};

// The pointer arrow bobs down from k_pointer_top to k_pointer_bottom over the table to take next.
constexpr float k_pointer_top = -485.9f;
constexpr float k_pointer_bottom = -550.0f;
constexpr float k_pointer_over_iron = -90.0f;
constexpr float k_pointer_over_chalk = 55.0f;
constexpr float k_pointer_over_pins = 160.0f;
constexpr float k_pointer_over_scissors = 240.0f;

void bob_pointer_over(GameObject& pointer, float x) {
    set_tween(pointer, {x, k_pointer_top}, {x, k_pointer_bottom});
    position_tween(pointer).set_enabled(true);
}

// --- tool tables ---------------------------------------------------------------------------------

// One row per tool or rule: kept as a table by hand.
// clang-format off
const ToolTable k_tools[] = {
    {.name = "SprayTable", .begin = B::HidePointer, .home = k_spray_home, .end = E::PointerOn},
    {.name = "IronTable", .begin = B::HidePointer, .home = k_iron_home, .end = E::PointerOn},
    {.name = "ChalkTable", .tool = "Chalk", .hides_own_image = true, .begin = B::ShowHint, .home = k_chalk_home,
     .end = E::HintOffPointerOn, .hides_tool_at_end = true},
    // The pin box never moves: each pin is carried off it.
    {.name = "PinBoxTable", .tool = "Pin", .begin = B::ShowHint, .end = E::HintOffPointerOn, .hides_tool_at_end = true},
    {.name = "ScissorTable", .tool = "Scissor", .hides_own_image = true, .begin = B::ShowHint, .home = k_scissor_home,
     .end = E::HintOffPointerOn, .hides_tool_at_end = true},
};
// clang-format on

// --- spray (rules 6-8) ---------------------------------------------------------------------------

struct SpraySpot {
    bool* flag;  // SprayAnimN
    Vec2 park;   // where the spray stands while it sprays
};

// The spray puffs twice, then goes home. The routine that finds all three spots done hands over
// to the iron; the others give the spray back.
engine::Routine spray_anim(engine::Behaviour& on, engine::Ref<GameObject> spray) {
    co_await engine::wait(0.2f);
    if (!spray) co_return;
    show(*spray);
    hide(child(*spray, 0));
    co_await engine::wait(0.2f);
    if (!spray) co_return;
    hide(*spray);
    show(child(*spray, 0));
    co_await engine::wait(0.2f);
    co_await engine::wait(0.5f);
    if (!spray) co_return;
    show(*spray);
    hide(child(*spray, 0));
    park(*spray, k_spray_home);
    if (StaticVariables::SprayAnim1 && StaticVariables::SprayAnim2 && StaticVariables::SprayAnim3) {
        GameObject& pointer = on.require("PointArrow");
        bob_pointer_over(pointer, k_pointer_over_iron);
        show(pointer);
        unlock(on.require("IronTable"));
    } else {
        unlock(*spray);
        StaticVariables::SprayDone = true;
        show(on.require("PointArrow"));
    }
}

void spray_rule(const DropTarget& spot, GameObject& spray, const SpraySpot& s) {
    lock(spray);
    spot.fade_out_own_image(1.0f);
    spot.play_sound(1);
    spot.retire();
    spot.fade_in_first_child(spot.self(), 1.5f);
    *s.flag = true;
    park(spray, s.park);
    hide(spray);
    show(child(spray, 0));
    spot.start("SprayAnim", spray_anim(spot.controller, &spray));
}

// --- iron (rules 9-11) ---------------------------------------------------------------------------

struct IronSpot {
    bool* flag;      // PressAnimN
    Vec2 park;       // where the iron starts to move to and fro
    float bob_to_x;  // ... and the other end of its way
};

engine::Routine iron_anim(engine::Behaviour& on, engine::Ref<GameObject> iron) {
    co_await engine::wait(1.5f);
    if (!iron) co_return;
    position_tween(*iron).set_enabled(false);
    park(*iron, k_iron_home);
    if (StaticVariables::PressAnim1 && StaticVariables::PressAnim2 && StaticVariables::PressAnim3) {
        unlock(on.require("ChalkTable"));
        GameObject& pointer = on.require("PointArrow");
        show(pointer);
        bob_pointer_over(pointer, k_pointer_over_chalk);
    } else {
        unlock(*iron);
        StaticVariables::IronDone = true;
        show(on.require("PointArrow"));
    }
}

void iron_rule(const DropTarget& spot, GameObject& iron, const IronSpot& s) {
    lock(iron);
    spot.retire();
    spot.fade_out_own_image(0.5f);
    *s.flag = true;
    park(iron, s.park);
    // One tween for all three spots: added on the first use, set up again on the others.
    auto* bob = iron.get_component<engine::TweenPosition>();
    if (!bob) bob = &iron.add_component<engine::TweenPosition>();
    bob->duration = 0.3f;
    bob->style = engine::TweenStyle::PingPong;
    bob->from = {s.park.x, s.park.y, 0};
    bob->to = {s.bob_to_x, s.park.y, 0};
    bob->set_enabled(true);
    spot.start("IronAnim", iron_anim(spot.controller, &iron));
}

// --- chalk on a piece (rules 12-15) --------------------------------------------------------------

struct ChalkPiece {
    std::optional<std::string_view> next;  // the piece armed next
    Vec2 line_start;                       // where the chalk is put to trace
};

void chalk_piece_rule(const DropTarget& piece, GameObject& chalk, const ChalkPiece& p) {
    unlock(chalk);
    piece.retire();
    if (p.next) piece.arm(*p.next);
    hide(piece.object("Arrow"));
    lock(piece.object("ChalkTable"));
    park(chalk, p.line_start);
}

// --- pins (rules 16-23) --------------------------------------------------------------------------

struct PinSpot {
    std::string_view pin;                  // the pin image shown at this spot
    std::optional<std::string_view> next;  // the spot armed next; after the eighth, none
    Pose hint;                             // the hint arrow, at the next spot
    Vec2 park;                             // where the carried pin is left, hidden
};

// Gives the pin box back for the next pin, or after the eighth hands over to the scissors.
engine::Routine pin_untagged(engine::Behaviour& on) {
    co_await engine::wait(0.5f);
    if (StaticVariables::PinsAttachToClothes) {
        unlock(on.require("ScissorTable"));
        bob_pointer_over(on.require("PointArrow"), k_pointer_over_scissors);
    } else {
        unlock(on.require("PinBoxTable"));
    }
    show(on.require("PointArrow"));
}

void pin_rule(const DropTarget& spot, GameObject& pin, const PinSpot& p) {
    lock(spot.object("PinBoxTable"));
    show(spot.object(p.pin));
    hide(pin);
    if (p.next) {
        spot.arm(*p.next);
    } else {
        StaticVariables::PinsAttachToClothes = true;
    }
    GameObject& hint = spot.object("Arrow");
    place(hint, p.hint);
    hide(hint);
    spot.retire();
    park(pin, p.park);
    spot.start("PinUntagged", pin_untagged(spot.controller));
}

// --- the scissor table on the left piece (rule 24) -----------------------------------------------

constexpr Vec2 k_scissor_table_off_cloth{-283, 688};

void scissor_table_rule(const DropTarget& piece, GameObject& table) {
    lock(table);
    piece.retire();
    park(table, k_scissor_table_off_cloth);
}

// --- scissors on a cut (rules 28-31) -------------------------------------------------------------

struct ScissorSpot {
    std::optional<std::string_view> next;  // the spot armed next
    Pose part1;                            // "ScissorPart1" at the start of the cut
    Pose part2;                            // "ScissorPart2", the blade the finger drags
};

void scissor_spot_rule(const DropTarget& spot, GameObject& scissor, const ScissorSpot& s) {
    unlock(spot.object("ScissorPart2"));
    hide(scissor);
    spot.retire();
    if (s.next) spot.arm(*s.next);
    hide(spot.object("Arrow"));
    lock(spot.object("ScissorTable"));
    GameObject& part1 = spot.object("ScissorPart1");
    place(part1, s.part1);
    show(part1);
    GameObject& part2 = spot.object("ScissorPart2");
    place(part2, s.part2);
    show(part2);
}

}  // namespace

// --- the rule list -------------------------------------------------------------------------------

std::span<const DropRule> cuttingRules() {
    using SV = StaticVariables;
    // One row per tool or rule: kept as a table by hand.
    // clang-format off
    static const std::vector<DropRule> k_rules = {
        // Three spots to spray, in any order, then the same three to iron.
        Rule<SpraySpot>{.number = 6, .moved = "SprayTable", .target = "Press1", .apply = spray_rule,
                        .spot = {.flag = &SV::SprayAnim1, .park = {-256, 161}}},
        Rule<SpraySpot>{.number = 7, .moved = "SprayTable", .target = "Press2", .apply = spray_rule,
                        .spot = {.flag = &SV::SprayAnim2, .park = {0, 332}}},
        Rule<SpraySpot>{.number = 8, .moved = "SprayTable", .target = "Press3", .apply = spray_rule,
                        .spot = {.flag = &SV::SprayAnim3, .park = {-163, 521}}},
        Rule<IronSpot>{.number = 9, .moved = "IronTable", .target = "waterSpray1", .apply = iron_rule,
                       .spot = {.flag = &SV::PressAnim1, .park = {-80, 267}, .bob_to_x = -120}},
        Rule<IronSpot>{.number = 10, .moved = "IronTable", .target = "waterSpray2", .apply = iron_rule,
                       .spot = {.flag = &SV::PressAnim2, .park = {195, 439}, .bob_to_x = 145}},
        Rule<IronSpot>{.number = 11, .moved = "IronTable", .target = "waterSpray3", .apply = iron_rule,
                       .spot = {.flag = &SV::PressAnim3, .park = {25, 623}, .bob_to_x = -15}},
        // The chalk to the start of each piece's line, in order.
        Rule<ChalkPiece>{.number = 12, .moved = "Chalk", .target = "LeftPiece", .apply = chalk_piece_rule,
                         .spot = {.next = "RightPiece", .line_start = {-267, 152}}},
        Rule<ChalkPiece>{.number = 13, .moved = "Chalk", .target = "RightPiece", .apply = chalk_piece_rule,
                         .spot = {.next = "UpperPiece", .line_start = {267, 152}}},
        Rule<ChalkPiece>{.number = 14, .moved = "Chalk", .target = "UpperPiece", .apply = chalk_piece_rule,
                         .spot = {.next = "LowerPiece", .line_start = {-88, 276}}},
        Rule<ChalkPiece>{.number = 15, .moved = "Chalk", .target = "LowerPiece", .apply = chalk_piece_rule,
                         .spot = {.next = std::nullopt, .line_start = {-269, -346}}},
        // Eight pins, two to a piece, in order.
        Rule<PinSpot>{.number = 16, .moved = "Pin", .target = "Pin1Collide1", .apply = pin_rule,
                      .spot = {.pin = "Pin1", .next = "Pin1Collide2", .hint = {{-225, 43}, 234}, .park = {-271, 324}}},
        Rule<PinSpot>{.number = 17, .moved = "Pin", .target = "Pin1Collide2", .apply = pin_rule,
                      .spot = {.pin = "Pin2", .next = "Pin2Collide1", .hint = k_hint_right_line, .park = {-296, 148}}},
        Rule<PinSpot>{.number = 18, .moved = "Pin", .target = "Pin2Collide1", .apply = pin_rule,
                      .spot = {.pin = "Pin3", .next = "Pin2Collide2", .hint = {{232, 48}, 0}, .park = {273, 330}}},
        Rule<PinSpot>{.number = 19, .moved = "Pin", .target = "Pin2Collide2", .apply = pin_rule,
                      .spot = {.pin = "Pin4", .next = "Pin3Collide1", .hint = k_hint_upper_line, .park = {296, 148}}},
        Rule<PinSpot>{.number = 20, .moved = "Pin", .target = "Pin3Collide1", .apply = pin_rule,
                      .spot = {.pin = "Pin5", .next = "Pin3Collide2", .hint = {{32, 336}, 0}, .park = {-94, 369}}},
        Rule<PinSpot>{.number = 21, .moved = "Pin", .target = "Pin3Collide2", .apply = pin_rule,
                      .spot = {.pin = "Pin6", .next = "Pin4Collide1", .hint = k_hint_lower_line, .park = {96, 369}}},
        Rule<PinSpot>{.number = 22, .moved = "Pin", .target = "Pin4Collide1", .apply = pin_rule,
                      .spot = {.pin = "Pin7", .next = "Pin4Collide2", .hint = {{231, -281}, 0}, .park = {-343, -284}}},
        Rule<PinSpot>{.number = 23, .moved = "Pin", .target = "Pin4Collide2", .apply = pin_rule,
                      .spot = {.pin = "Pin8", .next = std::nullopt, .hint = k_hint_left_line, .park = {245, -295}}},
        // The scissor table itself on the left piece: put aside, off the cloth.
        DropRule{.number = 24, .moved = "ScissorTable", .target = "LeftPiece", .apply = scissor_table_rule},
        // The scissors opened at the start of each cut, in order.
        Rule<ScissorSpot>{.number = 28, .moved = "Scissor", .target = "LeftScissorCollide", .apply = scissor_spot_rule,
                          .spot = {.next = "RightScissorCollide", .part1 = {{-241, 177}, 261}, .part2 = {{-241, 177}, 294}}},
        Rule<ScissorSpot>{.number = 29, .moved = "Scissor", .target = "RightScissorCollide", .apply = scissor_spot_rule,
                          .spot = {.next = "UpperScissorCollide", .part1 = {{257, 181}, 76}, .part2 = {{271, 188}, 92}}},
        Rule<ScissorSpot>{.number = 30, .moved = "Scissor", .target = "UpperScissorCollide", .apply = scissor_spot_rule,
                          .spot = {.next = "LowerScissorCollide", .part1 = {{-79, 334}, 156}, .part2 = {{-79, 334}, 184}}},
        Rule<ScissorSpot>{.number = 31, .moved = "Scissor", .target = "LowerScissorCollide", .apply = scissor_spot_rule,
                          .spot = {.next = std::nullopt, .part1 = {{-255, -313}, 261}, .part2 = {{-255, -313}, 294}}},
    };
    // clang-format on
    return k_rules;
}

std::span<const ToolTable> cuttingTools() { return k_tools; }

// --- tracing and cutting -------------------------------------------------------------------------
// Progress counts drag events, not distance; fills add up in single precision, so an arc of 0.01
// per event completes on its 101st event.

namespace {

constexpr engine::Vec3 k_screen_axis{0.0f, 0.0f, 1.0f};
constexpr float k_fill_step = 0.01f;
constexpr float k_lower_line_full = 0.9f;    // the lower chalk line is done at nine tenths
constexpr float k_chalk_step = 6.0f;         // per rightward event on the lower line
constexpr float k_scissor_step = 5.0f;       // ... and the scissors' on the lower cut
constexpr float k_lower_cut_end_x = 321.0f;  // the blade's local x where the lower cut is through
constexpr float k_blade_gap = 2.8f;          // "ScissorPart1" rides this far right of the blade

struct ChalkArc {
    std::string_view line;    // the chalk line image, filled as the chalk turns
    std::string_view centre;  // what the chalk turns about
    float degrees;            // per event; negative is clockwise
    Pose hint_next;           // the hint arrow once the line is done
};

const ChalkArc k_chalk_arcs[] = {
    {"LeftLineCut1", "LeftCentre", -1.7f, k_hint_right_line},
    {"RightLineCut1", "RightCentre", 1.5f, k_hint_upper_line},
    {"UppertLineCut1", "UpperCentre", 1.5f, k_hint_lower_line},
};

struct ScissorCut {
    std::string_view centre;  // what both blades turn about
    float degrees;            // per event; negative is clockwise
    float through_at;         // the blade's z angle where the cut is through
    std::string_view piece;   // the scrap hidden once it is cut off
    bool* cut;                // its StaticVariables flag
    Pose hint_next;
};

const ScissorCut k_scissor_cuts[] = {
    {"LeftCentre", -1.7f, 130.0f, "LeftPiece", &StaticVariables::LeftPieceCut, k_hint_right_line},
    {"RightCentre", 1.7f, 265.0f, "RightPiece", &StaticVariables::RightPieceCut, k_hint_upper_line},
    {"UpperCentre", 1.7f, 354.0f, "UpperPiece", &StaticVariables::UpperPieceCut, k_hint_lower_line},
};

// Whether a blade at z angle `z` has still some way to go on `cut`.
bool short_of(const ScissorCut& cut, float z) { return cut.degrees < 0.0f ? z > cut.through_at : z < cut.through_at; }

// The z angle as the game reads it: from the world orientation, in 0..360.
float z_angle(const GameObject& o) { return engine::wrap_degrees(o.rect().world_rotation_z()); }

void turn_about(GameObject& o, const GameObject& centre, float degrees) {
    o.rect().rotate_around(centre.rect().world_position(), k_screen_axis, degrees);
}

// The chalk's step on the lower line.
void step_right(GameObject& o, float by) {
    const engine::Vec3 at = o.rect().local_position();
    o.rect().set_local_position({at.x + by, at.y, 0.0f});
}

// A line is done: the chalk is put away, and its table given back (after the last line, the pins').
engine::Routine chalk_line_done(engine::Behaviour& tools, engine::Ref<GameObject> tool) {
    co_await engine::wait(0.0f);
    if (tool) {
        lock(*tool);
        hide(*tool);
        tool->rect().set_local_rotation({0, 0, 0});
    }
    co_await engine::wait(0.5f);
    GameObject& pointer = tools.require("PointArrow");
    if (StaticVariables::ChalkDotsDone) {
        unlock(tools.require("PinBoxTable"));
        bob_pointer_over(pointer, k_pointer_over_pins);
    } else {
        unlock(tools.require("ChalkTable"));
    }
    show(pointer);
    GameObject& table = tools.require("ChalkTable");
    park(table, k_chalk_home);
    show(table);
}

// A cut is done: the blades are put away and the scissor table given back.
engine::Routine scissor_cut_done(engine::Behaviour& tools, engine::Ref<GameObject> tool) {
    co_await engine::wait(0.0f);
    if (tool) {
        lock(*tool);
        hide(*tool);
    }
    hide(tools.require("ScissorPart1"));
    GameObject& table = tools.require("ScissorTable");
    unlock(table);
    show(table);
    if (!StaticVariables::LowerPieceCut) show(tools.require("PointArrow"));
}

}  // namespace

void chalkDrag(engine::Behaviour& tools, Vec2& last_touch, GameObject& chalk) {
    if (is_locked(chalk)) return;
    const Vec2 pointer = tools.world().input().pointer_position();
    bool on_arc = false;
    if (chalk.name() == "Chalk") {
        for (const ChalkArc& arc : k_chalk_arcs) {
            engine::Image& line = image(tools.require(arc.line));
            if (line.fill_amount() >= 1.0f) continue;
            on_arc = true;
            line.set_fill_amount(line.fill_amount() + k_fill_step);
            turn_about(chalk, tools.require(arc.centre), arc.degrees);
            if (line.fill_amount() >= 1.0f) {
                tools.start_routine(chalk_line_done(tools, &chalk), "ChalkLineDone");
                place(tools.require("Arrow"), arc.hint_next);
            }
            break;
        }
    }
    if (!on_arc && pointer.x > last_touch.x) {
        engine::Image& line = image(tools.require("LowerLineCut1"));
        if (line.fill_amount() < k_lower_line_full) {
            step_right(chalk, k_chalk_step);
            line.set_fill_amount(line.fill_amount() + k_fill_step);
            if (line.fill_amount() >= k_lower_line_full) {
                place(tools.require("Arrow"), k_hint_left_line);
                StaticVariables::ChalkDotsDone = true;
                tools.start_routine(chalk_line_done(tools, &chalk), "ChalkLineDone");
            }
        }
    }
    last_touch = pointer;
}

void scissorDrag(engine::Behaviour& tools, Vec2& last_touch, GameObject& blade) {
    if (is_locked(blade)) return;
    const Vec2 pointer = tools.world().input().pointer_position();
    GameObject& other = tools.require("ScissorPart1");
    const float z = z_angle(blade);
    const ScissorCut* arc = nullptr;
    for (const ScissorCut& c : k_scissor_cuts) {
        if (short_of(c, z) && !*c.cut) {
            arc = &c;
            break;
        }
    }
    if (arc) {
        GameObject& about = tools.require(arc->centre);
        turn_about(blade, about, arc->degrees);
        turn_about(other, about, arc->degrees);
        if (!short_of(*arc, z_angle(blade))) {
            tools.start_routine(scissor_cut_done(tools, &blade), "ScissorCutDone");
            hide(tools.require(arc->piece));
            *arc->cut = true;
            place(tools.require("Arrow"), arc->hint_next);
        }
    } else if (pointer.x > last_touch.x && blade.rect().local_position().x < k_lower_cut_end_x &&
               !StaticVariables::LowerPieceCut) {
        const engine::Vec3 at = blade.rect().local_position();
        blade.rect().set_local_position({at.x + k_scissor_step, at.y, 0.0f});
        other.rect().set_local_position({at.x + k_scissor_step + k_blade_gap, at.y, 0.0f});
        if (blade.rect().local_position().x >= k_lower_cut_end_x) {
            tools.start_routine(scissor_cut_done(tools, &blade), "ScissorCutDone");
            hide(tools.require("LowerPiece"));
            StaticVariables::LowerPieceCut = true;
            StaticVariables::ScissorCutDone = true;
            StaticVariables::isDoneLevel2 = true;
            tools.world().prefs().set_int(PrefsKeys::isCompleteCuttingKey(StaticVariables::CharacterSelected), 1);
        }
    }
    last_touch = pointer;
}

// Chalk tracing and scissor cutting in the Cutting stage. The lines and cuts come in a fixed order:
// three arcs (left, right, upper), each around its centre object, then the straight lower stretch.
// Progress counts drag events, not distance; fills add up in single precision, so an arc of 0.01
// per event completes on its 101st event.

#include <string>

#include "core/PrefsKeys.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/tools/TouchTools.hpp"

namespace {

constexpr std::string_view k_locked = "NotMove";
constexpr engine::Vec3 k_screen_axis{0.0f, 0.0f, 1.0f};
constexpr float k_fill_step = 0.01f;

engine::Image& image_of(engine::GameObject& o) { return engine::require_component<engine::Image>(o, "image"); }

// The z angle as the game reads it: from the world orientation, in 0..360.
float z_angle(const engine::GameObject& o) { return engine::wrap_degrees(o.rect().world_rotation_z()); }

// Rotating about another object's position both carries o along the arc and tilts it, which is why
// ScissorDrag can read progress from the blade's angle.
void turn_about(engine::GameObject& o, const engine::GameObject& centre, float degrees) {
    o.rect().rotate_around(centre.rect().world_position(), k_screen_axis, degrees);
}

void place_hint(engine::GameObject& hint, engine::Vec2 at, float angle) {
    hint.rect().set_anchored_position(at);
    hint.rect().set_local_rotation({0.0f, 0.0f, angle});
}

// The line image's fill amount is the progress itself; the hint values are applied when the arc
// fills, not when it starts.
struct Arc {
    std::string_view line;    // the chalk line image
    std::string_view centre;  // what the tool turns about
    // Over 101 events -1.7 sweeps 171.7 degrees and 1.5 sweeps 151.5, so changing k_fill_step
    // changes the sweep too.
    float chalk_degrees;      // per event; negative is clockwise
    engine::Vec2 hint_at;
    float hint_angle;
};

const Arc k_chalk_arcs[] = {
    {"LeftLineCut1", "LeftCentre", -1.7f, {230, 220}, 0},
    {"RightLineCut1", "RightCentre", 1.5f, {-138, 331}, 0},
    {"UppertLineCut1", "UpperCentre", 1.5f, {-227, -283}, 234},
};

}  // namespace

void TouchTools::ChalkDrag(engine::GameObject* chalk) {
    if (!chalk || chalk->compare_tag(k_locked)) return;
    const engine::Vec2 pointer = world().input().pointer_position();
    // Stays true on the event that fills the last arc, so that event does not also advance the
    // lower line.
    bool on_arc = false;
    if (chalk->name() == "Chalk") {
        for (const Arc& arc : k_chalk_arcs) {
            engine::Image& line = image_of(require(arc.line));
            if (line.fill_amount() >= 1.0f) continue;
            on_arc = true;
            line.set_fill_amount(line.fill_amount() + k_fill_step);
            turn_about(*chalk, require(arc.centre), arc.chalk_degrees);
            if (line.fill_amount() >= 1.0f) {
                start_routine("ChalkLineDone", chalk);
                place_hint(require("Arrow"), arc.hint_at, arc.hint_angle);
            }
            break;
        }
    }
    // The arcs advance whichever way the finger moves; this stretch needs the pointer to be right
    // of where the previous event left it.
    if (!on_arc && pointer.x > lastTouchPosition.x) {
        engine::Image& line = image_of(require("LowerLineCut1"));
        // Done at 0.9 here, not 1: from an empty line that is about 90 steps, carrying the chalk
        // some 540 units to the right.
        if (line.fill_amount() < 0.9f) {
            const engine::Vec3 at = chalk->rect().local_position();
            chalk->rect().set_local_position({at.x + 6.0f, at.y, 0.0f});
            line.set_fill_amount(line.fill_amount() + k_fill_step);
            if (line.fill_amount() >= 0.9f) {
                place_hint(require("Arrow"), {-239, 228}, 234);
                // Set before the routine starts, because ChalkLineDone chooses by it between
                // another chalk line and the pins.
                StaticVariables::ChalkDotsDone = true;
                start_routine("ChalkLineDone", chalk);
            }
        }
    }
    lastTouchPosition = pointer;
}

engine::Routine TouchTools::ChalkLineDone(engine::GameObject* tool_object) {
    engine::Ref<engine::GameObject> tool = tool_object;
    co_await engine::wait(0.0f);
    if (tool) {
        // From here ChalkDrag returns at once, so a finger still down cannot go on into the next
        // line.
        tool->set_tag(std::string(k_locked));
        image_of(*tool).set_enabled(false);
        // Undoes the tilt the arc gave the chalk. ScissorCutDone has no such reset, as the blade's
        // angle decides which cut runs.
        tool->rect().set_local_rotation({0, 0, 0});
    }
    co_await engine::wait(0.5f);
    engine::GameObject& pointer = require("PointArrow");
    if (StaticVariables::ChalkDotsDone) {
        require("PinBoxTable").set_tag("Untagged");
        if (auto* bob = pointer.get_component<engine::TweenPosition>()) {
            bob->from = {160, -485.9f, 0};
            bob->to = {160, -550, 0};
            bob->set_enabled(true);
        }
    } else {
        // Lines remain, so the chalk can be dragged again; after the last line its table is shown
        // below but not unlocked here.
        require("ChalkTable").set_tag("Untagged");
    }
    image_of(pointer).set_enabled(true);
    engine::GameObject& table = require("ChalkTable");
    table.rect().set_anchored_position({64.6f, -283.9f});
    image_of(table).set_enabled(true);
}

// At most one cut advances per event, chosen by the blade's z angle and the flags of the pieces
// already cut. The left cut lowers the angle to 130, the right raises it to 265, the upper to 354;
// the lower one goes by x position.
void TouchTools::ScissorDrag(engine::GameObject* blade) {
    if (!blade || blade->compare_tag(k_locked)) return;
    const engine::Vec2 pointer = world().input().pointer_position();
    engine::GameObject& other = require("ScissorPart1");
    const float z = z_angle(*blade);
    // Both scissor halves turn by the same step about the same centre to stay together. The end
    // test reads the angle after the turn, and `cut` is a reference, so setting it changes the
    // StaticVariables flag itself.
    auto cut_arc = [&](std::string_view centre, float degrees, auto done_when, const char* piece, bool& cut,
                       engine::Vec2 hint_at, float hint_angle) {
        engine::GameObject& about = require(centre);
        turn_about(*blade, about, degrees);
        turn_about(other, about, degrees);
        if (!done_when(z_angle(*blade))) return;
        start_routine("ScissorCutDone", blade);
        image_of(require(piece)).set_enabled(false);
        cut = true;
        place_hint(require("Arrow"), hint_at, hint_angle);
    };
    // From 200 degrees, say, 42 steps of 1.7 end at 128.6. The flag is needed as well as the
    // angle: the right cut takes z back above 130, which would otherwise start this cut again.
    if (z > 130.0f && !StaticVariables::LeftPieceCut) {
        cut_arc("LeftCentre", -1.7f, [](float a) { return a <= 130.0f; }, "LeftPiece", StaticVariables::LeftPieceCut,
                {230, 220}, 0);
    } else if (z < 265.0f && !StaticVariables::RightPieceCut) {
        cut_arc("RightCentre", 1.7f, [](float a) { return a >= 265.0f; }, "RightPiece", StaticVariables::RightPieceCut,
                {-138, 331}, 0);
    } else if (z < 354.0f && !StaticVariables::UpperPieceCut) {
        // A step from just under 354 ends below 355.7, so the angle passes the limit before it can
        // wrap round to 0.
        cut_arc("UpperCentre", 1.7f, [](float a) { return a >= 354.0f; }, "UpperPiece", StaticVariables::UpperPieceCut,
                {-227, -283}, 234);
    } else if (pointer.x > lastTouchPosition.x && blade->rect().local_position().x < 321.0f &&
               !StaticVariables::LowerPieceCut) {
        const engine::Vec3 at = blade->rect().local_position();
        blade->rect().set_local_position({at.x + 5.0f, at.y, 0.0f});
        // Placed from the blade's old x, not its own, which keeps it 2.8 ahead: from x 318 the
        // blade goes to 323, ending the cut, and this half to 325.8.
        other.rect().set_local_position({at.x + 5.0f + 2.8f, at.y, 0.0f});
        if (blade->rect().local_position().x >= 321.0f) {
            start_routine("ScissorCutDone", blade);
            image_of(require("LowerPiece")).set_enabled(false);
            // TouchTools::update watches this flag and opens the stage 2 coin panel on it.
            StaticVariables::LowerPieceCut = true;
            StaticVariables::ScissorCutDone = true;
            StaticVariables::isDoneLevel2 = true;
            world().prefs().set_int(PrefsKeys::isCompleteCuttingKey(StaticVariables::CharacterSelected), 1);
        }
    }
    lastTouchPosition = pointer;
}

engine::Routine TouchTools::ScissorCutDone(engine::GameObject* tool_object) {
    engine::Ref<engine::GameObject> tool = tool_object;
    // ScissorDrag sets the piece's flag after starting this routine, so LowerPieceCut must be read
    // after this wait, as it is below.
    co_await engine::wait(0.0f);
    if (tool) {
        tool->set_tag(std::string(k_locked));
        image_of(*tool).set_enabled(false);
    }
    image_of(require("ScissorPart1")).set_enabled(false);
    engine::GameObject& table = require("ScissorTable");
    table.set_tag("Untagged");
    image_of(table).set_enabled(true);
    // The pointer arrow comes back only while a cut is left to make.
    if (!StaticVariables::LowerPieceCut) image_of(require("PointArrow")).set_enabled(true);
}

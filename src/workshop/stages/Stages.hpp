#pragma once
// The four workshop stages as data. Each stage file (Preparation.cpp, Cutting.cpp, Sewing.cpp,
// Dressup.cpp) holds everything about its stage: the rows of its tool tables, its drop rules with
// their parameters, the routines those start, the stage's own tool handlers, and the positions
// they share, each written once. TouchTools reads the tool tables and collisionDetect the drop
// rules through the two joined lists at the end; neither knows a stage.
//
// To add a drop rule, add its row to its stage's list (with a function of its own if it is a new
// kind of rule); nothing outside the stage file changes.
//
//   ToolTable           one draggable table: what follows the finger, the arrows, the home
//   DropRule, Rule<S>   one drop rule: moved object, drop target, what it does, with what values
//   per stage           <stage>Tools(), <stage>Rules()
//   all stages          findToolTable(), dropRules()

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/objects/math.hpp"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine
struct DropTarget;

// --- tool tables ---------------------------------------------------------------------------------

// A table whose name is in no stage's list is not a tool table: the drag handlers ignore it.
struct ToolTable {
    // What the hint arrow ("Arrow") and the pointer arrow ("PointArrow") do when a drag begins.
    enum class BeginArrows {
        Unchanged,
        StartHintTween,    // hint tween started as it is, hint shown, pointer hidden
        HintTween,         // hint shown, hint tween set to hint_from -> hint_to over 0.55 s and started, pointer hidden
        HintTweenUpright,  // as HintTween, and the hint arrow's rotation reset to zero
        HidePointer,       // pointer hidden
        ShowHint,          // hint shown, pointer hidden
        PlaceHint,         // hint anchored at hint_from and shown
    };
    // ... and when the finger lifts.
    enum class EndArrows { Unchanged, HintOffPointerOn, PointerOn, HintOff };

    std::string_view name;
    std::string_view tool{};       // the separate object that follows the finger; empty: the table itself
    bool hides_own_image = false;  // at begin (shown again at end)
    BeginArrows begin = BeginArrows::Unchanged;
    engine::Vec2 hint_from{};
    engine::Vec2 hint_to{};
    std::optional<engine::Vec2> home{};  // none: the table never moves
    EndArrows end = EndArrows::Unchanged;
    bool hides_tool_at_end = false;
    bool* sets_at_end = nullptr;  // a game-state flag set on every unlocked release
};

// --- drop rules ----------------------------------------------------------------------------------

// One drop rule. On a contact, the rules are tried by number and the first whose names match
// applies; no later one is tried. The numbers are the ones the stage files' comments use.
struct DropRule {
    int number;
    std::string_view moved;  // empty: any moved object (the rule then branches on it)
    std::string_view target;
    std::function<void(const DropTarget& target, engine::GameObject& moved)> apply;
};

// A drop rule of a kind that takes values, written with them in its row:
//   Rule<PinSpot>{.number = 16, .moved = "Pin", .target = "Pin1Collide1", .apply = pin_rule,
//                 .spot = {.pin = "Pin1", ...}}
// A kind without values is a plain DropRule{.number, .moved, .target, .apply}.
template <class Spot>
struct Rule {
    int number;
    std::string_view moved;
    std::string_view target;
    void (*apply)(const DropTarget& target, engine::GameObject& moved, const Spot& spot);
    Spot spot;

    operator DropRule() const {
        return {number, moved, target,
                [fn = apply, values = spot](const DropTarget& t, engine::GameObject& m) { fn(t, m, values); }};
    }
};

// --- the stages ----------------------------------------------------------------------------------

// Preparation (Preparation.cpp): measuring, the cloth, the tools to the hands, the apron.
std::span<const ToolTable> preparationTools();
std::span<const DropRule> preparationRules();

// Cutting (Cutting.cpp): spray, iron, chalk, pins, scissors; and the tracing and cutting that
// TouchTools.ChalkDrag and TouchTools.ScissorDrag forward to, one drag event each. `last_touch`
// is TouchTools' pointer position of the previous event, shared by chalk and scissors.
std::span<const ToolTable> cuttingTools();
std::span<const DropRule> cuttingRules();
void chalkDrag(engine::Behaviour& tools, engine::Vec2& last_touch, engine::GameObject& chalk);
void scissorDrag(engine::Behaviour& tools, engine::Vec2& last_touch, engine::GameObject& blade);

// Sewing (Sewing.cpp) and Dress-up (Dressup.cpp): the tool tables; their rules come with the stages.
std::span<const ToolTable> sewingTools();
std::span<const DropRule> sewingRules();
std::span<const ToolTable> dressupTools();
std::span<const DropRule> dressupRules();

// --- all stages ----------------------------------------------------------------------------------

const ToolTable* findToolTable(std::string_view name);
// Every stage's rules in one list, by number: the order a contact tries them in.
std::span<const DropRule> dropRules();

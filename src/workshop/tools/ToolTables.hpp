#pragma once
// The tool tables of the four stages: what follows the finger, how the arrows change, and where a
// table goes home. A table whose name is not here is not a tool table.

#include <optional>
#include <span>
#include <string_view>

#include "platform/scene/math.hpp"

struct ToolTable {
    // What the hint arrow ("Arrow") and the pointer arrow ("PointArrow") do when a drag begins.
    enum class BeginArrows {
        Unchanged,
        StartHintTween,       // hint tween started as it is, hint shown, pointer hidden
        HintTween,            // hint shown, hint tween set to hint_from -> hint_to over 0.55 s and started, pointer hidden
        HintTweenUpright,     // as HintTween, and the hint arrow's rotation reset to zero
        HidePointer,          // pointer hidden
        ShowHint,             // hint shown, pointer hidden
        PlaceHint,            // hint anchored at hint_from and shown
    };
    // ... and when the finger lifts.
    enum class EndArrows { Unchanged, HintOffPointerOn, PointerOn, HintOff };

    std::string_view name;
    int stage;                      // 1 Preparation, 2 Cutting, 3 Sewing, 4 Dress-up
    std::string_view tool;          // the separate object that follows the finger; empty: the table itself
    bool hides_own_image;           // at begin (shown again at end)
    BeginArrows begin;
    engine::Vec2 hint_from{};
    engine::Vec2 hint_to{};
    std::optional<engine::Vec2> home;  // none: the table never moves
    EndArrows end;
    bool hides_tool_at_end;
    bool sets_apron_done = false;
};

std::span<const ToolTable> toolTables();
const ToolTable* findToolTable(std::string_view name);

// The Dress-up stage (stage 4, "DressupScene"): one of four item bars open at a time, and five item
// tables on each that are dragged onto the girl. For now its tool tables; the drop rules join this
// file in the same shape as the other stages.
//
//   places          the shelf slots of the items, the zone of each kind (where the hint arrow goes)
//   tool tables     BagsTable1-5, ClipsTable1-5, SandlesTable1-5, ButtonsTable1-5 (moved themselves)
//   the rule list   none yet

#include "workshop/stages/Stages.hpp"

namespace {

using engine::Vec2;
using B = ToolTable::BeginArrows;
using E = ToolTable::EndArrows;

// --- places --------------------------------------------------------------------------------------

// The five slots of each bar, table 1 first. Sandals and buttons share theirs, and -31.99999 and
// 71.00002 are the exact values: not -32 and 71.
constexpr Vec2 k_bag_slots[] = {{-214, -435.2f}, {-120, -435.2f}, {-21, -435.2f}, {82, -435.2f}, {184, -435.2f}};
constexpr Vec2 k_clip_slots[] = {{-214, -400}, {-120, -400}, {-21, -400}, {82, -400}, {184, -400}};
constexpr Vec2 k_sandal_and_button_slots[] = {{-225, -400}, {-131, -400}, {-31.99999f, -400}, {71.00002f, -400},
                                              {163, -400}};

// The hint arrow shows the zone of the kind being dragged.
constexpr Vec2 k_hint_at_bags{-170, -4};
constexpr Vec2 k_hint_at_clips{-95, 438};
constexpr Vec2 k_hint_at_sandals{-80, -290};
constexpr Vec2 k_hint_at_buttons{-68, 258};

// --- tool tables ---------------------------------------------------------------------------------

constexpr ToolTable item(std::string_view name, Vec2 hint_at, Vec2 slot) {
    return {.name = name, .begin = B::PlaceHint, .hint_from = hint_at, .home = slot, .end = E::HintOff};
}

const ToolTable k_tools[] = {
    item("BagsTable1", k_hint_at_bags, k_bag_slots[0]),
    item("BagsTable2", k_hint_at_bags, k_bag_slots[1]),
    item("BagsTable3", k_hint_at_bags, k_bag_slots[2]),
    item("BagsTable4", k_hint_at_bags, k_bag_slots[3]),
    item("BagsTable5", k_hint_at_bags, k_bag_slots[4]),
    item("ClipsTable1", k_hint_at_clips, k_clip_slots[0]),
    item("ClipsTable2", k_hint_at_clips, k_clip_slots[1]),
    item("ClipsTable3", k_hint_at_clips, k_clip_slots[2]),
    item("ClipsTable4", k_hint_at_clips, k_clip_slots[3]),
    item("ClipsTable5", k_hint_at_clips, k_clip_slots[4]),
    item("SandlesTable1", k_hint_at_sandals, k_sandal_and_button_slots[0]),
    item("SandlesTable2", k_hint_at_sandals, k_sandal_and_button_slots[1]),
    item("SandlesTable3", k_hint_at_sandals, k_sandal_and_button_slots[2]),
    item("SandlesTable4", k_hint_at_sandals, k_sandal_and_button_slots[3]),
    item("SandlesTable5", k_hint_at_sandals, k_sandal_and_button_slots[4]),
    item("ButtonsTable1", k_hint_at_buttons, k_sandal_and_button_slots[0]),
    item("ButtonsTable2", k_hint_at_buttons, k_sandal_and_button_slots[1]),
    item("ButtonsTable3", k_hint_at_buttons, k_sandal_and_button_slots[2]),
    item("ButtonsTable4", k_hint_at_buttons, k_sandal_and_button_slots[3]),
    item("ButtonsTable5", k_hint_at_buttons, k_sandal_and_button_slots[4]),
};

}  // namespace

std::span<const DropRule> dressupRules() { return {}; }

std::span<const ToolTable> dressupTools() { return k_tools; }

// The Dress-up stage (stage 4, "DressupScene"): one of four item bars open at a time (the
// thumbnails switch them, TouchTools.ClickFunction), and five item tables on each that are dragged
// onto the girl. A drop puts the item on her in place of the one of its kind she wore and sends the
// table back to its slot; the table can be taken again 0.4 s later. No order, no count: the last
// drop of a kind wins, and the Done button ends the stage.
//
//   places          the shelf slots of the items, the zone of each kind (where the hint arrow goes),
//                   where a bag hangs, the pictures of each kind
//   tool tables     BagsTable1-5, ClipsTable1-5, SandlesTable1-5, ButtonsTable1-5 (moved themselves)
//   drop rules      an item on the girl 35-54 and its routine ItemsUntagged
//   the rule list   every rule with its values, in evaluation order

#include <optional>
#include <vector>

#include "core/StaticVariables.hpp"
#include "platform/scene/world.hpp"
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

// The five slots of each bar, table 1 first. Sandals and buttons share theirs, and -31.99999 and
// 71.00002 are the exact values: not -32 and 71. A table goes back to its slot after a drop too.
constexpr Vec2 k_bag_slots[] = {{-214, -435.2f}, {-120, -435.2f}, {-21, -435.2f}, {82, -435.2f}, {184, -435.2f}};
constexpr Vec2 k_clip_slots[] = {{-214, -400}, {-120, -400}, {-21, -400}, {82, -400}, {184, -400}};
constexpr Vec2 k_sandal_and_button_slots[] = {
    {-225, -400}, {-131, -400}, {-31.99999f, -400}, {71.00002f, -400}, {163, -400}};

// The hint arrow shows the zone of the kind being dragged.
constexpr Vec2 k_hint_at_bags{-170, -4};
constexpr Vec2 k_hint_at_clips{-95, 438};
constexpr Vec2 k_hint_at_sandals{-80, -290};
constexpr Vec2 k_hint_at_buttons{-68, 258};

// Where the bag hangs from her hand: the fifth bag is drawn with a shorter strap.
constexpr Vec2 k_bag_in_hand{-78, -87};
constexpr Vec2 k_fifth_bag_in_hand{-75, -70};

// The picture of each item on the girl; the number is the table's.
constexpr std::string_view k_sandals[] = {"Stage-4/Sandles/1", "Stage-4/Sandles/2", "Stage-4/Sandles/3",
                                          "Stage-4/Sandles/4", "Stage-4/Sandles/5"};
constexpr std::string_view k_buttons[] = {"Stage-4/BUttons/1", "Stage-4/BUttons/2", "Stage-4/BUttons/3",
                                          "Stage-4/BUttons/4", "Stage-4/BUttons/5"};
constexpr std::string_view k_clips[] = {"Stage-4/Clips/1", "Stage-4/Clips/2", "Stage-4/Clips/3", "Stage-4/Clips/4",
                                        "Stage-4/Clips/5"};
constexpr std::string_view k_bags[] = {"Stage-4/Bags/1", "Stage-4/Bags/2", "Stage-4/Bags/3", "Stage-4/Bags/4",
                                       "Stage-4/Bags/5"};

// --- tool tables ---------------------------------------------------------------------------------

constexpr ToolTable item(std::string_view name, Vec2 hint_at, Vec2 slot) {
    return {.name = name, .begin = B::PlaceHint, .hint_from = hint_at, .home = slot, .end = E::HintOff};
}

// One row per tool or rule: kept as a table by hand.
// clang-format off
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
// clang-format on

// --- an item on the girl (rules 35-54) -----------------------------------------------------------

// The table is locked for a moment only, so that the same gesture cannot drop it twice.
engine::Routine items_untagged(engine::Behaviour&, engine::Ref<GameObject> table) {
    co_await engine::wait(0.4f);
    if (table) unlock(*table);
}

struct Item {
    bool* flag;                      // the kind is chosen (the coin panel counts the four kinds)
    std::string_view worn;           // the object on the girl that shows an item of this kind
    std::string_view sprite;         // its picture for this table
    Vec2 home;                       // the table's slot, where it goes back at once
    std::optional<Vec2> hangs_at{};  // bags only: where the worn bag is put
};

Item sandal(int k) {
    return {.flag = &StaticVariables::SandlesPick,
            .worn = "Sandle",
            .sprite = k_sandals[k - 1],
            .home = k_sandal_and_button_slots[k - 1]};
}
Item button(int k) {
    return {.flag = &StaticVariables::ButtonsPick,
            .worn = "Button",
            .sprite = k_buttons[k - 1],
            .home = k_sandal_and_button_slots[k - 1]};
}
Item clip(int k) {
    return {
        .flag = &StaticVariables::ClipsPick, .worn = "Clips", .sprite = k_clips[k - 1], .home = k_clip_slots[k - 1]};
}
Item bag(int k) {
    return {.flag = &StaticVariables::HandBagPick,
            .worn = "Bags",
            .sprite = k_bags[k - 1],
            .home = k_bag_slots[k - 1],
            .hangs_at = k == 5 ? k_fifth_bag_in_hand : k_bag_in_hand};
}

// Every drop wears the item: the zone is never retired, so the last drop of a kind wins.
void wear(const DropTarget& zone, GameObject& table, const Item& item) {
    lock(table);
    *item.flag = true;
    GameObject& worn = zone.object(item.worn);
    if (item.hangs_at) park(worn, *item.hangs_at);
    set_sprite(worn, item.sprite);
    show(worn);
    park(table, item.home);
    hide(zone.object("Arrow"));
    zone.start("ItemsUntagged", items_untagged(zone.controller, &table));
}

}  // namespace

// --- the rule list -------------------------------------------------------------------------------

std::span<const DropRule> dressupRules() {
    // One row per tool or rule: kept as a table by hand.
    // clang-format off
    static const std::vector<DropRule> k_rules = {
        // Sandals on her feet.
        Rule<Item>{.number = 35, .moved = "SandlesTable1", .target = "SandleColl", .apply = wear, .spot = sandal(1)},
        Rule<Item>{.number = 36, .moved = "SandlesTable2", .target = "SandleColl", .apply = wear, .spot = sandal(2)},
        Rule<Item>{.number = 37, .moved = "SandlesTable3", .target = "SandleColl", .apply = wear, .spot = sandal(3)},
        Rule<Item>{.number = 38, .moved = "SandlesTable4", .target = "SandleColl", .apply = wear, .spot = sandal(4)},
        Rule<Item>{.number = 39, .moved = "SandlesTable5", .target = "SandleColl", .apply = wear, .spot = sandal(5)},
        // Buttons down the front of her dress.
        Rule<Item>{.number = 40, .moved = "ButtonsTable1", .target = "ButtonsColl", .apply = wear, .spot = button(1)},
        Rule<Item>{.number = 41, .moved = "ButtonsTable2", .target = "ButtonsColl", .apply = wear, .spot = button(2)},
        Rule<Item>{.number = 42, .moved = "ButtonsTable3", .target = "ButtonsColl", .apply = wear, .spot = button(3)},
        Rule<Item>{.number = 43, .moved = "ButtonsTable4", .target = "ButtonsColl", .apply = wear, .spot = button(4)},
        Rule<Item>{.number = 44, .moved = "ButtonsTable5", .target = "ButtonsColl", .apply = wear, .spot = button(5)},
        // A clip in her hair.
        Rule<Item>{.number = 45, .moved = "ClipsTable1", .target = "ClipsColl", .apply = wear, .spot = clip(1)},
        Rule<Item>{.number = 46, .moved = "ClipsTable2", .target = "ClipsColl", .apply = wear, .spot = clip(2)},
        Rule<Item>{.number = 47, .moved = "ClipsTable3", .target = "ClipsColl", .apply = wear, .spot = clip(3)},
        Rule<Item>{.number = 48, .moved = "ClipsTable4", .target = "ClipsColl", .apply = wear, .spot = clip(4)},
        Rule<Item>{.number = 49, .moved = "ClipsTable5", .target = "ClipsColl", .apply = wear, .spot = clip(5)},
        // A bag in her hand; the girl's picture then changes to the one holding it (CharacterSetAndBlink).
        Rule<Item>{.number = 50, .moved = "BagsTable1", .target = "HandColl", .apply = wear, .spot = bag(1)},
        Rule<Item>{.number = 51, .moved = "BagsTable2", .target = "HandColl", .apply = wear, .spot = bag(2)},
        Rule<Item>{.number = 52, .moved = "BagsTable3", .target = "HandColl", .apply = wear, .spot = bag(3)},
        Rule<Item>{.number = 53, .moved = "BagsTable4", .target = "HandColl", .apply = wear, .spot = bag(4)},
        Rule<Item>{.number = 54, .moved = "BagsTable5", .target = "HandColl", .apply = wear, .spot = bag(5)},
    };
    // clang-format on
    return k_rules;
}

std::span<const ToolTable> dressupTools() { return k_tools; }

// The Preparation stage (stage 1, "PreparationScene"), all of it: measure the girl with the inch
// tape at four body zones, choose the cloth she likes in the basket, put the scissors and then the
// chalk into her hands, and put the apron on her. N is StaticVariables::CharacterSelected (1 to 3).
//
//   places          the cloth rolls and their homes, the cloth each girl likes
//   tool tables     InchTapeTable, ClothTable1-4, ScissorTablePrep, ChalkTablePrep, apronTable
//   drop rules      measuring 1-4, the basket 5, tools to the hands 25-26, the apron 27; each kind
//                   with its routine
//   the rule list   every rule with its values, in evaluation order

#include <array>
#include <string>
#include <vector>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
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

// The four cloth rolls, which are moved themselves; a disliked one goes straight back home.
constexpr std::array<std::string_view, 4> k_cloth_tables{"ClothTable1", "ClothTable2", "ClothTable3", "ClothTable4"};
constexpr std::array<Vec2, 4> k_cloth_homes{Vec2{-179.4f, -391.19f}, Vec2{-56.7f, -391.19f}, Vec2{64.2f, -391.19f},
                                            Vec2{185.3f, -391.19f}};
// The cloth each girl likes: girl 1 the third roll, girl 2 the second, girl 3 the fourth.
constexpr std::array<int, 3> k_liked_cloth{2, 1, 3};

bool known_girl(int n) { return n >= 1 && n <= 3; }
std::string girl_object(int n) { return "Character" + std::to_string(n); }

int cloth_index(std::string_view name) {
    for (std::size_t i = 0; i < k_cloth_tables.size(); ++i)
        if (k_cloth_tables[i] == name) return static_cast<int>(i);
    return -1;
}

// --- tool tables ---------------------------------------------------------------------------------

// One row per tool or rule: kept as a table by hand.
// clang-format off
const ToolTable k_tools[] = {
    {.name = "InchTapeTable", .tool = "InchTapeMove", .hides_own_image = true, .begin = B::StartHintTween,
     .home = Vec2{0, -350}, .end = E::HintOffPointerOn, .hides_tool_at_end = true},
    {.name = k_cloth_tables[0], .home = k_cloth_homes[0]},
    {.name = k_cloth_tables[1], .home = k_cloth_homes[1]},
    {.name = k_cloth_tables[2], .home = k_cloth_homes[2]},
    {.name = k_cloth_tables[3], .home = k_cloth_homes[3]},
    {.name = "ScissorTablePrep", .tool = "Scissor", .hides_own_image = true, .begin = B::HintTween,
     .hint_from = {246, -146}, .hint_to = {149, -265}, .home = Vec2{-150, -348}, .end = E::HintOffPointerOn,
     .hides_tool_at_end = true},
    {.name = "ChalkTablePrep", .tool = "Chalk", .hides_own_image = true, .begin = B::HintTween,
     .hint_from = {-13.85f, -146}, .hint_to = {-62.8f, -265}, .home = Vec2{0, -348}, .end = E::HintOffPointerOn,
     .hides_tool_at_end = true},
    {.name = "apronTable", .begin = B::HintTweenUpright, .hint_from = {-229, 27}, .hint_to = {-56, -87},
     .home = Vec2{182, -370}, .end = E::HintOffPointerOn, .sets_at_end = &StaticVariables::isApronDoneBool},
};
// clang-format on

// --- measuring (rules 1-4) -----------------------------------------------------------------------

// Once the strip has shown the length: the tape goes back to its table for the next zone, or after
// the arm the cloth rolls slide in.
engine::Routine inch_tape(engine::Behaviour& on, engine::Ref<GameObject> tape) {
    co_await engine::wait(1.5f);
    if (!tape) co_return;
    GameObject& strip = child(*tape, 0);
    hide(strip);
    // Each measurement gives the strip a new scale tween; it goes with the measurement.
    if (auto* grow = strip.get_component<engine::TweenScale>()) on.world().destroy(grow);
    hide(*tape);
    strip.rect().set_local_scale({1.0f, 0.0f, 1.0f});
    if (!StaticVariables::SizeMeasure) {
        GameObject& table = on.require("InchTapeTable");
        show(table);
        unlock(table);
        show(on.require("PointArrow"));
        co_return;
    }
    for (std::size_t i = k_cloth_tables.size(); i-- > 0;) {
        position_tween(on.require(k_cloth_tables[i])).set_enabled(true);
        co_await engine::wait(i > 0 ? 0.05f : 1.0f);
    }
    if (auto* layer_tween = on.require("ClothLayer").get_component<engine::TweenPosition>())
        on.world().destroy(layer_tween);
    show(on.require("Arrow"));
}

// The strip (the tape's first child) grows from nothing to the measured length with the tween defaults.
void grow_strip(GameObject& tape, float length) {
    GameObject& strip = child(tape, 0);
    show(strip);
    auto& tween = strip.add_component<engine::TweenScale>();
    tween.from = {1.0f, 0.0f, 1.0f};
    tween.to = {1.0f, length, 1.0f};
    tween.set_enabled(true);
}

struct Measurement {
    std::string_view next;                        // the zone armed next
    Vec2 tape_at;                                 // where the tape is left
    float strip;                                  // the length it shows
    std::optional<float> strip_for_third_girl{};  // ... for girl 3, when hers differs
    Vec2 hint_from;                               // the hint arrow's tween towards the next zone
    Vec2 hint_to;
    std::optional<float> hint_angle{};  // and its turn, when it changes
};

void measure_rule(const DropTarget& zone, GameObject& tape, const Measurement& m) {
    lock(zone.object("InchTapeTable"));
    zone.retire();
    zone.arm(m.next);
    park(tape, m.tape_at);
    grow_strip(tape, StaticVariables::CharacterSelected == 3 ? m.strip_for_third_girl.value_or(m.strip) : m.strip);
    GameObject& hint = zone.object("Arrow");
    set_tween(hint, m.hint_from, m.hint_to);
    position_tween(hint).set_enabled(false);
    hide(hint);
    if (m.hint_angle) hint.rect().set_local_rotation({0, 0, *m.hint_angle});
    zone.start("InchTape", inch_tape(zone.controller, &tape));
}

// The arm, the last zone: the size is known.
void arm_measure_rule(const DropTarget& zone, GameObject& tape) {
    lock(zone.object("InchTapeTable"));
    zone.retire();
    tape.rect().set_local_rotation({0, 0, 0});
    StaticVariables::SizeMeasure = true;
    park(tape, {-122, 97.7f});
    grow_strip(tape, 0.72f);
    GameObject& hint = zone.object("Arrow");
    position_tween(hint).set_enabled(false);
    hint.rect().set_local_rotation({0, 0, 249});
    park(hint, {280, -44});
    hide(hint);
    zone.start("InchTape", inch_tape(zone.controller, &tape));
}

// --- the basket (rule 5) -------------------------------------------------------------------------

// A second after any drop the cloth can be tried again and the popups go.
engine::Routine cloth_untagged(engine::Behaviour& on, engine::Ref<GameObject> cloth) {
    co_await engine::wait(1.0f);
    if (cloth) unlock(*cloth);
    hide(on.require("DontLikePopup"));
    hide(on.require("LikePopup"));
    const int n = StaticVariables::CharacterSelected;
    if (known_girl(n)) hide(child(on.require(girl_object(n)), 2));
}

// The liked cloth is in the basket: the rolls slide out and the three tools slide in.
engine::Routine move_out_cloths(engine::Behaviour& on) {
    co_await engine::wait(0.3f);
    for (std::size_t i = 0; i < k_cloth_tables.size(); ++i) {
        position_tween(on.require(k_cloth_tables[i])).play_reverse();
        co_await engine::wait(i + 1 < k_cloth_tables.size() ? 0.05f : 0.1f);
    }
    for (std::string_view tool : {"ScissorTablePrep", "ChalkTablePrep", "apronTable"}) {
        position_tween(on.require(tool)).set_enabled(true);
        if (tool != "apronTable") co_await engine::wait(0.05f);
    }
}

// Any moved object: only the cloth rolls do something, the liked one or another.
void basket_rule(const DropTarget& basket, GameObject& moved) {
    const int n = StaticVariables::CharacterSelected;
    const int cloth = cloth_index(moved.name());
    if (!known_girl(n) || cloth < 0) return;
    if (cloth == k_liked_cloth[static_cast<std::size_t>(n - 1)]) {
        GameObject& hint = basket.object("Arrow");
        park(hint, {174, -224});
        hide(hint);
        GameObject& pointer = basket.object("PointArrow");
        const float x = n == 2 ? -150.0f : -180.0f;
        set_tween(pointer, {x, -250}, {x, -290});
        position_tween(pointer).set_enabled(true);
        show(pointer);
        show(basket.object("LikePopup"));
        StaticVariables::ClothSelected = true;
        lock(moved);
        hide(moved);
        set_sprite(child(basket.self(), 0), "Stage-1/basket-kapra-" + std::to_string(n));
        basket.fade_in_first_child(basket.self(), 0.5f);
        basket.start("MoveOutCloths", move_out_cloths(basket.controller));
        basket.start("ClothUntagged", cloth_untagged(basket.controller, &moved));
        return;
    }
    show(child(basket.object(girl_object(n)), 2));
    lock(moved);
    show(basket.object("DontLikePopup"));
    park(moved, k_cloth_homes[static_cast<std::size_t>(cloth)]);
    basket.start("ClothUntagged", cloth_untagged(basket.controller, &moved));
}

// --- tools to the hands (rules 25, 26) -----------------------------------------------------------

struct Hand {
    std::string_view table;             // the tool's table, locked for good
    bool* flag = nullptr;               // set once the tool is in the hand; none: no flag
    Vec2 tool_at;                       // where the tool is left in her hand
    Vec2 hint_at;                       // the hint arrow, hidden there
    float pointer_x;                    // the pointer arrow bobs over the next table
    bool tools_layer_to_front = false;  // the shelf over the girl before the pointer comes to the front
    std::string_view unlocks;           // the next table
};

void tool_to_hand_rule(const DropTarget& hand, GameObject& tool, const Hand& h) {
    lock(hand.object(h.table));
    if (h.flag) *h.flag = true;
    hand.retire();
    park(tool, h.tool_at);
    hide(tool);
    show(child(tool, 0));
    GameObject& hint = hand.object("Arrow");
    park(hint, h.hint_at);
    hide(hint);
    GameObject& pointer = hand.object("PointArrow");
    set_tween(pointer, {h.pointer_x, -181.6f}, {h.pointer_x, -257.3f});
    position_tween(pointer).set_enabled(true);
    show(pointer);
    if (h.tools_layer_to_front) hand.object("ToolsLayer").set_as_last_sibling();
    pointer.set_as_last_sibling();
    unlock(hand.object(h.unlocks));
}

// --- the apron (rule 27) -------------------------------------------------------------------------

engine::Routine level1_complete(engine::Behaviour&) {
    co_await engine::wait(1.5f);
    StaticVariables::Level1Complete = true;
    StaticVariables::ApronMove = true;
}

void apron_rule(const DropTarget& zone, GameObject& table) {
    lock(table);
    zone.retire();
    GameObject& apron = zone.object("Apron");
    if (StaticVariables::CharacterSelected == 1) {
        park(apron, {-15, -162});
        apron.rect().set_local_scale({0.79f, 0.79f, 0.0f});
    } else {
        park(apron, {-2.5f, -157.6f});
        apron.rect().set_local_scale({0.85f, 0.85f, 0.0f});
    }
    engine::Image& picture = image(apron);
    zone.world().tweens().cross_fade_alpha(picture, 0.0f, 0.0f, true);
    picture.set_enabled(true);
    zone.world().tweens().cross_fade_alpha(picture, 2.0f, 1.0f, true);
    hide(table);
    hide(zone.object("Arrow"));
    GameObject& pointer = zone.object("PointArrow");
    position_tween(pointer).set_enabled(false);
    hide(pointer);
    zone.start("Level1Complete", level1_complete(zone.controller));
}

}  // namespace

// --- the rule list -------------------------------------------------------------------------------

std::span<const DropRule> preparationRules() {
    using SV = StaticVariables;
    // One row per tool or rule: kept as a table by hand.
    // clang-format off
    static const std::vector<DropRule> k_rules = {
        // The four zones in order: shoulder, chest, waist, arm.
        Rule<Measurement>{.number = 1, .moved = "InchTapeMove", .target = "ShouderCollider", .apply = measure_rule,
                          .spot = {.next = "ChestCollider", .tape_at = {-172, 82}, .strip = 0.6f,
                                   .hint_from = {-215, 99}, .hint_to = {-188, 99}}},
        Rule<Measurement>{.number = 2, .moved = "InchTapeMove", .target = "ChestCollider", .apply = measure_rule,
                          .spot = {.next = "WaistCollider", .tape_at = {-138, 1.4f}, .strip = 0.42f,
                                   .hint_from = {-169, -144}, .hint_to = {-144, -144}}},
        Rule<Measurement>{.number = 3, .moved = "InchTapeMove", .target = "WaistCollider", .apply = measure_rule,
                          .spot = {.next = "ArmCollider", .tape_at = {-124.6f, -107.3f}, .strip = 0.35f,
                                   .strip_for_third_girl = 0.39f, .hint_from = {-140, 207}, .hint_to = {-140, 176},
                                   .hint_angle = 297.0f}},
        DropRule{.number = 4, .moved = "InchTapeMove", .target = "ArmCollider", .apply = arm_measure_rule},
        // Never retired: every roll can be tried, a disliked one again once it is given back.
        DropRule{.number = 5, .moved = "", .target = "Basket", .apply = basket_rule},
        // The scissors, then the chalk, to her hands; then the apron.
        Rule<Hand>{.number = 25, .moved = "Scissor", .target = "HandCollider", .apply = tool_to_hand_rule,
                   .spot = {.table = "ScissorTablePrep", .flag = &SV::ScissorMoveToHand, .tool_at = {135.7f, -308},
                            .hint_at = {-72, -238}, .pointer_x = 0.0f, .unlocks = "ChalkTablePrep"}},
        Rule<Hand>{.number = 26, .moved = "Chalk", .target = "HandCollider2", .apply = tool_to_hand_rule,
                   .spot = {.table = "ChalkTablePrep", .tool_at = {-149.7f, -309.3f},
                            .hint_at = {110, -64}, .pointer_x = 182.0f, .tools_layer_to_front = true,
                            .unlocks = "apronTable"}},
        DropRule{.number = 27, .moved = "apronTable", .target = "ApronCollider", .apply = apron_rule},
    };
    // clang-format on
    return k_rules;
}

std::span<const ToolTable> preparationTools() { return k_tools; }

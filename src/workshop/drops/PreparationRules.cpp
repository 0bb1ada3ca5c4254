// The Preparation stage: measuring with the inch tape (rules 1-4), choosing the cloth in the basket
// (rule 5), scissors and chalk to the girl's hands (rules 25, 26), the apron (rule 27), and the
// routines they start. N is StaticVariables::CharacterSelected.

#include <array>
#include <optional>
#include <string>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/drops/DropRules.hpp"
#include "workshop/drops/collisionDetect.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// One row per zone that measureRule handles: where the tape lies, how far its strip grows and how
// the hint arrow is set for the target that follows.
struct Measurement {
    std::string_view next_target;
    Vec2 tape_at;
    float strip;
    float strip_for_third_girl;
    Vec2 hint_from;
    Vec2 hint_to;
    // Empty leaves the hint's rotation as it is; only the last row turns it, to 297 degrees.
    std::optional<float> hint_angle;
};

// Indexed by the zone number. next_target is the collider armed for the following measurement, so
// row 0 holds the tape's place for the measurement before ChestCollider.
const Measurement k_measurements[] = {
    {"ChestCollider", {-172, 82}, 0.6f, 0.6f, {-215, 99}, {-188, 99}, std::nullopt},
    {"WaistCollider", {-138, 1.4f}, 0.42f, 0.42f, {-169, -144}, {-144, -144}, std::nullopt},
    {"ArmCollider", {-124.6f, -107.3f}, 0.35f, 0.39f, {-140, 207}, {-140, 176}, 297.0f},
};

// A cloth's position in this array is its index throughout: k_cloth_homes follows the same order
// and k_liked_table holds indices into it, so reordering one means changing the others.
constexpr std::array<std::string_view, 4> k_cloth_tables{"ClothTable1", "ClothTable2", "ClothTable3", "ClothTable4"};
constexpr std::array<Vec2, 4> k_cloth_homes{Vec2{-179.4f, -391.19f}, Vec2{-56.7f, -391.19f}, Vec2{64.2f, -391.19f},
                                            Vec2{185.3f, -391.19f}};
// The cloth each girl likes: girl 1 the third table, girl 2 the second, girl 3 the fourth.
constexpr std::array<int, 3> k_liked_table{2, 1, 3};

// Checked before n picks an entry of k_liked_table or a Character object, since n - 1 must lie in
// 0..2.
bool known_girl(int n) { return n >= 1 && n <= 3; }
std::string girl_object(int n) { return "Character" + std::to_string(n); }

// The strip grows from nothing to the measured length with the tween defaults.
void grow_strip(engine::GameObject& tape, float length) {
    engine::GameObject& strip = collisionDetect::child(tape, 0);
    collisionDetect::show(strip, true);
    // Each call adds a new TweenScale. InchTape destroys it after its wait, so the next
    // measurement starts with a fresh one.
    auto& tween = strip.add_component<engine::TweenScale>();
    tween.from = {1.0f, 0.0f, 1.0f};
    tween.to = {1.0f, length, 1.0f};
    tween.set_enabled(true);
}

// Returns -1 when the name is none of the four cloths; basketRule then ignores the drop.
int cloth_index(std::string_view name) {
    for (std::size_t i = 0; i < k_cloth_tables.size(); ++i)
        if (k_cloth_tables[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Handles the measurements that have another one after them: it arms the next collider, lays the
// tape here and grows the strip, and InchTape later clears the tape away. zone must be 0..2, as it
// is used as an index unchecked.
void measureRule(collisionDetect& target, engine::GameObject& tape, int zone) {
    const Measurement& m = k_measurements[zone];
    target.lock("InchTapeTable");
    target.retire();
    target.arm(m.next_target);
    collisionDetect::park(tape, m.tape_at);
    // Only the ArmCollider row differs by girl: 0.39 for girl 3 against 0.35 for the others.
    grow_strip(tape, StaticVariables::CharacterSelected == 3 ? m.strip_for_third_girl : m.strip);
    engine::GameObject& hint = target.object("Arrow");
    collisionDetect::set_tween(hint, m.hint_from, m.hint_to);
    collisionDetect::position_tween(hint).set_enabled(false);
    collisionDetect::show(hint, false);
    if (m.hint_angle) hint.rect().set_local_rotation({0, 0, *m.hint_angle});
    target.start_rule_routine("InchTape", tape);
}

// The last measurement: it arms no further target and sets SizeMeasure, which InchTape reads after
// its wait to bring in the cloths instead of giving the tape back. The zone number is not used.
void armMeasureRule(collisionDetect& target, engine::GameObject& tape, int) {
    target.lock("InchTapeTable");
    target.retire();
    tape.rect().set_local_rotation({0, 0, 0});
    StaticVariables::SizeMeasure = true;
    collisionDetect::park(tape, {-122, 97.7f});
    grow_strip(tape, 0.72f);
    engine::GameObject& hint = target.object("Arrow");
    collisionDetect::position_tween(hint).set_enabled(false);
    hint.rect().set_local_rotation({0, 0, 249});
    hint.rect().set_anchored_position({280, -44});
    collisionDetect::show(hint, false);
    target.start_rule_routine("InchTape", tape);
}

// The liked cloth ends the choice: it is hidden, the basket gets a new picture and the tools come
// in. Another cloth goes back to its place. Both ways start ClothUntagged, which unlocks the cloth
// and clears the reactions a second later.
void basketRule(collisionDetect& basket, engine::GameObject& moved, int) {
    const int n = StaticVariables::CharacterSelected;
    const int cloth = cloth_index(moved.name());
    if (!known_girl(n) || cloth < 0) return;
    // For girl 2, entry 1 of k_liked_table is 1, so only ClothTable2 takes this branch; for girl
    // 3, entry 2 is 3, which is ClothTable4.
    if (cloth == k_liked_table[static_cast<std::size_t>(n - 1)]) {
        engine::GameObject& hint = basket.object("Arrow");
        hint.rect().set_anchored_position({174, -224});
        collisionDetect::show(hint, false);
        engine::GameObject& pointer = basket.object("PointArrow");
        const float x = n == 2 ? -150.0f : -180.0f;
        collisionDetect::set_tween(pointer, {x, -250}, {x, -290});
        collisionDetect::position_tween(pointer).set_enabled(true);
        collisionDetect::show(pointer, true);
        basket.show("LikePopup", true);
        StaticVariables::ClothSelected = true;
        basket.lock(moved);
        collisionDetect::show(moved, false);
        engine::GameObject& filled = collisionDetect::child(basket.game_object(), 0);
        collisionDetect::set_sprite(filled, "Stage-1/basket-kapra-" + std::to_string(n));
        basket.fade_in_first_child(basket.game_object(), 0.5f);
        basket.start_routine("MoveOutCloths");
        basket.start_rule_routine("ClothUntagged", moved);
        return;
    }
    // Child 2 of the girl stays shown until ClothUntagged hides it.
    collisionDetect::show(collisionDetect::child(basket.object(girl_object(n)), 2), true);
    basket.lock(moved);
    basket.show("DontLikePopup", true);
    collisionDetect::park(moved, k_cloth_homes[static_cast<std::size_t>(cloth)]);
    basket.start_rule_routine("ClothUntagged", moved);
}

// which is 0 for the scissors; any other value means the chalk. The tools are released in a chain:
// the scissors unlock the chalk, and the chalk unlocks the apron.
void toolToHandRule(collisionDetect& hand, engine::GameObject& tool, int which) {
    const bool scissors = which == 0;
    hand.lock(scissors ? "ScissorTablePrep" : "ChalkTablePrep");
    if (scissors) StaticVariables::ScissorMoveToHand = true;
    hand.retire();
    collisionDetect::park(tool, scissors ? Vec2{135.7f, -308} : Vec2{-149.7f, -309.3f});
    collisionDetect::show(tool, false);
    collisionDetect::show(collisionDetect::child(tool, 0), true);
    engine::GameObject& hint = hand.object("Arrow");
    hint.rect().set_anchored_position(scissors ? Vec2{-72, -238} : Vec2{110, -64});
    collisionDetect::show(hint, false);
    engine::GameObject& pointer = hand.object("PointArrow");
    const float x = scissors ? 0.0f : 182.0f;
    collisionDetect::set_tween(pointer, {x, -181.6f}, {x, -257.3f});
    collisionDetect::position_tween(pointer).set_enabled(true);
    collisionDetect::show(pointer, true);
    if (scissors) {
        pointer.set_as_last_sibling();
        hand.unlock("ChalkTablePrep");
    } else {
        hand.object("ToolsLayer").set_as_last_sibling();
        // Moved after ToolsLayer, so that the pointer and not the layer ends up last if the two
        // share a parent.
        pointer.set_as_last_sibling();
        hand.unlock("apronTable");
    }
}

void apronRule(collisionDetect& zone, engine::GameObject& table, int) {
    zone.lock(table);
    zone.retire();
    engine::GameObject& apron = zone.object("Apron");
    if (StaticVariables::CharacterSelected == 1) {
        apron.rect().set_anchored_position({-15, -162});
        apron.rect().set_local_scale({0.79f, 0.79f, 0.0f});
    } else {
        apron.rect().set_anchored_position({-2.5f, -157.6f});
        apron.rect().set_local_scale({0.85f, 0.85f, 0.0f});
    }
    engine::Image& image = collisionDetect::image(apron);
    // Alpha is set to 0 before the image is enabled, so the apron fades in instead of first
    // appearing at full strength.
    zone.world().tweens().cross_fade_alpha(image, 0.0f, 0.0f, true);
    image.set_enabled(true);
    zone.world().tweens().cross_fade_alpha(image, 2.0f, 1.0f, true);
    collisionDetect::show(table, false);
    zone.show("Arrow", false);
    engine::GameObject& pointer = zone.object("PointArrow");
    collisionDetect::position_tween(pointer).set_enabled(false);
    collisionDetect::show(pointer, false);
    zone.start_rule_routine("Level1Complete", table);
}

// --- routines --------------------------------------------------------------------------------------

engine::Routine collisionDetect::InchTape(engine::GameObject* tape_object) {
    // Held as a Ref because the tape can be gone after the wait; the check below then ends the
    // routine.
    engine::Ref<engine::GameObject> tape = tape_object;
    co_await engine::wait(1.5f);
    if (!tape) co_return;
    engine::GameObject& strip = child(*tape, 0);
    show(strip, false);
    // Removing the tween and setting the strip's height back to 0 readies it for the next
    // grow_strip call.
    if (auto* grow = strip.get_component<engine::TweenScale>()) world().destroy(grow);
    show(*tape, false);
    strip.rect().set_local_scale({1.0f, 0.0f, 1.0f});
    // Until armMeasureRule has set SizeMeasure, the table comes back for the next measurement;
    // afterwards the cloths come in.
    if (!StaticVariables::SizeMeasure) {
        engine::GameObject& table = object("InchTapeTable");
        show(table, true);
        unlock(table);
        show("PointArrow", true);
        co_return;
    }
    // Runs from index 3 down to 0. The waits, three of 0.05 s and 1 s after ClothTable1, put 1.15
    // s between the first cloth's start and the hint.
    for (std::size_t i = k_cloth_tables.size(); i-- > 0;) {
        position_tween(object(k_cloth_tables[i])).set_enabled(true);
        co_await engine::wait(i > 0 ? 0.05f : 1.0f);
    }
    if (auto* layer_tween = object("ClothLayer").get_component<engine::TweenPosition>()) world().destroy(layer_tween);
    show("Arrow", true);
}

// Serves both outcomes of basketRule, so it hides both popups whichever was shown.
engine::Routine collisionDetect::ClothUntagged(engine::GameObject* cloth_object) {
    engine::Ref<engine::GameObject> cloth = cloth_object;
    co_await engine::wait(1.0f);
    if (cloth) unlock(*cloth);
    show("DontLikePopup", false);
    show("LikePopup", false);
    const int n = StaticVariables::CharacterSelected;
    if (known_girl(n)) show(child(object(girl_object(n)), 2), false);
}

// Plays the cloths' position tweens, which InchTape enabled, backwards and in index order. The
// waits of 0.3 s, three times 0.05 s and 0.1 s start the first tool's tween after 0.55 s.
engine::Routine collisionDetect::MoveOutCloths(engine::GameObject*) {
    co_await engine::wait(0.3f);
    for (std::size_t i = 0; i < k_cloth_tables.size(); ++i) {
        position_tween(object(k_cloth_tables[i])).play_reverse();
        co_await engine::wait(i + 1 < k_cloth_tables.size() ? 0.05f : 0.1f);
    }
    for (std::string_view tool : {"ScissorTablePrep", "ChalkTablePrep", "apronTable"}) {
        position_tween(object(tool)).set_enabled(true);
        if (tool != "apronTable") co_await engine::wait(0.05f);
    }
}

// Sets the flags 1.5 s after the drop, half a second after the apron's one-second fade ends.
engine::Routine collisionDetect::Level1Complete(engine::GameObject*) {
    co_await engine::wait(1.5f);
    StaticVariables::Level1Complete = true;
    StaticVariables::ApronMove = true;
}

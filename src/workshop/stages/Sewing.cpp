// The Sewing stage (stage 3, "SewingScene"), its first half: set up the sewing machine by three
// drops (the machine tray onto the table, the cloth piece onto the machine, the reel onto the
// cloth); the reel opens the stitching screen, whose cloth, needle and dot spawner are the sewing
// line of drops/ (ClothMove, ClothSewing, SewingCollideWithLine). N is
// StaticVariables::CharacterSelected (1 to 3).
//
//   places          the hand hint's strokes towards each drop, the reel on the machine
//   tool tables     SewingTrayMachine, ClothTrayPiece, ReelTray (moved themselves)
//   drop rules      the machine 32, the cloth 33, the reel 34; the routines that unlock the next tray
//   the rule list   every rule, in evaluation order
//
// The trays start locked but the first ("ClothTrayPiece" and "ReelTray" tagged "NotMove" in the
// scene); each drop's routine unlocks the next 0.3 s later. "SewingCollider" serves rules 32 and 33
// and is never retired, nor is "SewingMachineCloth".

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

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

// --- places --------------------------------------------------------------------------------------

// The hand hint's stroke (its position tween, both ways) towards the next drop.
constexpr Vec2 k_hint_cloth_from{101, -406};
constexpr Vec2 k_hint_cloth_to{16, -298};
constexpr Vec2 k_hint_reel_from{220, -372};
constexpr Vec2 k_hint_reel_to{149, -173};

// The reel on the machine, and its place in the drawing order there (over the machine and cloth).
constexpr Vec2 k_reel_on_machine{108, -100};
constexpr int k_reel_sibling_index = 7;

constexpr float k_unlock_after = 0.3f;        // seconds from a drop to the next tray
constexpr float k_cloth_fade_seconds = 1.0f;  // real time

bool known_girl(int n) { return n >= 1 && n <= 3; }
std::string girl_number() { return std::to_string(StaticVariables::CharacterSelected); }

// --- tool tables ---------------------------------------------------------------------------------

// One row per tool or rule: kept as a table by hand.
// clang-format off
const ToolTable k_tools[] = {
    {.name = "SewingTrayMachine", .home = Vec2{-143, 7}},
    {.name = "ClothTrayPiece", .home = Vec2{39, -8}},
    {.name = "ReelTray", .home = Vec2{165, 7}},
};
// clang-format on

// --- drop rules ----------------------------------------------------------------------------------

// After a drop, the next tray and the hand hint's new stroke (set by the rule) come.
engine::Routine unlock_next_tray(engine::Behaviour& on, std::string_view tray) {
    co_await engine::wait(k_unlock_after);
    unlock(on.require(tray));
    GameObject& hint = on.require("HandHint");
    show(hint);
    position_tween(hint).set_enabled(true);
}

engine::Routine sewing_tray_moved(engine::Behaviour& on) { return unlock_next_tray(on, "ClothTrayPiece"); }
engine::Routine cloth_piece_moved(engine::Behaviour& on) { return unlock_next_tray(on, "ReelTray"); }

// The hint stops and goes while the next tray is still locked.
void park_hint(const DropTarget& at, Vec2 from, Vec2 to) {
    GameObject& hint = at.object("HandHint");
    set_tween(hint, from, to);
    position_tween(hint).set_enabled(false);
    hide(hint);
}

// Rule 32: the machine comes out of its tray; the girl sits down to it with her hands on it.
void machine_rule(const DropTarget& table, GameObject& tray) {
    lock(tray);
    hide(tray);
    show(table.object("SewingMachine"));
    table.start("SewingTrayMoved", sewing_tray_moved(table.controller));
    park_hint(table, k_hint_cloth_from, k_hint_cloth_to);
    const int n = StaticVariables::CharacterSelected;
    if (!known_girl(n)) return;
    show(table.object("Hands" + girl_number()));
    set_sprite(table.object("Character" + girl_number()), "Stage-3/character/G-" + girl_number() + "/2");
}

// Rule 33: the girl's cloth fades in under the needle.
void cloth_rule(const DropTarget& machine, GameObject& tray) {
    lock(tray);
    hide(tray);
    spdlog::info("Charactrer SElect::{}", StaticVariables::CharacterSelected);
    GameObject& cloth = machine.object("SewingMachineCloth");
    set_sprite(cloth, "Stage-3/machine-" + girl_number());
    engine::Image& picture = image(cloth);
    machine.world().tweens().cross_fade_alpha(picture, 0.0f, 0.0f, true);
    StaticVariables::ClothMove = true;
    picture.set_enabled(true);
    machine.world().tweens().cross_fade_alpha(picture, 1.0f, k_cloth_fade_seconds, true);
    park_hint(machine, k_hint_reel_from, k_hint_reel_to);
    machine.start("ClothPieceMoved", cloth_piece_moved(machine.controller));
}

// Rule 34: the reel threads the machine and the stitching screen opens on the girl's dress.
void reel_rule(const DropTarget& cloth, GameObject& reel) {
    lock(reel);
    park(reel, k_reel_on_machine);
    GameObject& hint = cloth.object("HandHint");
    position_tween(hint).set_enabled(false);
    hide(hint);
    GameObject& screen = engine::require_field(cloth.sewing_screen, "SewingScreen");
    screen.set_active(true);
    set_sprite(child(screen, 0), "Stage-3/stitching_screen/dress_" + girl_number());
    reel.set_sibling_index(k_reel_sibling_index);
    StaticVariables::ReelMove = true;
}

}  // namespace

// --- the rule list -------------------------------------------------------------------------------

std::span<const DropRule> sewingRules() {
    // One row per tool or rule: kept as a table by hand.
    // clang-format off
    static const std::vector<DropRule> k_rules = {
        DropRule{.number = 32, .moved = "SewingTrayMachine", .target = "SewingCollider", .apply = machine_rule},
        DropRule{.number = 33, .moved = "ClothTrayPiece", .target = "SewingCollider", .apply = cloth_rule},
        DropRule{.number = 34, .moved = "ReelTray", .target = "SewingMachineCloth", .apply = reel_rule},
    };
    // clang-format on
    return k_rules;
}

std::span<const ToolTable> sewingTools() { return k_tools; }

/*
 * Keeps the constant data that drives a drag gesture, one row for each draggable table. TouchTools
 * looks a row up by the table's name when a drag begins and again on release, then does what the
 * row says, so one table's behaviour is changed here and not in the gesture code. ToolFeedback
 * uses the same lookup to tell tool tables from other objects. The rows are constant and no state
 * is kept between calls.
 */
#include "workshop/tools/ToolTables.hpp"

namespace {

using B = ToolTable::BeginArrows;
using E = ToolTable::EndArrows;
using engine::Vec2;

// The exact home positions matter: -31.99999 and 71.00002 are not -32 and 71.
constexpr Vec2 k_no_hint{};

// Values follow the member order of ToolTable, so a member inserted in the middle shifts all the
// later ones. ScissorTablePrep reads: stage 1, drag the object Scissor, hide the table's own
// picture meanwhile, run the hint from (246, -146) to (149, -265), park the table at (-150, -348),
// hide the scissor on release. PinBoxTable has nullopt as home, which makes EndDrag skip the
// parking; Vec2{} there would send it to (0, 0). k_no_hint fills the places that the row's
// BeginArrows value does not read.
const ToolTable k_tables[] = {
    // Preparation
    {"InchTapeTable", 1, "InchTapeMove", true, B::StartHintTween, k_no_hint, k_no_hint, Vec2{0, -350}, E::HintOffPointerOn, true},
    {"ClothTable1", 1, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{-179.4f, -391.19f}, E::Unchanged, false},
    {"ClothTable2", 1, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{-56.7f, -391.19f}, E::Unchanged, false},
    {"ClothTable3", 1, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{64.2f, -391.19f}, E::Unchanged, false},
    {"ClothTable4", 1, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{185.3f, -391.19f}, E::Unchanged, false},
    {"ScissorTablePrep", 1, "Scissor", true, B::HintTween, Vec2{246, -146}, Vec2{149, -265}, Vec2{-150, -348}, E::HintOffPointerOn, true},
    {"ChalkTablePrep", 1, "Chalk", true, B::HintTween, Vec2{-13.85f, -146}, Vec2{-62.8f, -265}, Vec2{0, -348}, E::HintOffPointerOn, true},
    {"apronTable", 1, "", false, B::HintTweenUpright, Vec2{-229, 27}, Vec2{-56, -87}, Vec2{182, -370}, E::HintOffPointerOn, false, true},
    // Cutting
    {"SprayTable", 2, "", false, B::HidePointer, k_no_hint, k_no_hint, Vec2{-263.3f, -257.56f}, E::PointerOn, false},
    {"IronTable", 2, "", false, B::HidePointer, k_no_hint, k_no_hint, Vec2{-92.6f, -283.9f}, E::PointerOn, false},
    {"ChalkTable", 2, "Chalk", true, B::ShowHint, k_no_hint, k_no_hint, Vec2{64.6f, -283.9f}, E::HintOffPointerOn, true},
    {"PinBoxTable", 2, "Pin", false, B::ShowHint, k_no_hint, k_no_hint, std::nullopt, E::HintOffPointerOn, true},
    {"ScissorTable", 2, "Scissor", true, B::ShowHint, k_no_hint, k_no_hint, Vec2{285.4f, -283.9f}, E::HintOffPointerOn, true},
    // Sewing
    {"SewingTrayMachine", 3, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{-143, 7}, E::Unchanged, false},
    {"ClothTrayPiece", 3, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{39, -8}, E::Unchanged, false},
    {"ReelTray", 3, "", false, B::Unchanged, k_no_hint, k_no_hint, Vec2{165, 7}, E::Unchanged, false},
    // Dress-up: five of each kind, the hint arrow placed at the zone of its kind.
    {"BagsTable1", 4, "", false, B::PlaceHint, Vec2{-170, -4}, k_no_hint, Vec2{-214, -435.2f}, E::HintOff, false},
    {"BagsTable2", 4, "", false, B::PlaceHint, Vec2{-170, -4}, k_no_hint, Vec2{-120, -435.2f}, E::HintOff, false},
    {"BagsTable3", 4, "", false, B::PlaceHint, Vec2{-170, -4}, k_no_hint, Vec2{-21, -435.2f}, E::HintOff, false},
    {"BagsTable4", 4, "", false, B::PlaceHint, Vec2{-170, -4}, k_no_hint, Vec2{82, -435.2f}, E::HintOff, false},
    {"BagsTable5", 4, "", false, B::PlaceHint, Vec2{-170, -4}, k_no_hint, Vec2{184, -435.2f}, E::HintOff, false},
    {"ClipsTable1", 4, "", false, B::PlaceHint, Vec2{-95, 438}, k_no_hint, Vec2{-214, -400}, E::HintOff, false},
    {"ClipsTable2", 4, "", false, B::PlaceHint, Vec2{-95, 438}, k_no_hint, Vec2{-120, -400}, E::HintOff, false},
    {"ClipsTable3", 4, "", false, B::PlaceHint, Vec2{-95, 438}, k_no_hint, Vec2{-21, -400}, E::HintOff, false},
    {"ClipsTable4", 4, "", false, B::PlaceHint, Vec2{-95, 438}, k_no_hint, Vec2{82, -400}, E::HintOff, false},
    {"ClipsTable5", 4, "", false, B::PlaceHint, Vec2{-95, 438}, k_no_hint, Vec2{184, -400}, E::HintOff, false},
    {"SandlesTable1", 4, "", false, B::PlaceHint, Vec2{-80, -290}, k_no_hint, Vec2{-225, -400}, E::HintOff, false},
    {"SandlesTable2", 4, "", false, B::PlaceHint, Vec2{-80, -290}, k_no_hint, Vec2{-131, -400}, E::HintOff, false},
    {"SandlesTable3", 4, "", false, B::PlaceHint, Vec2{-80, -290}, k_no_hint, Vec2{-31.99999f, -400}, E::HintOff, false},
    {"SandlesTable4", 4, "", false, B::PlaceHint, Vec2{-80, -290}, k_no_hint, Vec2{71.00002f, -400}, E::HintOff, false},
    {"SandlesTable5", 4, "", false, B::PlaceHint, Vec2{-80, -290}, k_no_hint, Vec2{163, -400}, E::HintOff, false},
    {"ButtonsTable1", 4, "", false, B::PlaceHint, Vec2{-68, 258}, k_no_hint, Vec2{-225, -400}, E::HintOff, false},
    {"ButtonsTable2", 4, "", false, B::PlaceHint, Vec2{-68, 258}, k_no_hint, Vec2{-131, -400}, E::HintOff, false},
    {"ButtonsTable3", 4, "", false, B::PlaceHint, Vec2{-68, 258}, k_no_hint, Vec2{-31.99999f, -400}, E::HintOff, false},
    {"ButtonsTable4", 4, "", false, B::PlaceHint, Vec2{-68, 258}, k_no_hint, Vec2{71.00002f, -400}, E::HintOff, false},
    {"ButtonsTable5", 4, "", false, B::PlaceHint, Vec2{-68, 258}, k_no_hint, Vec2{163, -400}, E::HintOff, false},
};

}  // namespace

// The span looks straight into k_tables, which lives as long as the program, so a caller may keep
// it without copying rows.
std::span<const ToolTable> toolTables() { return k_tables; }

// Compares whole names, case included: ChalkTable and ChalkTablePrep give different rows, and the
// bare prefix ClothTable gives none.
const ToolTable* findToolTable(std::string_view name) {
    // The loop variable must stay a reference, since its address is returned; the address of a
    // copy would dangle. The first match wins, so a second row with the same name would never be
    // found.
    for (const ToolTable& t : k_tables)
        if (t.name == name) return &t;
    // Null is an ordinary answer here, and callers test for it before they touch the row.
    return nullptr;
}

#pragma once
// The coin panel's reward table: which tick each stage pays, for which step flag, how many coins.
// The panel pays from it (CoinsPanel.cpp); DoneCheck reads it to know when a stage has its first
// paid task.

#include <span>
#include <string_view>

#include "core/StaticVariables.hpp"

// One task of a stage: its tick is shown and paid only if its flag is set when the panel reaches it.
struct RewardRow {
    std::string_view tick;
    const bool* flag;
    int coins;
};

namespace reward_table {

using SV = StaticVariables;
inline constexpr RewardRow k_preparation[] = {
    {"Tick1", &SV::SizeMeasure, 10},       {"Tick2", &SV::ClothSelected, 10}, {"Tick3", &SV::ClothSelected, 10},
    {"Tick4", &SV::ScissorMoveToHand, 20}, {"Tick5", &SV::ApronMove, 50},
};
inline constexpr RewardRow k_cutting[] = {
    {"Tick1", &SV::SprayDone, 20},           {"Tick2", &SV::IronDone, 20},        {"Tick3", &SV::ChalkDotsDone, 20},
    {"Tick4", &SV::PinsAttachToClothes, 40}, {"Tick5", &SV::ScissorCutDone, 100},
};
inline constexpr RewardRow k_sewing[] = {
    {"Tick1", &SV::SewingDone, 60},
    {"Tick2", &SV::ClothMove, 90},
    {"Tick3", &SV::ReelMove, 150},
};
inline constexpr RewardRow k_dressup[] = {
    {"Tick1", &SV::SandlesPick, 100},
    {"Tick2", &SV::ButtonsPick, 100},
    {"Tick3", &SV::HandBagPick, 100},
    {"Tick4", &SV::ClipsPick, 100},
};

}  // namespace reward_table

// Stage 1 to 4; any other stage pays nothing.
inline std::span<const RewardRow> reward_rows(int stage) {
    switch (stage) {
        case 1:
            return reward_table::k_preparation;
        case 2:
            return reward_table::k_cutting;
        case 3:
            return reward_table::k_sewing;
        case 4:
            return reward_table::k_dressup;
        default:
            return {};
    }
}

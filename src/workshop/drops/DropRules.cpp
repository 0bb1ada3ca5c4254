#include "workshop/drops/DropRules.hpp"

namespace {

// Evaluation order. The other stages' rules take their places here as those stages arrive:
// 6-24 after rule 5, 28-31 after rule 27, then 32-54.
const DropRule k_rules[] = {
    {1, "InchTapeMove", "ShouderCollider", measureRule, 0},
    {2, "InchTapeMove", "ChestCollider", measureRule, 1},
    {3, "InchTapeMove", "WaistCollider", measureRule, 2},
    {4, "InchTapeMove", "ArmCollider", armMeasureRule},
    {5, "", "Basket", basketRule},
    {25, "Scissor", "HandCollider", toolToHandRule, 0},
    {26, "Chalk", "HandCollider2", toolToHandRule, 1},
    {27, "apronTable", "ApronCollider", apronRule},
};

}  // namespace

std::span<const DropRule> dropRules() { return k_rules; }

/*
 * Holds the table that ties a moved object and a target to the function that carries out the drop.
 * The variant goes to that function as a row index: Pin on Pin2Collide1 calls pinRule with 2,
 * which shows Pin3 and arms Pin2Collide2. The rule functions index their tables without a range
 * check, so variants and table rows must be kept in step. A target may serve several tools, as
 * LeftPiece does for Chalk and ScissorTable.
 */
#include "workshop/drops/DropRules.hpp"

namespace {

// Evaluation order. The Sewing and Dress-up rules (32-54) take their places at the end as those
// stages arrive.
const DropRule k_rules[] = {
    {1, "InchTapeMove", "ShouderCollider", measureRule, 0},
    {2, "InchTapeMove", "ChestCollider", measureRule, 1},
    {3, "InchTapeMove", "WaistCollider", measureRule, 2},
    {4, "InchTapeMove", "ArmCollider", armMeasureRule},
    {5, "", "Basket", basketRule},
    {6, "SprayTable", "Press1", sprayRule, 0},
    {7, "SprayTable", "Press2", sprayRule, 1},
    {8, "SprayTable", "Press3", sprayRule, 2},
    {9, "IronTable", "waterSpray1", ironRule, 0},
    {10, "IronTable", "waterSpray2", ironRule, 1},
    {11, "IronTable", "waterSpray3", ironRule, 2},
    {12, "Chalk", "LeftPiece", chalkPieceRule, 0},
    {13, "Chalk", "RightPiece", chalkPieceRule, 1},
    {14, "Chalk", "UpperPiece", chalkPieceRule, 2},
    {15, "Chalk", "LowerPiece", chalkPieceRule, 3},
    {16, "Pin", "Pin1Collide1", pinRule, 0},
    {17, "Pin", "Pin1Collide2", pinRule, 1},
    {18, "Pin", "Pin2Collide1", pinRule, 2},
    {19, "Pin", "Pin2Collide2", pinRule, 3},
    {20, "Pin", "Pin3Collide1", pinRule, 4},
    {21, "Pin", "Pin3Collide2", pinRule, 5},
    {22, "Pin", "Pin4Collide1", pinRule, 6},
    {23, "Pin", "Pin4Collide2", pinRule, 7},
    {24, "ScissorTable", "LeftPiece", scissorTableRule},
    {25, "Scissor", "HandCollider", toolToHandRule, 0},
    {26, "Chalk", "HandCollider2", toolToHandRule, 1},
    {27, "apronTable", "ApronCollider", apronRule},
    {28, "Scissor", "LeftScissorCollide", scissorSpotRule, 0},
    {29, "Scissor", "RightScissorCollide", scissorSpotRule, 1},
    {30, "Scissor", "UpperScissorCollide", scissorSpotRule, 2},
    {31, "Scissor", "LowerScissorCollide", scissorSpotRule, 3},
};

}  // namespace

// A view of the static table, valid for the whole run; nothing is copied.
std::span<const DropRule> dropRules() { return k_rules; }

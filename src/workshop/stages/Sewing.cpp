// The Sewing stage (stage 3, "SewingScene"): the machine tray, the cloth piece and the reel, each
// dropped on the machine, then the stitching screen. For now its tool tables; the drop rules, with
// the routines they start, join this file in the same shape as the other stages.
//
//   tool tables     SewingTrayMachine, ClothTrayPiece, ReelTray (moved themselves)
//   the rule list   none yet

#include "workshop/stages/Stages.hpp"

namespace {

using engine::Vec2;

const ToolTable k_tools[] = {
    {.name = "SewingTrayMachine", .home = Vec2{-143, 7}},
    {.name = "ClothTrayPiece", .home = Vec2{39, -8}},
    {.name = "ReelTray", .home = Vec2{165, 7}},
};

}  // namespace

std::span<const DropRule> sewingRules() { return {}; }

std::span<const ToolTable> sewingTools() { return k_tools; }

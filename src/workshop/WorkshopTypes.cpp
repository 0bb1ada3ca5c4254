#include "workshop/WorkshopTypes.hpp"

#include "platform/scene/registry.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/drops/ClothSewing.hpp"
#include "workshop/drops/SewingCollideWithLine.hpp"
#include "workshop/drops/collisionDetect.hpp"
#include "workshop/tools/CharacterSetAndBlink.hpp"
#include "workshop/tools/ClothSetForCutting.hpp"
#include "workshop/tools/ClothSetOnBar.hpp"
#include "workshop/tools/ImageChanger.hpp"
#include "workshop/tools/StageCelebration.hpp"
#include "workshop/tools/ToolFeedback.hpp"
#include "workshop/tools/TouchTools.hpp"

void registerWorkshopTypes(engine::Registry& registry) {
    registry.add<TouchTools>("TouchTools");
    registry.add<collisionDetect>("collisionDetect");
    registry.add<ClothSetOnBar>("ClothSetOnBar");
    registry.add<ClothSetForCutting>("ClothSetForCutting");
    registry.add<CharacterSetAndBlink>("CharacterSetAndBlink");
    registry.add<ImageChanger>("ImageChanger");
    registry.add<ClothMove>("ClothMove");
    registry.add<ClothSewing>("ClothSewing");
    registry.add<SewingCollideWithLine>("SewingCollideWithLine");
    // The answers to the child's moves and the party at the end of a stage.
    registry.add<ToolFeedback>("ToolFeedback");
    registry.add<StageCelebration>("StageCelebration");
}

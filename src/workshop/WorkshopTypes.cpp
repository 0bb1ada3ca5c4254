#include "workshop/WorkshopTypes.hpp"

#include "platform/scene/registry.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/drops/ClothSewing.hpp"
#include "workshop/drops/SewingCollideWithLine.hpp"
#include "workshop/drops/collisionDetect.hpp"
#include "workshop/tools/CharacterSetAndBlink.hpp"
#include "workshop/tools/ClothSetForCutting.hpp"
#include "workshop/tools/ClothSetOnBar.hpp"
#include "workshop/tools/DoneCheck.hpp"
#include "workshop/tools/GirlReactions.hpp"
#include "workshop/tools/HintGlow.hpp"
#include "workshop/tools/ImageChanger.hpp"
#include "workshop/tools/MeasureMarks.hpp"
#include "workshop/tools/ScrapFall.hpp"
#include "workshop/tools/SpentTools.hpp"
#include "workshop/tools/SpriteForGirl.hpp"
#include "workshop/tools/StageCelebration.hpp"
#include "workshop/tools/ToolFeedback.hpp"
#include "workshop/tools/TouchTools.hpp"
#include "workshop/tools/TraceGuide.hpp"
#include "workshop/tools/WishReminder.hpp"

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
    registry.add<DoneCheck>("DoneCheck");
    registry.add<TraceGuide>("TraceGuide");
    registry.add<WishReminder>("WishReminder");
    // What a child sees of the stage besides its rules: pictures per girl, her reactions, the
    // measurement marks, the glow on the zone the hint points to, falling scraps, spent tools.
    registry.add<SpriteForGirl>("SpriteForGirl");
    registry.add<GirlReactions>("GirlReactions");
    registry.add<MeasureMarks>("MeasureMarks");
    registry.add<HintGlow>("HintGlow");
    registry.add<ScrapFall>("ScrapFall");
    registry.add<SpentTools>("SpentTools");
}

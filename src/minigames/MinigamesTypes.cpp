/*
 * Makes the mini games' controllers known to the registry by name, and puts back the state they
 * keep in statics. The two functions are independent: registering touches no static, and resetting
 * needs no registry. The statics belong to the classes and not to a scene, so loading another
 * scene does not by itself clear them.
 */
#include "minigames/MinigamesTypes.hpp"

#include "minigames/MiniGameBackKey.hpp"
#include "minigames/MiniGameSelection.hpp"
#include "minigames/MiniGameSounds.hpp"
#include "minigames/bricks/Ball.hpp"
#include "minigames/bricks/BallServe.hpp"
#include "minigames/bricks/Block.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "minigames/bricks/Paddle.hpp"
#include "minigames/bricks/dBrick.hpp"
#include "minigames/bricks/gui2.hpp"
#include "minigames/bricks/level.hpp"
#include "minigames/bricks/levelUp.hpp"
#include "minigames/bricks/play.hpp"
#include "minigames/bricks/resume.hpp"
#include "minigames/bricks/scoringCount.hpp"
#include "minigames/bricks/wall.hpp"
#include "minigames/jumper/EdgeTrigger.hpp"
#include "minigames/jumper/GameControl.hpp"
#include "minigames/jumper/GameGUI.hpp"
#include "minigames/jumper/JumperCheer.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "minigames/jumper/Resume.hpp"
#include "minigames/jumper/TouchSteer.hpp"
#include "minigames/jumper/Wrap.hpp"
#include "minigames/jumper/scoreText.hpp"
#include "minigames/jumper/scoring.hpp"
#include "minigames/jumper/touchbutton.hpp"
#include "platform/scene/registry.hpp"

void registerMinigamesTypes(engine::Registry& registry) {
    registry.add<MiniGameSelection>("MiniGameSelection");
    registry.add<MiniGameBackKey>("MiniGameBackKey");
    registry.add<MiniGameSounds>("MiniGameSounds");
    registry.add<BallServe>("BallServe");
    registry.add<TouchSteer>("TouchSteer");
    registry.add<JumperCheer>("JumperCheer");
    // The jumping game.
    registry.add<GameControl>("GameControl");
    registry.add<Playermovement>("Playermovement");
    registry.add<Wrap>("Wrap");
    registry.add<GameGUI>("GameGUI");
    registry.add<scoreText>("scoreText");
    registry.add<scoring>("scoring");
    registry.add<touchbutton>("touchbutton");
    // Resume belongs to the jumping game and resume, registered further down, to the brick game.
    // They are two classes whose names differ only in case, so the spelling has to be kept
    // exactly.
    registry.add<Resume>("Resume");
    registry.add<EdgeTrigger>("EdgeTrigger");
    // The brick-breaking game.
    registry.add<BreakoutGame>("BreakoutGame");
    registry.add<Ball>("Ball");
    registry.add<Paddle>("Paddle");
    registry.add<Block>("Block");
    registry.add<dBrick>("dBrick");
    registry.add<wall>("wall");
    registry.add<level>("level");
    registry.add<levelUp>("levelUp");
    registry.add<gui2>("gui2");
    registry.add<resume>("resume");
    registry.add<play>("play");
    registry.add<scoringCount>("scoringCount");
}

// A static added to a mini game needs a line here too, or its value carries over from one test to
// the next.
void resetMinigamesForNewRun() {
    GameControl::gameState = GameState::playing;
    GameControl::playerHeight = 0.0f;
    Playermovement::coins = 0;
    // The SP and PP references are emptied, so no controller of an earlier run can be reached
    // through them. The awake of a new controller, such as Paddle or gui2, fills its own again.
    Playermovement::PP.reset();
    GameGUI::SP.reset();
    GameGUI::score = 0;
    scoreText::SP.reset();
    scoring::SP.reset();
    touchbutton::SP.reset();
    BreakoutGame::SP.reset();
    BreakoutGame::block = false;
    BreakoutGame::blocksHit = 0;
    Paddle::PP.reset();
    // BreakoutGame::awake does not touch this one. After the reset, level compares a ball's z with
    // 0 until wall::x is written again.
    wall::x = 0.0f;
    gui2::SP.reset();
    scoringCount::SP.reset();
}

/*
 * Ties the mini game classes to the names they are registered under, and clears the static state
 * they leave behind. Statics outlive the scene that set them, so without the reset one run's
 * scores and its SP and PP references could be seen by the next. A class added to the mini games
 * needs a line in the registration, and each changing static it has needs one in the reset.
 */
#include "minigames/MinigamesTypes.hpp"

#include "minigames/Ball.hpp"
#include "minigames/Block.hpp"
#include "minigames/BreakoutGame.hpp"
#include "minigames/EdgeTrigger.hpp"
#include "minigames/GameControl.hpp"
#include "minigames/GameGUI.hpp"
#include "minigames/MiniGameSelection.hpp"
#include "minigames/Paddle.hpp"
#include "minigames/Playermovement.hpp"
#include "minigames/Resume.hpp"
#include "minigames/Wrap.hpp"
#include "minigames/dBrick.hpp"
#include "minigames/gui2.hpp"
#include "minigames/level.hpp"
#include "minigames/levelUp.hpp"
#include "minigames/play.hpp"
#include "minigames/resume.hpp"
#include "minigames/scoreText.hpp"
#include "minigames/scoring.hpp"
#include "minigames/scoringCount.hpp"
#include "minigames/touchbutton.hpp"
#include "minigames/wall.hpp"
#include "platform/scene/registry.hpp"

void registerMinigamesTypes(engine::Registry& registry) {
    registry.add<MiniGameSelection>("MiniGameSelection");
    // The jumping game.
    registry.add<GameControl>("GameControl");
    registry.add<Playermovement>("Playermovement");
    registry.add<Wrap>("Wrap");
    registry.add<GameGUI>("GameGUI");
    registry.add<scoreText>("scoreText");
    registry.add<scoring>("scoring");
    registry.add<touchbutton>("touchbutton");
    // Resume and the resume registered below are two types whose names and headers differ only in
    // case, so both spellings must be kept as they are.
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

// Only statics are touched: saved values such as TotalCoins, and the fields of live objects, stay
// as they are.
void resetMinigamesForNewRun() {
    GameControl::gameState = GameState::playing;
    GameControl::playerHeight = 0.0f;
    Playermovement::coins = 0;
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
    wall::x = 0.0f;
    gui2::SP.reset();
    scoringCount::SP.reset();
}

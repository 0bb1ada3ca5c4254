/*
 * Keeps the best score as it was when the scene woke and compares the final coin count with that
 * copy. GameControl calls CheckHighscore at game over; JumperCheer reads bestScore for its own
 * comparison.
 */
#include "minigames/jumper/GameGUI.hpp"

#include <spdlog/spdlog.h>

#include "core/PrefsKeys.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void GameGUI::bind(engine::ClassBinder<GameGUI>& b) { b.method("CheckHighscore", &GameGUI::CheckHighscore); }

void GameGUI::awake() {
    SP = this;
    score = 0;
    bestScore = world().prefs().get_int(PrefsKeys::k_BestScorePlatforms, PrefsKeys::k_DefaultValue);
}

void GameGUI::CheckHighscore() {
    engine::Prefs& prefs = world().prefs();
    spdlog::info("BestScore{}", prefs.get_int(PrefsKeys::k_BestScorePlatforms, PrefsKeys::k_DefaultValue));
    // A tie writes nothing: with 12 stored, 12 coins leave it and 13 replace it. bestScore itself
    // keeps the old value.
    if (bestScore < Playermovement::coins) {
        prefs.set_int(PrefsKeys::k_BestScorePlatforms, Playermovement::coins);
        spdlog::info("BestScoreAfter{}", Playermovement::coins);
    }
}

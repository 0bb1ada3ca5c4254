/*
 * Reads the stored best on waking and fills both score texts once in start; later changes to the
 * score are not followed here.
 */
#include "minigames/jumper/scoring.hpp"

#include <spdlog/spdlog.h>

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "minigames/MiniGameHelpers.hpp"
#include "minigames/jumper/GameGUI.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void scoring::awake() {
    SP = this;
    bestScore = world().prefs().get_int(PrefsKeys::k_BestScorePlatforms, PrefsKeys::k_DefaultValue);
}

void scoring::start() {
    spdlog::info("score{}", GameGUI::score);
    // GameGUI's awake sets this score to 0, and nothing raises it, so the text starts from zero.
    x = GameGUI::score;
    minigames::text_of(require("ScoreText")).text = BalanceText(x);
    minigames::text_of(require("HighScoreText")).text = BalanceText(bestScore);
}

/*
 * Passes the static coin count to show_score each frame, with its own text reference and `x`; the
 * stored best is read once, on waking.
 */
#include "minigames/jumper/scoreText.hpp"

#include "core/PrefsKeys.hpp"
#include "minigames/MiniGameHelpers.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void scoreText::awake() {
    SP = this;
    bestScore = world().prefs().get_int(PrefsKeys::k_BestScorePlatforms, PrefsKeys::k_DefaultValue);
}

void scoreText::update() { minigames::show_score(world(), m_text, "ScoreText", Playermovement::coins, x); }

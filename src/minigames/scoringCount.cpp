/*
 * Hands blocksHit to show_score every frame, keeping m_text and x between calls.
 */
#include "minigames/scoringCount.hpp"

#include "minigames/BreakoutGame.hpp"
#include "minigames/MiniGameHelpers.hpp"
#include "platform/scene/world.hpp"

void scoringCount::update() { minigames::show_score(world(), m_text, "ScoreText", BreakoutGame::blocksHit, x); }

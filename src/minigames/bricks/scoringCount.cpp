/*
 * Passes the static block count to show_score each frame, with its own text reference and `x`.
 */
#include "minigames/bricks/scoringCount.hpp"

#include "minigames/MiniGameHelpers.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "platform/scene/world.hpp"

void scoringCount::update() { minigames::show_score(world(), m_text, "ScoreText", BreakoutGame::blocksHit, x); }

#pragma once
// GameControl: the jumping game's view and rules, on the view object (the scene's camera).
//
//   awake            finds the player (tag "Player"), spawns platforms up to height 20, time
//                    scale 1, gameState playing
//   update           the player's height; the speed-ups (time scale 1.2, 1.4 ... 2.2 when the
//                    player first passes 15, 30 ... 90, each taken a frame later); more platforms
//                    when the player climbs past nextPlatformCheck (25 units ahead below height
//                    30, then 1055); the view rising after the player (Lerp by frame time x 10);
//                    game over when the player is more than 28 below the view
//   SpawnPlatforms   platforms at random x in [-5, 5] every 3 to 4.5 units up to a height, each
//                    with a coin 10 units above it at another random x (z 12)
//   GameOver         the player goes, the score panel shows, the best score is checked
//
// Platforms and coins more than 10 units below the view are destroyed whenever more are spawned,
// so however high the player climbs only those near and ahead of the view exist.

#include <string>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

enum class GameState { playing = 0, gameover = 1 };

class GameControl : public engine::Behaviour {
public:
    std::string platformTemplate = "Platform";  // template names of the scene
    std::string coins = "Coin";
    static inline GameState gameState = GameState::playing;
    static inline float playerHeight = 0.0f;
    engine::Ref<engine::GameObject> playerTrans;
    float platformsSpawnedUpTo = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> platforms;  // spawned, lowest first
    float nextPlatformCheck = 5.0f;
    int increase = 0;
    float A = 0.0f;         // speed-up added to the time scale so far
    float heightf = 10.0f;  // the player's height above the last speed-up's
    float z = 0.0f;         // speed-ups so far
    bool Game_Over = false;

    void awake() override;
    void update() override;

    void SpawnPlatforms(float upTo);
    void GameOver();

    // Spawned coins still there, lowest first (collected ones read null until cleared).
    const std::vector<engine::Ref<engine::GameObject>>& spawned_coins() const { return m_coins; }

    static void bind(engine::ClassBinder<GameControl>& b);

private:
    void clear_below(float height);
    std::vector<engine::Ref<engine::GameObject>> m_coins;
};

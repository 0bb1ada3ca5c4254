#pragma once
// JumperCheer: what the jumping game sounds like, and the score card of a new best. On its own
// audio source: a "boing" at every bounce, a sliding whistle when the spool drops out of sight
// below the view, and at game over a gentle "oh well" or, when the score beats the best the game
// began with, a fanfare with the "NewBest" badge popping up on the card and pulsing.
//
// It watches only: the player's vertical speed and height, the view's height, GameControl's
// Game_Over, Playermovement.coins and GameGUI's best score as loaded when the scene began (the
// one its best-score check compares with). It changes no score, saved value or game state.

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class JumperCheer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> view;   // the object with GameControl and the camera
    engine::Ref<engine::GameObject> badge;  // "NewBest" on the score card
    float view_half_height = 17.78f;        // world units from the view's middle to its bottom edge
    engine::AudioClip bounce;
    engine::AudioClip fall;
    engine::AudioClip game_over;
    engine::AudioClip best;

    void start() override;
    void update() override;

    bool new_best() const { return m_new_best; }

    static void bind(engine::ClassBinder<JumperCheer>& b);

private:
    void play(const engine::AudioClip& clip);
    void end_of_game();

    float m_last_rise = 0.0f;
    bool m_out_of_sight = false;
    bool m_over = false;
    bool m_new_best = false;
    int m_best_at_start = 0;
};

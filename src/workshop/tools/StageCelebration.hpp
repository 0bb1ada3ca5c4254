#pragma once
// StageCelebration: the little party at the end of a stage, so that a child knows without reading
// that she has finished: the girl hops and twirls (or, in the stages where she is not on the
// screen, pops up at the corner and does it there), confetti rain over the screen, stars burst out
// and a party sound plays.
//
// It watches for the stage's last step and starts at once; the coin panel opens on its own
// schedule (TouchTools):
//   stage 1  the apron is on (`finished_shows` shown), 1.5 s before the panel opens
//   stage 2  the last cut (LowerPieceCut), the frame the panel opens
//   stage 3  the seam is done (SewingDone), the frame the panel opens
//   stage 4  all four kinds worn; the panel waits for Done
// Only a change from unfinished to finished counts, so a flag left over from an earlier visit
// never sets it off; it plays once per visit.
//
// Time to admire: a panel that opens less than `k_admire_seconds` after the party began is drawn
// at scale 0 until then and pops in, so the child first sees what she made with the party over
// it. The panel is open all that time (active, counting, its popups tweening as they do): only
// its picture waits, and it is whole by its first tick, 1 s after it opened.
//
// Decoration only: the troupe (the layers that hold the girl and what she wears or holds) moves
// as if it were one picture standing at (`axis_x`, `feet_y`), and every member ends exactly where
// and as it was. The pieces (confetti, stars, the cheering girl) live on this object's own layer, above the
// coin panel and below the exit popup; they hide while the game is frozen and go on after. The
// sound plays on this object's own audio source, never through "SoundClip".

#include <string>
#include <vector>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class StageCelebration : public engine::Behaviour {
public:
    int stage = 0;                                        // 1 Preparation ... 4 Dress-up
    engine::Ref<engine::GameObject> finished_shows;       // stage 1: shown once the last step is done
    std::vector<engine::Ref<engine::GameObject>> troupe;  // none: the cheering girl comes instead
    float axis_x = 0.0f;                                  // canvas x the troupe turns about
    float feet_y = 0.0f;                                  // canvas y it leans about (her feet)
    engine::Ref<engine::GameObject> pieces;               // the layer of everything below
    std::vector<engine::Ref<engine::GameObject>> confetti;
    std::vector<engine::Ref<engine::GameObject>> sparkles;
    engine::Vec2 sparkle_at{};  // where the stars burst from (canvas)
    engine::Ref<engine::GameObject> cheer_girl;
    std::vector<std::string> cheer_sprites;  // her picture for each girl, girl 1 first
    engine::AudioClip sound;
    engine::Ref<engine::GameObject> coins_panel;  // held back for a moment after the party begins

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;

    // Starts the party now (what the watch does when the stage ends).
    void celebrate();
    bool celebrated() const { return m_celebrated; }

    engine::Routine Dance();
    engine::Routine Cheer();
    engine::Routine Confetti();
    engine::Routine Sparkles();
    engine::Routine AdmireBeforePanel(float seconds);

    static void bind(engine::ClassBinder<StageCelebration>& b);

private:
    struct Rest {
        engine::Vec2 at;
        engine::Vec3 turn;
        engine::Vec3 scale;
    };
    bool finished() const;
    void place_troupe(float up, float lean, float facing);

    std::vector<Rest> m_rest;  // the troupe as the dance found it
    bool m_was_finished = false;
    bool m_celebrated = false;
    double m_party_began = 0.0;  // game seconds
    double m_party_until = 0.0;  // game seconds: the pieces follow the pause until then
    bool m_panel_was_open = false;
};

#pragma once
// ToolFeedback: an answer to every move on a stage's shelf, so that a child who cannot read still
// knows what happened:
//   a right drop       the tool's own sound (the tape, a snip, the iron's steam, a pin, a button...)
//   a wrong drop       an uh-oh, the tool flies home (a copy of its picture, `ghost`, while the
//                      real one waits unseen at home) and wiggles "no" there
//   not yet            a tool touched before its turn gives a small shake and a knock
//   cutting, tracing   a snip or a chalk scratch every few steps along the line
//
// TouchTools tells it about each gesture and each press on a table; it decides nothing of the
// stage. Decoration only: it never changes a tag, a position or a game-state value. A wiggle turns
// the table about its centre and always ends on the turn the table had before. Its sounds play on
// this object's own audio source, never through "SoundClip": the numbered sounds stay exactly the
// ones the stages request (the spray keeps its sound 1, which is why no clip is listed for it).
//
// A right drop is a gesture whose table a drop rule locked: it began unlocked and is "NotMove"
// before the finger lifts. The one refusal among those is a cloth roll she does not like (the
// basket rule locks it for a second and puts it back): it gets the wrong-drop answer instead.

#include <string>
#include <vector>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/registry.hpp"

class ToolFeedback : public engine::Behaviour {
public:
    engine::AudioClip wrong;                     // a drop in the wrong place
    engine::AudioClip locked;                    // a tool touched before its turn
    std::vector<std::string> drop_tables;        // a table's name, or how its name starts ("ClothTable")
    std::vector<engine::AudioClip> drop_sounds;  // ... and its right drop's sound, in the same order
    engine::AudioClip cut;                       // every few steps of the scissors along a cut
    engine::AudioClip trace;                     // every few steps of the chalk along a line
    engine::Ref<engine::GameObject> ghost;       // an image on this object's full-canvas layer

    // From TouchTools: the gesture of an unlocked table begins, moves and ends; `moved` is what
    // followed the finger when the release will send the table home, else null. went_home comes
    // after the release has put the table back. A finger goes down on a table: pressed.
    void drag_began(engine::GameObject& table);
    void drag_moved(engine::GameObject& table);
    void drag_ended(engine::GameObject& table, engine::GameObject* moved);
    void went_home(engine::GameObject& table);
    void pressed(engine::GameObject& table);
    // After each drag event of the scissor blade or the chalk, whether it moved or not.
    void cut_step(const engine::GameObject& blade);
    void trace_step(const engine::GameObject& chalk);

    void awake() override;

    engine::Routine ReturnHome();

    static void bind(engine::ClassBinder<ToolFeedback>& b);

private:
    struct Along {
        float turn = 0.0f;  // the tool's turn and place at the previous step
        float x = 0.0f;
        float y = 0.0f;
        int steps = 0;  // steps that moved it, since the last sound
    };
    // A wiggle in progress: the turn the table goes back to, and until when (game seconds).
    struct Wiggle {
        engine::Ref<engine::GameObject> table;
        float rest_turn = 0.0f;
        double until = 0.0;
    };

    void right_drop(engine::GameObject& table);
    void wrong_drop(engine::GameObject& table);
    void land();
    void wiggle(engine::GameObject& table, float degrees, float seconds, int swings);
    void play(const engine::AudioClip& clip);
    bool along(Along& line, const engine::GameObject& tool, int every);

    engine::Ref<engine::GameObject> m_gesture;  // the unlocked table being dragged
    bool m_answered = false;                    // its right drop has been heard
    // A flight home: what flew, the real picture hidden meanwhile (its alpha to give back), the
    // table to wiggle on arrival.
    engine::Ref<engine::GameObject> m_released;  // what followed the finger, where it was let go
    engine::Vec3 m_released_at{};
    engine::Ref<engine::GameObject> m_flying_for;
    engine::Ref<engine::Image> m_waiting;
    float m_waiting_alpha = 1.0f;
    std::vector<Wiggle> m_wiggles;
    Along m_cut;
    Along m_trace;
};

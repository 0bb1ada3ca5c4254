#pragma once
// ParentalGate: the question a grown-up answers before the main menu leaves the game (the privacy
// page, the more-apps page, the rating page) or opens the parents' corner. A sum in words with
// four large answers (ParentalGateQuestion); a reader passes at once, a child tapping at random
// rarely does, and three misses in a row lock the gate for a while.
//
//   open_for(asker)  a gated button was pressed: a new question, or while locked the wait
//   Answer(button)   GateAnswer1..4: the right one closes the gate, then runs the asker's
//                    handlers; a wrong one closes it and opens nothing
//   Cancel           GateCancelButton: closes it, opens nothing
//   update           the locked face counts down; when the lock ends a question takes its place
//
// The misses and the lock belong to the run, not to the menu (statics), so leaving the menu and
// coming back neither clears the misses nor shortens the wait; the lock runs in real seconds.
// A child's game draws the questions from a generator seeded by the machine: the World's seed is
// the same at every launch unless --seed says otherwise, and a child could learn a fixed order of
// right buttons. Runs played by a script, or headless, draw them from the World's seeded
// generator, so a script's questions are the same at every run, in the window too.
// Every question records its right button on the recorder's "gate" channel ("GateAnswer3"), for
// scripts (`expect gate NAME`), and each step logs one line.

#include <vector>

#include "core/audioPlay.hpp"
#include "menus/ParentalGateQuestion.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/systems/random.hpp"

class ParentalGateButton;

class ParentalGate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gate;       // "ParentalGate": dim and card, hidden in the scene
    engine::Ref<engine::GameObject> card;       // pops in when the gate opens
    engine::Ref<engine::GameObject> ask_group;  // the question and the four answers
    engine::Ref<engine::Text> question_text;
    std::vector<engine::Ref<engine::GameObject>> answers;  // GateAnswer1..4, each with its own Text
    engine::Ref<engine::GameObject> locked_group;          // shown instead while the gate is locked
    engine::Ref<engine::Text> locked_text;                 // how long to wait, counting down
    float lock_seconds = 30.0f;                            // real seconds
    int misses_to_lock = 3;                                // wrong answers in a row

    static inline int missesInARow = 0;
    static inline double lockedUntil = -1.0;  // real time of the run at which the lock ends

    void start() override;
    void update() override;

    void open_for(ParentalGateButton& asker);
    void Answer(engine::GameObject* button);
    void Cancel();

    bool is_open() const;
    bool is_locked() const;
    const ParentalGateQuestion& question() const { return m_question; }

    // No misses and no lock, as at process start (test fixtures; the game never does this).
    static void resetForNewRun();

    static void bind(engine::ClassBinder<ParentalGate>& b);

private:
    void ask();
    void show_locked();
    void close();
    int seconds_left() const;

    engine::Random& questions();

    ParentalGateQuestion m_question;
    engine::Random m_own_random;  // the window's questions
    bool m_use_own_random = false;
    engine::Ref<ParentalGateButton> m_asker;
    engine::Ref<audioPlay> m_sound;
    int m_shown_seconds = -1;  // the countdown on the locked face, redrawn when it changes
};

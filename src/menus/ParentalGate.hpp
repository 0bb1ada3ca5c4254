#pragma once
// ParentalGate: the question a grown-up answers before the game leaves itself (the privacy page,
// the more-apps page, the rating page, the consent question's privacy link), opens the parents'
// corner, or resets all progress. Three digits in words to be tapped on a number pad
// (ParentalGateQuestion): a reader passes in a few seconds, random tapping passes less than once
// in a thousand answers, and three misses in a row lock the gate, each lock twice as long as the
// one before.
//
//   open_for(asker, on_passed)  a gated button was pressed: a fresh question, or while locked
//                    the wait
//   Digit(key)       GateKey0..9: the digit goes into the next empty slot; with the last slot
//                    filled the answer is judged: right closes the gate, then runs the asker's
//                    handlers; wrong closes it and opens nothing
//   Cancel           GateCancelButton: closes it, opens nothing
//   update           the locked face counts down; when the lock ends a question takes its place
//
// The misses and the locks belong to the run, not to the menu (statics), so leaving the menu and
// coming back neither clears the misses nor shortens the wait; the lock runs in real seconds.
// The first lock lasts lock_seconds, each further lock before a right answer twice the one
// before, up to max_lock_seconds; a right answer starts the count again.
// A child's game draws the questions from a generator seeded by the machine: the World's seed is
// the same at every launch unless --seed says otherwise, and a child could learn a fixed order of
// taps. Runs played by a script, or headless, draw them from the World's seeded generator, so a
// script's questions are the same at every run, in the window too.
// Every question records its answer in figures on the recorder's "gate" channel ("472"), for
// scripts (`expect gate 472`, then the three keys), and each step logs one line.

#include <string>
#include <vector>

#include "core/audioPlay.hpp"
#include "menus/ParentalGateQuestion.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/callbacks.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/systems/random.hpp"

class ParentalGate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gate;       // "ParentalGate": dim and card, hidden in the scene
    engine::Ref<engine::GameObject> card;       // pops in when the gate opens
    engine::Ref<engine::GameObject> ask_group;  // the question, the slots and the pad
    engine::Ref<engine::Text> question_text;
    std::vector<engine::Ref<engine::GameObject>> keys;   // GateKey0..9, in the order of their digits
    std::vector<engine::Ref<engine::GameObject>> slots;  // GateSlot1..3, each with a Text
    engine::Ref<engine::GameObject> locked_group;        // shown instead while the gate is locked
    engine::Ref<engine::Text> locked_text;               // how long to wait, counting down
    float lock_seconds = 30.0f;                          // real seconds, the first lock
    float max_lock_seconds = 960.0f;                     // the longest lock
    int misses_to_lock = 3;                              // wrong answers in a row

    static inline int missesInARow = 0;
    static inline int locksInARow = 0;        // locks since the last right answer
    static inline double lockedUntil = -1.0;  // real time of the run at which the lock ends

    void start() override;
    void update() override;

    // Opens for `asker`; `on_passed` (the asker's) runs, with the asker's object as its source,
    // once the question is answered right, and not at all if the gate is cancelled or failed.
    void open_for(engine::Behaviour& asker, const engine::Callbacks& on_passed);
    void Digit(engine::GameObject* key);
    void Cancel();

    bool is_open() const;
    bool is_locked() const;
    const ParentalGateQuestion& question() const { return m_question; }
    const std::string& entered() const { return m_entered; }
    // How long the next lock will last, in real seconds.
    float next_lock_seconds() const;

    // No misses and no lock, as at process start (test fixtures; the game never does this).
    static void resetForNewRun();

    static void bind(engine::ClassBinder<ParentalGate>& b);

private:
    void ask();
    void show_locked();
    void close();
    void judge();
    void show_entered();
    int seconds_left() const;

    engine::Random& questions();

    ParentalGateQuestion m_question;
    std::string m_entered;        // the digits tapped so far, in figures
    engine::Random m_own_random;  // the window's questions
    bool m_use_own_random = false;
    engine::Ref<engine::Behaviour> m_asker;
    const engine::Callbacks* m_on_passed = nullptr;  // the asker's: lives while m_asker does
    engine::Ref<audioPlay> m_sound;
    int m_shown_seconds = -1;  // the countdown on the locked face, redrawn when it changes
};

/*
 * Puts a question between a button and its handlers: open_for remembers the asker and shows a
 * fresh question or the locked face, Digit gathers taps until judge compares them with the answer,
 * and right, wrong and cancelled all end in close. The miss count, the lock count and the end of
 * the lock are static, so they outlast this object, while the question, the taps and the asker
 * belong to one opening. update has work only while the locked face is showing.
 */
#include "menus/ParentalGate.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <spdlog/spdlog.h>

#include "menus/ScreenHelpers.hpp"
#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"

namespace {

constexpr float k_pop_from = 0.85f;     // the card pops in from this scale
constexpr float k_pop_seconds = 0.15f;  // real seconds, so it pops even while the game is frozen

// Minutes are rounded up, so the message does not promise less than the wait: 91 seconds give (91
// + 59) / 60 = 2 minutes. Up to 90 the seconds are shown as they are, so the minutes are at least
// 2 and need no singular.
std::string locked_message(int seconds) {
    if (seconds > 90) {
        const int minutes = (seconds + 59) / 60;
        return "Please try again in " + std::to_string(minutes) + " minutes.";
    }
    return "Please try again in " + std::to_string(seconds) + (seconds == 1 ? " second." : " seconds.");
}

}  // namespace

void ParentalGate::bind(engine::ClassBinder<ParentalGate>& b) {
    b.field("gate", &ParentalGate::gate);
    b.field("card", &ParentalGate::card);
    b.field("ask_group", &ParentalGate::ask_group);
    b.field("question_text", &ParentalGate::question_text);
    b.field("keys", &ParentalGate::keys);
    b.field("slots", &ParentalGate::slots);
    b.field("locked_group", &ParentalGate::locked_group);
    b.field("locked_text", &ParentalGate::locked_text);
    b.field("lock_seconds", &ParentalGate::lock_seconds);
    b.field("max_lock_seconds", &ParentalGate::max_lock_seconds);
    b.field("misses_to_lock", &ParentalGate::misses_to_lock);
    b.method("Digit", &ParentalGate::Digit);
    b.method("Cancel", &ParentalGate::Cancel);
}

void ParentalGate::resetForNewRun() {
    missesInARow = 0;
    locksInARow = 0;
    lockedUntil = -1.0;
}

// Doubles lock_seconds once for each lock since the last right answer. With 30 and 960, no earlier
// lock gives 30, three give 240, and five or more give 960. The loop stops at the limit, so a high
// count does not double on, and the min trims a last step that overshoots it.
float ParentalGate::next_lock_seconds() const {
    double seconds = lock_seconds;
    for (int i = 0; i < locksInARow && seconds < max_lock_seconds; ++i) seconds *= 2.0;
    return static_cast<float>(std::min<double>(seconds, max_lock_seconds));
}

void ParentalGate::start() {
    if (engine::GameObject* clip = world().find("SoundClip")) m_sound = clip->get_component<audioPlay>();
    if (!world().backend().headless() && !world().settings().scripted) {
        // One draw fills the upper 32 bits of the seed and a second the lower.
        m_own_random.seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
        m_use_own_random = true;
    }
}

engine::Random& ParentalGate::questions() { return m_use_own_random ? m_own_random : world().random(); }

bool ParentalGate::is_open() const { return gate && gate->active_self(); }

bool ParentalGate::is_locked() const { return world().time().real_time < lockedUntil; }

int ParentalGate::seconds_left() const {
    // Rounded up, so 29.2 seconds left show as 30 and the count does not reach 0 while a visible
    // part of the wait remains. The epsilon keeps a remainder a hair above a whole second from
    // showing one second too many; once the lock is over the result is held at 0.
    return std::max(0, static_cast<int>(std::ceil(lockedUntil - world().time().real_time - engine::k_time_epsilon)));
}

void ParentalGate::update() {
    if (!is_open() || !locked_group || !locked_group->active_self()) return;
    if (!is_locked()) {
        ask();  // the wait is over while the grown-up watched it: the question comes at once
        return;
    }
    // Runs every frame, but the text is rebuilt only when the whole number of seconds changes.
    if (const int left = seconds_left(); left != m_shown_seconds && locked_text) {
        m_shown_seconds = left;
        locked_text->text = locked_message(left);
    }
}

void ParentalGate::open_for(engine::Behaviour& asker, const engine::Callbacks& on_passed) {
    if (is_open()) return;  // a second gated button under the dim cannot be pressed; a script could
    m_asker = &asker;
    m_on_passed = &on_passed;
    spdlog::info("ParentalGate: asked for {}", asker.game_object().name());
    engine::GameObject& root = engine::require_field(gate, "gate");
    root.set_active(true);
    if (engine::GameObject* c = card.get()) {
        c->rect().set_local_scale({k_pop_from, k_pop_from, 1.0f});
        world().tweens().scale_to(*c, {1.0f, 1.0f, 1.0f}, k_pop_seconds, true, engine::Easing::BackOut, true);
    }
    if (is_locked()) {
        show_locked();
    } else {
        ask();
    }
}

// Serves both a fresh opening and the end of a watched lock, so it clears earlier taps and swaps
// the locked face for the question itself.
void ParentalGate::ask() {
    m_question = ParentalGateQuestion::draw(questions());
    m_entered.clear();
    engine::require_field(question_text, "question_text").text = m_question.text;
    show_entered();
    engine::require_field(ask_group, "ask_group").set_active(true);
    if (locked_group) locked_group->set_active(false);
    world().recorder().record("gate", m_question.answer());
    spdlog::info("ParentalGate: asks {} (answer: {})", m_question.text, m_question.answer());
}

// Each slot shows its digit once tapped, and nothing before.
void ParentalGate::show_entered() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::GameObject& slot = engine::require_field(slots[i], "slots");
        engine::require_component<engine::Text>(slot, "text").text =
            i < m_entered.size() ? std::string(1, m_entered[i]) : std::string();
    }
}

void ParentalGate::show_locked() {
    if (ask_group) ask_group->set_active(false);
    engine::require_field(locked_group, "locked_group").set_active(true);
    // Remembered here so that update leaves the text alone until the next second.
    m_shown_seconds = seconds_left();
    engine::require_field(locked_text, "locked_text").text = locked_message(m_shown_seconds);
    spdlog::info("ParentalGate: locked for {} more seconds", m_shown_seconds);
}

void ParentalGate::Digit(engine::GameObject* key) {
    if (!is_open() || !ask_group || !ask_group->active_self() || !key) return;
    // The digit is the key's position in keys, so the order of that list matters: the entry at
    // index 3 types '3'. An object that is not in the list is ignored.
    const auto found = std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.get() == key; });
    if (found == keys.end()) return;
    if (m_sound) menus::play_sound(m_sound, 0);
    m_entered += static_cast<char>('0' + (found - keys.begin()));
    show_entered();
    // judge closes the gate whichever way it goes, and close empties m_entered, so a fourth digit
    // is never added to an answer.
    if (m_entered.size() >= static_cast<std::size_t>(ParentalGateQuestion::k_digits)) judge();
}

void ParentalGate::judge() {
    if (m_entered == m_question.answer()) {
        missesInARow = 0;
        locksInARow = 0;
        spdlog::info("ParentalGate: passed");
        // Both are copied out first because close resets the members. The handlers are part of the
        // asker, so they are run only if the asker still exists.
        engine::Ref<engine::Behaviour> asker = m_asker;
        const engine::Callbacks* on_passed = m_on_passed;
        close();
        // After closing, so that what the asker opens (the parents' corner) is not under the gate.
        if (engine::Behaviour* b = asker.get()) on_passed->invoke(&b->game_object());
        return;
    }
    ++missesInARow;
    if (missesInARow >= misses_to_lock) {
        // Read before locksInARow goes up: the other way round, the first lock would last 60
        // seconds instead of 30. The misses go back to 0 so that the full number of tries is there
        // again after the wait.
        const float seconds = next_lock_seconds();
        missesInARow = 0;
        ++locksInARow;
        lockedUntil = world().time().real_time + seconds;
        spdlog::info("ParentalGate: wrong answer, {} in a row: locked for {} s", misses_to_lock, seconds);
    } else {
        spdlog::info("ParentalGate: wrong answer, {} in a row", missesInARow);
    }
    close();
}

void ParentalGate::Cancel() {
    if (!is_open()) return;
    if (m_sound) menus::play_sound(m_sound, 0);
    spdlog::info("ParentalGate: cancelled");
    close();
}

void ParentalGate::close() {
    m_asker.reset();
    m_on_passed = nullptr;
    m_entered.clear();
    // seconds_left never returns -1, so no real count can match it.
    m_shown_seconds = -1;
    if (gate) gate->set_active(false);
}

#include "workshop/tools/StageCelebration.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

using Step = engine::TweenSystem::SequenceStep;
constexpr float k_pi = std::numbers::pi_v<float>;

// The dance: a hop, a twirl with a little lift, a smaller hop (seconds, canvas units, degrees).
// The twirl is a sway about her feet with two quick turns: she faces the other way (mirrored) for
// the middle half of it. A turn is a flip, not a squeeze through zero width, so every picture is
// drawn at the size it already has and nothing is rasterised again for the dance.
constexpr float k_hop_seconds = 0.3f;
constexpr float k_twirl_seconds = 0.6f;
constexpr float k_dance_seconds = 2 * k_hop_seconds + k_twirl_seconds;
constexpr float k_first_hop = 50.0f;
constexpr float k_twirl_lift = 24.0f;
constexpr float k_twirl_sway = 8.0f;
constexpr float k_second_hop = 36.0f;

// The cheering girl: she pops up beside the coin panel's Next button, wholly inside the screen,
// hops, twirls, hops again and shrinks away.
constexpr engine::Vec2 k_cheer_peek{276.0f, -452.0f};
constexpr float k_cheer_scale = 0.40f;
constexpr float k_cheer_rise_seconds = 0.35f;
constexpr float k_cheer_hop = 30.0f;
constexpr float k_cheer_hop_seconds = 0.15f;
constexpr float k_cheer_turn_seconds = 0.18f;
constexpr float k_cheer_stay_seconds = 0.6f;

// Confetti: each piece starts above the top edge (higher ones come in later) and flutters down a
// screen's height while it turns and drifts; all fade together, wherever they are by then.
constexpr float k_confetti_spread = 660.0f;
constexpr float k_confetti_top = 650.0f;
constexpr int k_confetti_stagger = 280;  // canvas units above k_confetti_top, at most
constexpr float k_confetti_fall = 1100.0f;
constexpr float k_confetti_fade_at = 2.1f;
constexpr float k_fade_seconds = 0.4f;

// Stars: out from one point in a flat fan over it (so they cover neither her face nor the coin
// panel's rows), growing, then fading.
constexpr float k_sparkle_distance = 190.0f;
constexpr float k_sparkle_wide = 1.4f;  // the fan's reach across and up, times the distance
constexpr float k_sparkle_high = 0.7f;
constexpr float k_sparkle_seconds = 0.5f;
constexpr float k_sparkle_hold = 0.5f;

// The coin panel shows this long after the party began at the earliest, popping in over the
// last part of it; both together end at the panel's first tick (1 s after it opens).
constexpr float k_admire_seconds = 0.85f;
constexpr float k_panel_pop_seconds = 0.15f;

// The longest of the routines, with room for the last fades: the pause watch runs this long.
constexpr float k_party_seconds = 2.8f;  // also covers the cheering girl (2.6 s)

bool shown(const engine::GameObject& o) {
    if (!o.active_in_hierarchy()) return false;
    const auto* picture = o.get_component<engine::Image>();
    return picture && picture->enabled();
}

// Where the troupe is in its dance at time t: how high, how far it leans (degrees, about its
// feet) and which way it faces (1 as in the scene, -1 mirrored).
struct DancePose {
    float up = 0.0f;
    float lean = 0.0f;
    float facing = 1.0f;
};
DancePose dance_at(float t) {
    if (t < k_hop_seconds) return {k_first_hop * std::sin(k_pi * t / k_hop_seconds), 0.0f, 1.0f};
    t -= k_hop_seconds;
    if (t < k_twirl_seconds) {
        const float u = t / k_twirl_seconds;
        return {k_twirl_lift * std::sin(k_pi * u), k_twirl_sway * std::sin(2.0f * k_pi * u),
                u >= 0.25f && u < 0.75f ? -1.0f : 1.0f};
    }
    t -= k_twirl_seconds;
    if (t < k_hop_seconds) return {k_second_hop * std::sin(k_pi * t / k_hop_seconds), 0.0f, 1.0f};
    return {};
}

void set_alpha(engine::GameObject& piece, float a) {
    if (auto* picture = piece.get_component<engine::Image>()) picture->color.a = a;
}

void fade_out(engine::TweenSystem& tweens, engine::GameObject& piece) {
    if (auto* picture = piece.get_component<engine::Image>()) {
        engine::Color clear = picture->color;
        clear.a = 0.0f;
        tweens.color_to(*picture, clear, k_fade_seconds);
    }
}

}  // namespace

void StageCelebration::bind(engine::ClassBinder<StageCelebration>& b) {
    b.field("stage", &StageCelebration::stage);
    b.field("finished_shows", &StageCelebration::finished_shows);
    b.field("troupe", &StageCelebration::troupe);
    b.field("axis_x", &StageCelebration::axis_x);
    b.field("feet_y", &StageCelebration::feet_y);
    b.field("pieces", &StageCelebration::pieces);
    b.field("confetti", &StageCelebration::confetti);
    b.field("sparkles", &StageCelebration::sparkles);
    b.field("sparkle_at", &StageCelebration::sparkle_at);
    b.field("cheer_girl", &StageCelebration::cheer_girl);
    b.field("cheer_sprites", &StageCelebration::cheer_sprites);
    b.field("sound", &StageCelebration::sound);
    b.field("coins_panel", &StageCelebration::coins_panel);
    b.routine("Dance", &StageCelebration::Dance);
    b.routine("Cheer", &StageCelebration::Cheer);
    b.routine("Confetti", &StageCelebration::Confetti);
    b.routine("Sparkles", &StageCelebration::Sparkles);
}

void StageCelebration::awake() { m_rest.reserve(troupe.size()); }

void StageCelebration::start() { m_was_finished = finished(); }

bool StageCelebration::finished() const {
    using SV = StaticVariables;
    switch (stage) {
        case 1:
            return finished_shows && shown(*finished_shows);
        case 2:
            return SV::LowerPieceCut;
        case 3:
            return SV::SewingDone;
        case 4:
            return SV::SandlesPick && SV::ButtonsPick && SV::HandBagPick && SV::ClipsPick;
        default:
            return false;
    }
}

void StageCelebration::update() {
    if (!m_celebrated) {
        const bool now_finished = finished();
        if (now_finished && !m_was_finished) celebrate();
        m_was_finished = now_finished;
        return;
    }
    // The pieces show for the party and hide while the game is frozen; game time stands still
    // then, so the party's end does not come closer meanwhile.
    if (!pieces) return;
    const bool show = world().time().game_time < m_party_until && world().time().time_scale != 0.0f;
    if (pieces->active_self() != show) pieces->set_active(show);
}

// After every update: the panel opened this frame (by TouchTools' update or a Done button) is held
// before the frame is drawn.
void StageCelebration::late_update() {
    const bool open = coins_panel && coins_panel->active_self();
    if (open && !m_panel_was_open && m_celebrated) {
        const auto since = static_cast<float>(world().time().game_time - m_party_began);
        if (since < k_admire_seconds) start_routine(AdmireBeforePanel(k_admire_seconds - since), "AdmireBeforePanel");
    }
    m_panel_was_open = open;
}

engine::Routine StageCelebration::AdmireBeforePanel(float seconds) {
    engine::Ref<engine::GameObject> panel = coins_panel;
    const engine::Vec3 whole = panel->rect().local_scale();
    const float hold = std::max(0.0f, seconds - k_panel_pop_seconds);
    panel->rect().set_local_scale({0.0f, 0.0f, whole.z});
    if (hold > 0.0f) co_await engine::wait(hold);
    if (!panel) co_return;
    world().tweens().scale_to(*panel, whole, std::min(seconds, k_panel_pop_seconds), true, engine::Easing::BackOut);
}

void StageCelebration::celebrate() {
    if (m_celebrated) return;
    m_celebrated = true;
    m_party_began = world().time().game_time;
    m_party_until = m_party_began + k_party_seconds;
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !sound.empty())
        source->play_one_shot(sound);
    if (pieces) pieces->set_active(true);
    start_routine(troupe.empty() ? Cheer() : Dance(), troupe.empty() ? "Cheer" : "Dance");
    start_routine(Confetti(), "Confetti");
    start_routine(Sparkles(), "Sparkles");
}

// --- the girl ------------------------------------------------------------------------------------

// Each member is placed as if all hung from one parent standing at (axis_x, feet_y): the parent
// is mirrored about the axis when `facing` is -1 (so what she holds changes hands as she turns),
// leans by `lean` degrees about her feet and is lifted by `up`. The members are full-canvas
// layers, unturned at rest, so a member's turn is the lean itself.
void StageCelebration::place_troupe(float up, float lean, float facing) {
    const float a = lean * k_pi / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (std::size_t i = 0; i < troupe.size() && i < m_rest.size(); ++i) {
        engine::GameObject* member = troupe[i].get();
        if (!member) continue;
        const Rest& r = m_rest[i];
        const float dx = (r.at.x - axis_x) * facing;
        const float dy = r.at.y - feet_y;
        member->rect().set_anchored_position({axis_x + dx * c - dy * s, feet_y + dx * s + dy * c + up});
        member->rect().set_local_rotation({r.turn.x, r.turn.y, r.turn.z + lean});
        member->rect().set_local_scale({r.scale.x * facing, r.scale.y, r.scale.z});
    }
}

engine::Routine StageCelebration::Dance() {
    m_rest.clear();
    for (const auto& member : troupe)
        m_rest.push_back(member ? Rest{member->rect().anchored_position(), member->rect().local_rotation(),
                                       member->rect().local_scale()}
                                : Rest{});
    const double begun = world().time().game_time;
    for (;;) {
        co_await engine::next_frame();
        const auto t = static_cast<float>(world().time().game_time - begun);
        if (t >= k_dance_seconds) break;
        const DancePose p = dance_at(t);
        place_troupe(p.up, p.lean, p.facing);
    }
    // Exactly as she was: the rest values themselves, not a pose computed back to them.
    for (std::size_t i = 0; i < troupe.size() && i < m_rest.size(); ++i) {
        engine::GameObject* member = troupe[i].get();
        if (!member) continue;
        member->rect().set_anchored_position(m_rest[i].at);
        member->rect().set_local_rotation(m_rest[i].turn);
        member->rect().set_local_scale(m_rest[i].scale);
    }
}

engine::Routine StageCelebration::Cheer() {
    engine::Ref<engine::GameObject> girl = cheer_girl;
    if (!girl) co_return;
    const int n = StaticVariables::CharacterSelected;
    if (n >= 1 && n <= static_cast<int>(cheer_sprites.size()))
        set_sprite(*girl, cheer_sprites[static_cast<std::size_t>(n - 1)]);
    girl->set_active(true);
    girl->rect().set_anchored_position(k_cheer_peek);
    girl->rect().set_local_scale({0.0f, 0.0f, 1.0f});
    auto& tweens = world().tweens();
    tweens.scale_to(*girl, {k_cheer_scale, k_cheer_scale, 1.0f}, k_cheer_rise_seconds, true, engine::Easing::BackOut);
    const auto at = [](engine::Vec2 p, float up) { return engine::Vec3{p.x, p.y + up, 0.0f}; };
    tweens.play_sequence(
        *girl,
        {
            Step{Step::Kind::Move, at(k_cheer_peek, 0), k_cheer_rise_seconds, engine::Easing::Linear},
            Step{Step::Kind::Move, at(k_cheer_peek, k_cheer_hop), k_cheer_hop_seconds, engine::Easing::QuadInOut},
            Step{Step::Kind::Move, at(k_cheer_peek, 0), k_cheer_hop_seconds, engine::Easing::QuadInOut},
        });
    co_await engine::wait(k_cheer_rise_seconds + 2 * k_cheer_hop_seconds);
    if (!girl) co_return;
    // The twirl, as in the dance: she leans one way, turns round (a flip), leans back, turns again.
    tweens.play_sequence(
        *girl, {
                   Step{Step::Kind::Rotate, {0, 0, k_twirl_sway}, k_cheer_turn_seconds, engine::Easing::QuadInOut},
                   Step{Step::Kind::Rotate, {0, 0, -k_twirl_sway}, 2 * k_cheer_turn_seconds, engine::Easing::QuadInOut},
                   Step{Step::Kind::Rotate, {0, 0, 0}, k_cheer_turn_seconds, engine::Easing::QuadInOut},
               });
    co_await engine::wait(k_cheer_turn_seconds);
    if (!girl) co_return;
    girl->rect().set_local_scale({-k_cheer_scale, k_cheer_scale, 1.0f});
    co_await engine::wait(2 * k_cheer_turn_seconds);
    if (!girl) co_return;
    girl->rect().set_local_scale({k_cheer_scale, k_cheer_scale, 1.0f});
    tweens.play_sequence(
        *girl,
        {
            Step{Step::Kind::Move, at(k_cheer_peek, 0), k_cheer_turn_seconds, engine::Easing::Linear},
            Step{Step::Kind::Move, at(k_cheer_peek, k_cheer_hop), k_cheer_hop_seconds, engine::Easing::QuadInOut},
            Step{Step::Kind::Move, at(k_cheer_peek, 0), k_cheer_hop_seconds, engine::Easing::QuadInOut},
            Step{Step::Kind::Move, at(k_cheer_peek, 0), k_cheer_stay_seconds, engine::Easing::Linear},
        });
    co_await engine::wait(k_cheer_turn_seconds + 2 * k_cheer_hop_seconds + k_cheer_stay_seconds);
    if (!girl) co_return;
    tweens.scale_to(*girl, {0.0f, 0.0f, 1.0f}, k_cheer_rise_seconds, true, engine::Easing::BackIn);
    co_await engine::wait(k_cheer_rise_seconds);
    if (girl) girl->set_active(false);
}

// --- confetti and stars --------------------------------------------------------------------------

engine::Routine StageCelebration::Confetti() {
    auto& tweens = world().tweens();
    const std::size_t n = confetti.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* piece = confetti[i].get();
        if (!piece) continue;
        // A fixed scatter (not the game's random numbers, which the stages' own draws rely on).
        const auto k = static_cast<int>(i);
        const float x = -k_confetti_spread / 2 +
                        k_confetti_spread * (static_cast<float>(i) + 0.5f) / static_cast<float>(n) +
                        static_cast<float>((k * 23) % 31 - 15);
        const float y = k_confetti_top + static_cast<float>((k * 53) % k_confetti_stagger);
        const float drift = static_cast<float>((k * 37) % 90 - 45);
        const float seconds = 2.0f + static_cast<float>((k * 29) % 60) / 100.0f;
        const float spin = (k % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(300 + (k * 47) % 300);
        piece->set_active(true);
        piece->rect().set_anchored_position({x, y});
        piece->rect().set_local_rotation({0.0f, 0.0f, static_cast<float>((k * 61) % 360)});
        piece->rect().set_local_scale({1.0f, 1.0f, 1.0f});
        set_alpha(*piece, 1.0f);
        tweens.move_to(*piece, {x + drift, y - k_confetti_fall, 0.0f}, seconds, engine::Easing::Linear);
        tweens.play_sequence(*piece, {Step{Step::Kind::Rotate,
                                           {0.0f, 0.0f, piece->rect().local_rotation().z + spin},
                                           seconds,
                                           engine::Easing::Linear}});
    }
    co_await engine::wait(k_confetti_fade_at);
    for (const auto& piece : confetti)
        if (piece) fade_out(tweens, *piece);
    co_await engine::wait(k_fade_seconds);
    for (const auto& piece : confetti)
        if (piece) piece->set_active(false);
}

engine::Routine StageCelebration::Sparkles() {
    auto& tweens = world().tweens();
    const float step = k_pi / static_cast<float>(sparkles.empty() ? 1 : sparkles.size());
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        engine::GameObject* star = sparkles[i].get();
        if (!star) continue;
        const float a = step * (static_cast<float>(i) + 0.5f);
        star->set_active(true);
        star->rect().set_anchored_position(sparkle_at);
        star->rect().set_local_scale({0.4f, 0.4f, 1.0f});
        set_alpha(*star, 1.0f);
        tweens.move_to(*star,
                       {sparkle_at.x + k_sparkle_wide * k_sparkle_distance * std::cos(a),
                        sparkle_at.y + k_sparkle_high * k_sparkle_distance * std::sin(a), 0.0f},
                       k_sparkle_seconds, engine::Easing::BackOut);
        tweens.scale_to(*star, {1.0f, 1.0f, 1.0f}, k_sparkle_seconds, true, engine::Easing::BackOut);
    }
    co_await engine::wait(k_sparkle_seconds + k_sparkle_hold);
    for (const auto& star : sparkles)
        if (star) fade_out(tweens, *star);
    co_await engine::wait(k_fade_seconds);
    for (const auto& star : sparkles)
        if (star) star->set_active(false);
}

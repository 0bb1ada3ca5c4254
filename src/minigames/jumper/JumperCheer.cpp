/*
 * Polls the game each frame and turns changes into sounds: the previous rise and the previous
 * visibility are stored, so a sound plays on the crossing and not throughout the state. Game over
 * is tested first and handled once, after which update does nothing.
 */
#include "minigames/jumper/JumperCheer.hpp"

#include "minigames/jumper/GameControl.hpp"
#include "minigames/jumper/GameGUI.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/tweener.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr float k_bounce_speed = 5.0f;  // world units a second upwards: a jump has just begun
constexpr float k_badge_pop_seconds = 0.4f;
}  // namespace

void JumperCheer::bind(engine::ClassBinder<JumperCheer>& b) {
    b.field("player", &JumperCheer::player);
    b.field("view", &JumperCheer::view);
    b.field("badge", &JumperCheer::badge);
    b.field("view_half_height", &JumperCheer::view_half_height);
    b.field("bounce", &JumperCheer::bounce);
    b.field("fall", &JumperCheer::fall);
    b.field("game_over", &JumperCheer::game_over);
    b.field("best", &JumperCheer::best);
}

void JumperCheer::start() {
    // Without a GameGUI the value stays 0, and a single coin then counts as a new best.
    if (GameGUI* gui = GameGUI::SP.get()) m_best_at_start = gui->bestScore;
    if (badge) badge->set_active(false);
}

void JumperCheer::play(const engine::AudioClip& clip) {
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !clip.empty())
        source->play_one_shot(clip);
}

void JumperCheer::update() {
    if (m_over) return;
    const auto* control = view ? view->get_component<GameControl>() : nullptr;
    // Checked before the player reference, because GameOver destroys the player and the return
    // below would otherwise skip the ending.
    if (control && control->Game_Over) {
        end_of_game();
        return;
    }
    if (!player || !view) return;
    if (const auto* body = player->get_component<engine::Rigidbody>()) {
        const float rise = body->velocity().y;
        // Plays on the way up through 5: a rise going from 0 to 12 sounds, 12 to 11 does not. It
        // can sound again once the rise has been 5 or less.
        if (rise > k_bounce_speed && m_last_rise <= k_bounce_speed) play(bounce);
        m_last_rise = rise;
    }
    // With the view at 50 the edge is at 32.22, so the fall is heard before GameControl ends the
    // game at 28 below.
    const bool out_of_sight = player->rect().world_position().y < view->rect().world_position().y - view_half_height;
    if (out_of_sight && !m_out_of_sight) play(fall);
    m_out_of_sight = out_of_sight;
}

void JumperCheer::end_of_game() {
    m_over = true;
    // The same strict comparison as CheckHighscore, made against the starting value, so it holds
    // whether or not the new best has been saved yet.
    m_new_best = Playermovement::coins > m_best_at_start;
    play(m_new_best ? best : game_over);
    if (!m_new_best || !badge) return;
    // Read before the scale is zeroed, since it is the size the pop grows back to.
    const engine::Vec3 rest = badge->rect().local_scale();
    badge->set_active(true);
    badge->rect().set_local_scale({0.0f, 0.0f, rest.z});
    world().tweens().scale_to(*badge, rest, k_badge_pop_seconds, true, engine::Easing::BackOut, true);
    if (auto* pulse = badge->get_component<engine::TweenScale>()) pulse->set_enabled(true);
}

/*
 * Runs the wardrobe's girls on game time: a repeating timer picks who blinks, a tap starts a happy
 * face, a hop and a cheer, and update() takes the face away when its time is up. start() must
 * record the girls' resting places before the first hop, since hops are measured from them. Girls,
 * m_rest and m_happy_until share one index. Leaving goes through BackButton() for the arrow and
 * the back key alike, and m_leaving lets it happen once.
 */
#include "menus/WardrobeScreen.hpp"

#include "ads/AdsManager.hpp"
#include "menus/Exit.hpp"
#include "menus/ScreenHelpers.hpp"
#include "platform/backends/input.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace {

using Step = engine::TweenSystem::SequenceStep;

constexpr int k_sound_button = 0;
constexpr int k_blink_child = 0;
constexpr int k_happy_child = 1;
constexpr int k_main_menu = 1;  // build index
constexpr float k_leave_after = 0.5f;
// A blink lasts 0.6 + 0.4 = 1.0 s from the moment it is picked, so it is over before the next pick
// at 2.0 s. A longer blink would overlap the next girl's.
constexpr float k_blink_period = 2.0f;
constexpr float k_blink_after = 0.6f;
constexpr float k_eyes_closed = 0.4f;
// Her hops: as high and as quick as the Preparation girl's when she likes the cloth.
constexpr float k_hop_high = 34.0f;
constexpr float k_hop_low = 16.0f;
constexpr float k_hop_up_seconds = 0.16f;
constexpr float k_hop_down_seconds = 0.14f;

// Null when the child is absent or has no Image; callers then leave out that face and carry on.
engine::Image* child_image(engine::GameObject& figure, int index) {
    engine::GameObject* c = figure.child(index);
    return c ? c->get_component<engine::Image>() : nullptr;
}

}  // namespace

// The names given to invoke, invoke_repeating and start_routine below are these same strings, so a
// renamed method has to change in both places.
void WardrobeScreen::bind(engine::ClassBinder<WardrobeScreen>& b) {
    b.field("Girls", &WardrobeScreen::Girls);
    b.field("cheer", &WardrobeScreen::cheer);
    b.field("happy_seconds", &WardrobeScreen::happy_seconds);
    b.field("back_key_after", &WardrobeScreen::back_key_after);
    b.method("GirlTapped", &WardrobeScreen::GirlTapped);
    b.method("BackButton", &WardrobeScreen::BackButton);
    b.method("LeaveWardrobe", &WardrobeScreen::LeaveWardrobe);
    b.method("ToggleEyes", &WardrobeScreen::ToggleEyes);
    b.routine("EyeBlink", &WardrobeScreen::EyeBlink);
}

void WardrobeScreen::start() {
    m_sound = &menus::sound_player(world());
    for (std::size_t i = 0; i < Girls.size() && i < m_rest.size(); ++i)
        if (Girls[i]) m_rest[i] = Girls[i]->rect().anchored_position();
    m_back_key_from = world().time().game_time + back_key_after;
    invoke_repeating("ToggleEyes", k_blink_period, k_blink_period);
    // The main menu's banner would stay up over this screen: it shows none.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HIDE_BANNER();
}

void WardrobeScreen::update() {
    const double now = world().time().game_time;
    for (std::size_t i = 0; i < Girls.size() && i < m_happy_until.size(); ++i) {
        // 0.0 means that no happy face is due to end. A tap at 10.0 s sets 11.4 with the default;
        // another at 11.0 moves it to 12.4, so the face stays on without a gap.
        if (m_happy_until[i] == 0.0 || now < m_happy_until[i] || !Girls[i]) continue;
        m_happy_until[i] = 0.0;
        if (engine::Image* face = child_image(*Girls[i], k_happy_child)) face->set_enabled(false);
    }
    if (!m_leaving && now >= m_back_key_from && world().input().key_down(engine::Key::Back)) BackButton();
}

// Stops at the size of m_rest as well as Girls, so an index from here is valid in both fixed
// arrays of three; -1 covers null and unknown figures.
int WardrobeScreen::index_of(const engine::GameObject* figure) const {
    for (std::size_t i = 0; i < Girls.size() && i < m_rest.size(); ++i)
        if (figure && Girls[i].get() == figure) return static_cast<int>(i);
    return -1;
}

void WardrobeScreen::GirlTapped(engine::GameObject* figure) {
    const int i = index_of(figure);
    if (i < 0) return;
    const auto at = static_cast<std::size_t>(i);
    if (engine::Image* face = child_image(*figure, k_happy_child)) face->set_enabled(true);
    m_happy_until[at] = world().time().game_time + happy_seconds;
    hop(*figure, m_rest[at]);
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !cheer.empty())
        source->play_one_shot(cheer);
}

// Each move ends on a place given from her rest, so a second tap during a hop still leaves her
// where the scene put her.
void WardrobeScreen::hop(engine::GameObject& figure, engine::Vec2 rest) {
    auto& tweens = world().tweens();
    // A hop still under way is ended first, or two sequences would be moving her at the same time.
    tweens.stop_sequences(figure);
    const float z = figure.rect().local_z();
    const auto up = [&](float height) { return engine::Vec3{rest.x, rest.y + height, z}; };
    // From a rest height of 100 she goes to 134, 100, 116 and 100, in 0.16 + 0.14 + 0.16 + 0.14 =
    // 0.6 s. Her depth is passed on as it was, because a move sets all three coordinates.
    tweens.play_sequence(figure,
                         {
                             Step{Step::Kind::Move, up(k_hop_high), k_hop_up_seconds, engine::Easing::QuadInOut},
                             Step{Step::Kind::Move, up(0), k_hop_down_seconds, engine::Easing::QuadInOut},
                             Step{Step::Kind::Move, up(k_hop_low), k_hop_up_seconds, engine::Easing::QuadInOut},
                             Step{Step::Kind::Move, up(0), k_hop_down_seconds, engine::Easing::QuadInOut},
                         });
}

void WardrobeScreen::BackButton() {
    // The scene changes half a second later, so the arrow can be tapped again meanwhile; without
    // this guard each tap would repeat the sound and schedule another load.
    if (m_leaving) return;
    m_leaving = true;
    // As every screen that leaves: the back key waits for the next screen's own delay.
    Exit::stopAtLoading = true;
    menus::play_sound(m_sound, k_sound_button);
    invoke("LeaveWardrobe", k_leave_after);
}

void WardrobeScreen::LeaveWardrobe() { world().load_scene(k_main_menu); }

void WardrobeScreen::ToggleEyes() {
    const int count = static_cast<int>(Girls.size());
    if (count == 0) return;
    int k = world().random().range(0, count);
    // A repeated pick moves on to the next girl, wrapping at the end: with three girls, 2 after 2
    // becomes (2 + 1) % 3 = 0. With a single girl the step leads back to her.
    if (k == m_last_blink) k = (k + 1) % count;
    m_last_blink = k;
    if (Girls[static_cast<std::size_t>(k)]) start_routine("EyeBlink", Girls[static_cast<std::size_t>(k)].get());
}

engine::Routine WardrobeScreen::EyeBlink(engine::GameObject* figure) {
    // The figure may go away during either wait, so the routine holds a Ref and tests it again
    // after each one instead of using the raw pointer.
    engine::Ref<engine::GameObject> girl = figure;
    co_await engine::wait(k_blink_after);
    if (!girl) co_return;
    if (engine::Image* eyes = child_image(*girl, k_blink_child)) eyes->set_enabled(true);
    co_await engine::wait(k_eyes_closed);
    if (!girl) co_return;
    if (engine::Image* eyes = child_image(*girl, k_blink_child)) eyes->set_enabled(false);
}

#include "workshop/tools/ToolFeedback.hpp"

#include <algorithm>
#include <cmath>

#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/stages/Stages.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

using Step = engine::TweenSystem::SequenceStep;

// The "no" of a wrong drop: four swings that die away. The shake of a tool not ready yet is
// smaller and quicker, so that the two read differently.
constexpr float k_wrong_degrees = 12.0f;
constexpr float k_wrong_seconds = 0.5f;
constexpr int k_wrong_swings = 4;
constexpr float k_locked_degrees = 6.0f;
constexpr float k_locked_seconds = 0.28f;
constexpr int k_locked_swings = 3;

// A sound every so many drag steps that moved the tool: about four snips a second along a cut,
// and a scratch a little more often along a chalk line.
constexpr int k_cut_every = 14;
constexpr int k_trace_every = 10;
constexpr float k_still = 0.01f;  // canvas units or degrees: less is no move

constexpr std::size_t k_wiggles_kept = 8;
constexpr float k_flight_seconds = 0.22f;

// What shows a tool: its own image, or for a table drawn by its first child (a dress-up item
// lies over a clear touch area), that child's.
engine::Image* picture_of(engine::GameObject& o) {
    auto* own = o.get_component<engine::Image>();
    if (own && own->color.a > 0.0f) return own;
    if (!o.children().empty())
        if (auto* first = o.children().front()->get_component<engine::Image>(); first && first->color.a > 0.0f)
            return first;
    return own;
}

bool shown(const engine::GameObject& o) {
    if (!o.active_in_hierarchy()) return false;
    const auto* picture = o.get_component<engine::Image>();
    return picture && picture->enabled();
}

// The cloth roll she does not like is locked by the basket rule too, but it is a "no".
bool refused(const engine::GameObject& table) {
    return table.name().starts_with("ClothTable") && !StaticVariables::ClothSelected;
}

}  // namespace

void ToolFeedback::bind(engine::ClassBinder<ToolFeedback>& b) {
    b.field("wrong", &ToolFeedback::wrong);
    b.field("locked", &ToolFeedback::locked);
    b.field("drop_tables", &ToolFeedback::drop_tables);
    b.field("drop_sounds", &ToolFeedback::drop_sounds);
    b.field("cut", &ToolFeedback::cut);
    b.field("trace", &ToolFeedback::trace);
    b.field("ghost", &ToolFeedback::ghost);
    b.routine("ReturnHome", &ToolFeedback::ReturnHome);
}

void ToolFeedback::awake() { m_wiggles.reserve(k_wiggles_kept); }

// --- gestures ------------------------------------------------------------------------------------

void ToolFeedback::drag_began(engine::GameObject& table) {
    if (m_flying_for.get() == &table) {  // taken again on its way home
        stop_routine("ReturnHome");
        land();
    }
    m_gesture = &table;
    m_answered = false;
}

void ToolFeedback::drag_moved(engine::GameObject& table) {
    if (m_answered || m_gesture.get() != &table || !is_locked(table)) return;
    m_answered = true;
    right_drop(table);
}

// One answer per gesture: a table that its rule gave back before the finger lifted (a dress-up
// item is free again 0.4 s after its drop) and that the release then sends home was still dropped
// right.
void ToolFeedback::drag_ended(engine::GameObject& table, engine::GameObject* moved) {
    const bool ours = m_gesture.get() == &table;
    const bool answered = ours && m_answered;
    m_gesture = nullptr;
    m_answered = false;
    m_released = nullptr;
    if (answered) return;
    if (ours && is_locked(table)) {
        right_drop(table);
    } else if (moved) {
        m_released = moved;
        m_released_at = moved->rect().world_position();
        play(wrong);
    }
}

void ToolFeedback::went_home(engine::GameObject& table) {
    if (m_released) wrong_drop(table);
}

void ToolFeedback::pressed(engine::GameObject& table) {
    if (!findToolTable(table.name()) || !is_locked(table) || !shown(table)) return;
    wiggle(table, k_locked_degrees, k_locked_seconds, k_locked_swings);
    play(locked);
}

// What flies home is what the finger let go of: the table itself (hidden at home until the copy
// lands) or a separate tool (which the release hid) flying back to its table.
void ToolFeedback::wrong_drop(engine::GameObject& table) {
    engine::GameObject* moved = m_released.get();
    m_released = nullptr;
    if (m_flying_for) {
        stop_routine("ReturnHome");
        land();
    }
    engine::GameObject* flier = ghost.get();
    const bool itself = moved == &table;
    engine::Image* picture = moved ? (itself ? picture_of(table) : moved->get_component<engine::Image>()) : nullptr;
    if (!flier || !picture || picture->sprite.empty()) {
        wiggle(table, k_wrong_degrees, k_wrong_seconds, k_wrong_swings);
        return;
    }
    const engine::RectTransform& shape = picture->game_object().rect();
    engine::Image& look = engine::require_component<engine::Image>(*flier, "image");
    look.sprite = picture->sprite;
    look.color = picture->color;
    look.color.a = 1.0f;
    flier->rect().size = shape.size * shape.world_scale();
    flier->rect().set_local_rotation({0, 0, 0});
    flier->rect().set_world_position(m_released_at);
    flier->set_active(true);
    const engine::Vec3 home = itself ? shape.world_position() : table.rect().world_position();
    const engine::Vec2 from = flier->rect().anchored_position();
    world().tweens().move_to(*flier, {from.x + home.x - m_released_at.x, from.y + home.y - m_released_at.y, 0.0f},
                             k_flight_seconds, engine::Easing::QuadInOut);
    if (itself) {
        m_waiting = picture;
        m_waiting_alpha = picture->render_alpha();
        picture->set_render_alpha(0.0f);
    }
    m_flying_for = &table;
    start_routine(ReturnHome(), "ReturnHome");
}

engine::Routine ToolFeedback::ReturnHome() {
    co_await engine::wait(k_flight_seconds);
    engine::GameObject* table = m_flying_for.get();
    land();
    if (table) wiggle(*table, k_wrong_degrees, k_wrong_seconds, k_wrong_swings);
}

// The copy is home: it goes and the real picture shows again, as it was.
void ToolFeedback::land() {
    if (engine::Image* waiting = m_waiting.get()) waiting->set_render_alpha(m_waiting_alpha);
    m_waiting = nullptr;
    m_flying_for = nullptr;
    if (ghost) ghost->set_active(false);
}

void ToolFeedback::right_drop(engine::GameObject& table) {
    if (refused(table)) {
        wiggle(table, k_wrong_degrees, k_wrong_seconds, k_wrong_swings);
        play(wrong);
        return;
    }
    const std::string& name = table.name();
    const std::size_t n = std::min(drop_tables.size(), drop_sounds.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (name.starts_with(drop_tables[i])) {
            play(drop_sounds[i]);
            return;
        }
    }
}

// --- along a line --------------------------------------------------------------------------------

void ToolFeedback::cut_step(const engine::GameObject& blade) {
    if (along(m_cut, blade, k_cut_every)) play(cut);
}

void ToolFeedback::trace_step(const engine::GameObject& chalk) {
    if (along(m_trace, chalk, k_trace_every)) play(trace);
}

bool ToolFeedback::along(Along& line, const engine::GameObject& tool, int every) {
    const engine::Vec3 at = tool.rect().local_position();
    const float turn = tool.rect().local_rotation().z;
    const bool moved =
        std::abs(turn - line.turn) > k_still || std::abs(at.x - line.x) > k_still || std::abs(at.y - line.y) > k_still;
    line.turn = turn;
    line.x = at.x;
    line.y = at.y;
    if (!moved || ++line.steps < every) return false;
    line.steps = 0;
    return true;
}

// --- the answers ---------------------------------------------------------------------------------

// Swings about the table's turn at rest and lands on it exactly. A wiggle that cuts into one still
// running starts from where that one is and goes back to the same rest.
void ToolFeedback::wiggle(engine::GameObject& table, float degrees, float seconds, int swings) {
    engine::TweenSystem& tweens = world().tweens();
    const double now = world().time().game_time;
    const engine::Vec3 turn = table.rect().local_rotation();
    float rest = turn.z;
    std::erase_if(m_wiggles, [now](const Wiggle& w) { return !w.table || w.until <= now; });
    auto running =
        std::find_if(m_wiggles.begin(), m_wiggles.end(), [&](const Wiggle& w) { return w.table.get() == &table; });
    if (running != m_wiggles.end()) {
        tweens.stop_sequences(table);
        rest = running->rest_turn;
        running->until = now + seconds;
    } else {
        m_wiggles.push_back({&table, rest, now + seconds});
    }

    const float step_seconds = seconds / static_cast<float>(swings + 1);
    std::vector<Step> steps;
    steps.reserve(static_cast<std::size_t>(swings) + 1);
    for (int k = 0; k < swings; ++k) {
        const float size = degrees * (1.0f - static_cast<float>(k) / static_cast<float>(swings));
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        steps.push_back(
            {Step::Kind::Rotate, {turn.x, turn.y, rest + side * size}, step_seconds, engine::Easing::QuadInOut});
    }
    steps.push_back({Step::Kind::Rotate, {turn.x, turn.y, rest}, step_seconds, engine::Easing::QuadInOut});
    tweens.play_sequence(table, std::move(steps));
}

void ToolFeedback::play(const engine::AudioClip& clip) {
    if (clip.empty()) return;
    if (auto* source = game_object().get_component<engine::AudioSource>()) source->play_one_shot(clip);
}

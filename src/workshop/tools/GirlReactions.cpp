/*
 * Turns the switching of two popup pictures into movements of the selected girl. start() notes
 * where she rests and which popups already show, so a popup that is up from the beginning sets
 * nothing off. update() then compares the popups with the previous frame and calls hop() or sag()
 * on a change. Both build their targets from the noted rest place, so start() has to run before
 * anything moves her.
 */
#include "workshop/tools/GirlReactions.hpp"

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace {

using Step = engine::TweenSystem::SequenceStep;

constexpr int k_happy_face = 3;      // the girl's child shown while she is happy
constexpr float k_hop_high = 34.0f;  // canvas units
constexpr float k_hop_low = 16.0f;   // the second hop
constexpr float k_hop_up_seconds = 0.16f;
constexpr float k_hop_down_seconds = 0.14f;
constexpr float k_sag_depth = 14.0f;
constexpr float k_sag_seconds = 0.3f;
constexpr float k_sag_hold_seconds = 0.35f;
constexpr float k_rise_seconds = 0.3f;

engine::Image* image_of(const engine::Ref<engine::GameObject>& o) {
    return o ? o->get_component<engine::Image>() : nullptr;
}

// The popups lie in the always-active canvas: their pictures alone say whether they show.
bool shown(const engine::Ref<engine::Image>& image) { return image && image->enabled(); }

// Null when she has fewer than four children or the fourth has no image, so callers test the
// result.
engine::Image* happy_face(engine::GameObject& girl) {
    const auto& children = girl.children();
    if (children.size() <= static_cast<std::size_t>(k_happy_face)) return nullptr;
    return children[k_happy_face]->get_component<engine::Image>();
}

}  // namespace

void GirlReactions::bind(engine::ClassBinder<GirlReactions>& b) {
    b.field("CharacterArray", &GirlReactions::CharacterArray);
    b.field("Like", &GirlReactions::Like);
    b.field("Dislike", &GirlReactions::Dislike);
}

// The selection counts from 1 and the list from 0: selection 2 gives CharacterArray[1]. Zero, a
// negative number or one past the list gives null.
engine::GameObject* GirlReactions::girl() const {
    const int n = StaticVariables::CharacterSelected;
    if (n < 1 || n > static_cast<int>(CharacterArray.size())) return nullptr;
    return CharacterArray[static_cast<std::size_t>(n - 1)].get();
}

void GirlReactions::start() {
    // Taken for the girl selected now; hop() and sag() rely on the selection staying the same
    // afterwards.
    if (engine::GameObject* g = girl()) m_rest = g->rect().anchored_position();
    m_like = image_of(Like);
    m_dislike = image_of(Dislike);
    m_liked = shown(m_like);
    m_disliked = shown(m_dislike);
}

void GirlReactions::update() {
    const bool liked = shown(m_like);
    const bool disliked = shown(m_dislike);
    engine::GameObject* g = girl();
    // Both changes matter here: the face follows the popup on and off, while the hop comes on the
    // way up alone.
    if (g && liked != m_liked) {
        if (engine::Image* face = happy_face(*g)) face->set_enabled(liked);
        if (liked) hop(*g);
    }
    // Yes wins over no: a dislike that comes up while the like shows is skipped, and as it is
    // still recorded below, it is not made up for later.
    if (g && disliked && !m_disliked && !liked) sag(*g);
    m_liked = liked;
    m_disliked = disliked;
}

// Each move ends on a place given from her rest, so a reaction that cuts into another still
// leaves her where the scene put her.
void GirlReactions::hop(engine::GameObject& g) {
    auto& tweens = world().tweens();
    // Without this an unfinished sag or hop would go on pulling her elsewhere during the new
    // moves.
    tweens.stop_sequences(g);
    const float z = g.rect().local_z();
    const auto at = [&](float up) { return engine::Vec3{m_rest.x, m_rest.y + up, z}; };
    // Up 34, down, up 16, down: 0.16 + 0.14 + 0.16 + 0.14 = 0.6 seconds in total.
    tweens.play_sequence(g, {
                                Step{Step::Kind::Move, at(k_hop_high), k_hop_up_seconds, engine::Easing::QuadInOut},
                                Step{Step::Kind::Move, at(0), k_hop_down_seconds, engine::Easing::QuadInOut},
                                Step{Step::Kind::Move, at(k_hop_low), k_hop_up_seconds, engine::Easing::QuadInOut},
                                Step{Step::Kind::Move, at(0), k_hop_down_seconds, engine::Easing::QuadInOut},
                            });
}

void GirlReactions::sag(engine::GameObject& g) {
    auto& tweens = world().tweens();
    tweens.stop_sequences(g);
    const float z = g.rect().local_z();
    const engine::Vec3 low{m_rest.x, m_rest.y - k_sag_depth, z};
    // The middle step moves to the place she has already reached, which makes it a pause. From a
    // rest height of 100 she sinks to 86, waits 0.35 seconds and is back after 0.95.
    tweens.play_sequence(g,
                         {
                             Step{Step::Kind::Move, low, k_sag_seconds, engine::Easing::QuadInOut},
                             Step{Step::Kind::Move, low, k_sag_hold_seconds, engine::Easing::Linear},
                             Step{Step::Kind::Move, {m_rest.x, m_rest.y, z}, k_rise_seconds, engine::Easing::QuadInOut},
                         });
}

#include "workshop/tools/SpentTools.hpp"

#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/tools/Fading.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

// Pale and grey, as if put away: light enough that the shelf's wood shows through.
constexpr engine::Color k_spent_tint{0.86f, 0.86f, 0.9f, 1.0f};
constexpr float k_spent_alpha = 0.45f;
constexpr float k_fade_seconds = 0.4f;

}  // namespace

void SpentTools::bind(engine::ClassBinder<SpentTools>& b) {
    b.field("Tools", &SpentTools::Tools);
    b.field("Nexts", &SpentTools::Nexts);
}

void SpentTools::start() { m_spent.assign(Tools.size(), false); }

void SpentTools::update() {
    bool all = true;
    for (std::size_t i = 0; i < Tools.size(); ++i) {
        if (m_spent[i]) continue;
        engine::GameObject* tool = Tools[i].get();
        engine::GameObject* next = i < Nexts.size() ? Nexts[i].get() : nullptr;
        // A pair with an empty reference, or a tool that has no entry in a shorter Nexts, counts
        // as unfinished, so it keeps the watch running.
        if (!tool || !next || !is_locked(*tool) || is_locked(*next)) {
            all = false;
            continue;
        }
        m_spent[i] = true;
        // The tint brings alpha 1 with it, so it is written before the fade begins; afterwards it
        // would undo the fade's progress.
        if (auto* picture = tool->get_component<engine::Image>()) picture->color = k_spent_tint;
        fading::fade_to(*tool, k_spent_alpha, k_fade_seconds);
    }
    if (all) set_enabled(false);  // every tool is spent: nothing more to watch
}

bool SpentTools::spent(const engine::GameObject& tool) const {
    for (std::size_t i = 0; i < Tools.size(); ++i)
        if (Tools[i].get() == &tool) return m_spent[i];
    return false;
}

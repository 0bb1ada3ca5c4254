/*
 * Small services for the mini games' handlers: saving a coin, going home, finding images and
 * texts, showing scores and working out a direction. The functions keep no state themselves. The
 * balance lives in the prefs, the way home in StaticVariables::MiniGameCallFrom, and the cache of
 * a score text with its caller.
 */
#include "minigames/MiniGameHelpers.hpp"

#include <cmath>
#include <string>

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "core/SaturatingAdd.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace minigames {

namespace {
constexpr int k_from_character_selection = 1;
constexpr int k_from_level_selection = 2;
// The scenes they come back to, by build index (assets/scenes/build.json).
constexpr int k_main_menu_index = 1;
constexpr int k_level_selection_index = 2;
}  // namespace

int add_coin(engine::World& world) {
    engine::Prefs& prefs = world.prefs();
    // Without a saved balance the sum starts from PrefsKeys::k_DefaultValue.
    prefs.set_int(PrefsKeys::k_TotalCoins,
                  saturating_add(prefs.get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue), 1));
    return prefs.get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue);
}

void leave_mini_game(engine::World& world) {
    switch (StaticVariables::MiniGameCallFrom) {
        case k_from_character_selection:
            // Cleared before the load, so a second call falls into the default case and does not
            // ask for the scene again.
            StaticVariables::MiniGameCallFrom = 0;
            world.load_scene(k_main_menu_index);
            break;
        case k_from_level_selection:
            StaticVariables::MiniGameCallFrom = 0;
            world.load_scene(k_level_selection_index);
            break;
        default:
            break;
    }
}

engine::Image& image_of(engine::GameObject& object) {
    return engine::require_component<engine::Image>(object, "image");
}

engine::Text& text_of(engine::GameObject& object) { return engine::require_component<engine::Text>(object, "text"); }

void show_score(engine::World& world, engine::Ref<engine::Text>& cache, std::string_view name, int value, int& shown) {
    // An empty cache means a text not yet looked up. Its `shown` goes back to k_not_shown, so the
    // first score is written even if it equals the one shown before. A value of -1 would count as
    // already shown.
    if (!cache) {
        engine::GameObject* o = world.find(name);
        if (!o) throw engine::ObjectNotFound("no active object '" + std::string(name) + "'");
        cache = &text_of(*o);
        shown = k_not_shown;
    }
    if (value == shown) return;
    cache->text = BalanceText(value);
    shown = value;
}

void chime(engine::GameObject& object) {
    if (auto* source = object.get_component<engine::AudioSource>()) source->play_one_shot(source->clip);
}

engine::Vec3 own_right(const engine::GameObject& object) {
    // The x and y angles are the object's own, while z is taken in the world, so a parent's turn
    // about z counts too.
    const engine::Vec3 r = object.rect().local_rotation();
    const double k = std::acos(-1.0) / 180.0;
    const double sx = std::sin(r.x * k), cx = std::cos(r.x * k);
    const double sy = std::sin(r.y * k), cy = std::cos(r.y * k);
    const double sz = std::sin(object.rect().world_rotation_z() * k),
                 cz = std::cos(object.rect().world_rotation_z() * k);
    // (1, 0, 0) turned about z, then x, then y.
    double v[3] = {cz * cy + sz * sx * sy, sz * cx, -cz * sy + sz * sx * cy};
    // The sine of 180 degrees comes out near 1e-16, not 0. Turned by y 180 alone, the result is
    // (-1, 0, 0) once such remainders are cleared, so a caller can compare components with 0.
    for (double& c : v)
        if (std::fabs(c) < 1e-6) c = 0.0;  // half a turn is exactly half a turn
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

}  // namespace minigames

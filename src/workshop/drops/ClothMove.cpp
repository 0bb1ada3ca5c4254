#include "workshop/drops/ClothMove.hpp"

#include <spdlog/spdlog.h>

#include "core/PrefsKeys.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/button.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/drops/ClothSewing.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

// Where the cloth starts (local position) and how it moves.
constexpr float k_start_x = 58.0f;
constexpr float k_start_y = -411.0f;
constexpr float k_rise_per_frame = 2.35f;
constexpr float k_done_at_y = 470.0f;
constexpr float k_step_sideways = 5.0f;
constexpr float k_step_degrees = 1.0f;

const char* as_text(bool b) { return b ? "True" : "False"; }

}  // namespace

void ClothMove::bind(engine::ClassBinder<ClothMove>& b) {
    b.method("RightButton", &ClothMove::RightButton);
    b.method("LeftButton", &ClothMove::LeftButton);
}

void ClothMove::awake() {
    tempX = 0.0f;
    tempY = 0.0f;
    RotateValue = 0.0f;
}

void ClothMove::update() {
    // A frozen game (the pause popup sets the time scale to 0) holds the cloth: the needle's contacts
    // are tested in fixed steps, which a frozen game has none of, so a cloth still rising would
    // pass the borders unseen and could even finish the seam behind the popup.
    if (world().time_scale() <= 0.0f) return;
    tempY += k_rise_per_frame;
    engine::RectTransform& rect = game_object().rect();
    rect.set_local_position({rect.local_position().x, tempY + k_start_y, 0.0f});
    if (rect.local_position().y >= k_done_at_y) seam_done();
}

void ClothMove::seam_done() {
    engine::require_component<engine::AudioSource>(game_object(), "sewing sound").stop();
    set_enabled(false);
    engine::require_component<ClothSewing>(require("SewOBject"), "ClothSewing").set_enabled(false);
    show(require("Congratulation"));
    StaticVariables::SewingDone = true;
    for (const char* button : {"LeftButton", "RightButton"})
        engine::require_component<engine::Button>(require(button), "button").interactable = false;
    position_tween(require("Sew")).set_enabled(false);
    world().prefs().set_int(PrefsKeys::isCompleteSewingKey(StaticVariables::CharacterSelected), 1);
    StaticVariables::isDoneLevel3 = true;
}

void ClothMove::RightButton() { steer(+1); }

void ClothMove::LeftButton() { steer(-1); }

void ClothMove::steer(int step) {
    tempX += k_step_sideways * static_cast<float>(step);
    engine::RectTransform& rect = game_object().rect();
    rect.set_local_position({tempX + k_start_x, tempY + k_start_y, 0.0f});
    spdlog::info("{}", as_text(step > 0 ? StaticVariables::SewingDone : StaticVariables::SewingFail));
    RotateValue += k_step_degrees * static_cast<float>(step);
    rect.set_local_rotation({0.0f, 0.0f, RotateValue});
}

// TouchTools.RetryButton: after the needle touched a border of the stitching path, the Retry
// button puts the attempt back to its start. The cloth returns to (58, -411) unturned with its
// offsets at 0 and its sound playing, the cloth, the dot spawner and the needle's stroke run
// again, the buttons answer again, and the dots of the failed attempt go. SewingFail stays set:
// it records that the stage was failed once.

#include <string>

#include <spdlog/spdlog.h>

#include "platform/components/audio_source.hpp"
#include "platform/components/button.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/drops/ClothSewing.hpp"
#include "workshop/tools/TouchTools.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {
constexpr engine::Vec3 k_cloth_start{58.0f, -411.0f, 0.0f};
}

void TouchTools::RetryButton(engine::GameObject* button) {
    spdlog::info("RETRY :: Click");
    if (button) hide(*button);
    engine::GameObject& cloth = require("DressSewing");
    engine::require_component<engine::AudioSource>(cloth, "sewing sound").play();
    cloth.rect().set_local_position(k_cloth_start);
    cloth.rect().set_local_rotation({0.0f, 0.0f, 0.0f});
    ClothMove::tempY = 0.0f;
    ClothMove::tempX = 0.0f;
    ClothMove::RotateValue = 0.0f;
    engine::require_component<ClothMove>(cloth, "ClothMove").set_enabled(true);
    engine::require_component<ClothSewing>(require("SewOBject"), "ClothSewing").set_enabled(true);
    position_tween(require("Sew")).set_enabled(true);

    // The first two children and the last stay; destruction waits for the frame's end, so the
    // indexes hold while this runs.
    const int n = static_cast<int>(cloth.children().size());
    spdlog::info("No of Childs{}", n);
    for (int i = 2; i <= n - 2; ++i) world().destroy(cloth.child(i));

    for (const char* name : {"LeftButton", "RightButton"})
        engine::require_component<engine::Button>(require(name), "button").interactable = true;
    ClothSewing* spawner = world().find_object_of_type<ClothSewing>();
    if (!spawner) throw engine::ObjectNotFound("the scene has no ClothSewing");
    spawner->pointRESET();

    engine::GameObject& dots = require("DOT_prefab");
    dot_obj.clear();
    for (engine::GameObject* dot : dots.children()) dot_obj.emplace_back(dot);
    for (const engine::Ref<engine::GameObject>& dot : dot_obj) world().destroy(dot.get());
}

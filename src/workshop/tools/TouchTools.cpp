#include "workshop/tools/TouchTools.hpp"

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"

#include <spdlog/spdlog.h>
#include "workshop/tools/ToolTables.hpp"

namespace {

constexpr std::string_view k_locked = "NotMove";
constexpr float k_hint_tween_seconds = 0.55f;
constexpr float k_pointer_depth = 10.0f;  // the camera's distance to the canvas

void show_image(engine::GameObject& o, bool shown) {
    if (auto* image = o.get_component<engine::Image>()) image->set_enabled(shown);
}

engine::TweenPosition& position_tween(engine::GameObject& o) {
    return engine::require_component<engine::TweenPosition>(o, "position tween");
}

}  // namespace

void TouchTools::bind(engine::ClassBinder<TouchTools>& b) {
    b.field("SandlesBar", &TouchTools::SandlesBar);
    b.field("BagsBar", &TouchTools::BagsBar);
    b.field("ClipsBar", &TouchTools::ClipsBar);
    b.field("ButtonsBar", &TouchTools::ButtonsBar);
    b.field("dot_obj", &TouchTools::dot_obj);
    b.field("CoinsPanel", &TouchTools::CoinsPanel);
    b.method("BeginDrag", &TouchTools::BeginDrag);
    b.method("Drag", &TouchTools::Drag);
    b.method("EndDrag", &TouchTools::EndDrag);
    b.method("ClickFunction", &TouchTools::ClickFunction);
    b.method("ChalkDrag", &TouchTools::ChalkDrag);
    b.method("ScissorDrag", &TouchTools::ScissorDrag);
    b.routine("ChalkLineDone", &TouchTools::ChalkLineDone);
    b.routine("ScissorCutDone", &TouchTools::ScissorCutDone);
}

void TouchTools::start() {
    MSState = require("SoundClip").get_component<audioPlay>();
    if (StaticVariables::LevelSelect == 3) {
        spdlog::info("level three sewing wala");
        StaticVariables::isDoneLevel3 = false;
        StaticVariables::SewingDone = false;
    }
}

const ToolTable* TouchTools::unlocked_row(const engine::GameObject& table) const {
    const ToolTable* row = findToolTable(table.name());
    return row && !table.compare_tag(k_locked) ? row : nullptr;
}

void TouchTools::BeginDrag(engine::GameObject* table) {
    if (!table) return;
    const ToolTable* row = unlocked_row(*table);
    if (!row) return;
    if (row->tool.empty()) {
        imageToMove = table;
        table->set_as_last_sibling();
    } else {
        if (row->hides_own_image) show_image(*table, false);
        engine::GameObject& tool = require(row->tool);
        imageToMove = &tool;
        show_image(tool, true);
        tool.set_as_last_sibling();
    }
    arrows_at_begin(*row);
}

void TouchTools::arrows_at_begin(const ToolTable& row) {
    using B = ToolTable::BeginArrows;
    if (row.begin == B::Unchanged) return;
    if (row.begin == B::HidePointer) {
        show_image(require("PointArrow"), false);
        return;
    }
    engine::GameObject& hint = require("Arrow");
    switch (row.begin) {
        case B::StartHintTween:
            position_tween(hint).set_enabled(true);
            show_image(hint, true);
            show_image(require("PointArrow"), false);
            break;
        case B::HintTween:
        case B::HintTweenUpright: {
            show_image(hint, true);
            show_image(require("PointArrow"), false);
            auto& tween = position_tween(hint);
            tween.from = {row.hint_from.x, row.hint_from.y, 0.0f};
            tween.to = {row.hint_to.x, row.hint_to.y, 0.0f};
            tween.duration = k_hint_tween_seconds;
            tween.set_enabled(true);
            if (row.begin == B::HintTweenUpright) hint.rect().set_local_rotation({0, 0, 0});
            break;
        }
        case B::ShowHint:
            show_image(hint, true);
            show_image(require("PointArrow"), false);
            break;
        case B::PlaceHint:
            hint.rect().set_anchored_position(row.hint_from);
            show_image(hint, true);
            break;
        default: break;
    }
}

void TouchTools::Drag(engine::GameObject* table) {
    engine::GameObject* moved = imageToMove.get();
    if (!moved || !table || table->compare_tag(k_locked)) return;
    const engine::Vec2 screen = world().input().pointer_position();
    moved->rect().set_world_position(world().screen_to_world({screen.x, screen.y, k_pointer_depth}));
}

void TouchTools::EndDrag(engine::GameObject* table) {
    if (!table) return;
    const ToolTable* row = unlocked_row(*table);
    if (!row) return;
    if (row->hides_tool_at_end)
        if (engine::GameObject* moved = imageToMove.get()) show_image(*moved, false);
    if (row->home) table->rect().set_anchored_position(*row->home);
    if (row->hides_own_image) show_image(*table, true);
    if (row->sets_apron_done) StaticVariables::isApronDoneBool = true;
    arrows_at_end(*row);
}

void TouchTools::arrows_at_end(const ToolTable& row) {
    using E = ToolTable::EndArrows;
    switch (row.end) {
        case E::Unchanged: break;
        case E::HintOffPointerOn:
            show_image(require("Arrow"), false);
            show_image(require("PointArrow"), true);
            break;
        case E::PointerOn: show_image(require("PointArrow"), true); break;
        case E::HintOff: show_image(require("Arrow"), false); break;
    }
}

void TouchTools::ClickFunction(engine::GameObject* thumbnail) {
    if (MSState) MSState->audioClipSound(0, 0.0f);
    if (!thumbnail) return;
    const std::string& name = thumbnail->name();
    engine::Ref<engine::GameObject>* chosen = name == "SandleThumbnail"    ? &SandlesBar
                                              : name == "ButtonsThumbnail" ? &ButtonsBar
                                              : name == "HandBagThumbnail" ? &BagsBar
                                              : name == "ClipThumbnail"    ? &ClipsBar
                                                                           : nullptr;
    if (!chosen || !*chosen) return;
    if ((*chosen)->active_self()) {
        (*chosen)->set_active(false);
        return;
    }
    for (auto* bar : {&SandlesBar, &ButtonsBar, &BagsBar, &ClipsBar})
        if (*bar) (*bar)->set_active(bar == chosen);
}

/*
 * Turns the touch events of tool tables into movement, steered by each table's row of stage data.
 * BeginDrag decides which object follows the finger and keeps it in imageToMove, Drag places that
 * object under the pointer, and EndDrag undoes what the gesture changed. Each of the three tests
 * the table's lock afresh, so a table locked in mid-gesture stops following and its release skips
 * the whole reset. The thumbnail bars and the chalk and scissor drags are handled separately, and
 * m_feedback hears of the moves wherever the scene has one.
 */
#include "workshop/tools/TouchTools.hpp"

#include <spdlog/spdlog.h>

#include "core/StaticVariables.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/stages/Stages.hpp"
#include "workshop/tools/ToolFeedback.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

constexpr float k_hint_tween_seconds = 0.55f;
constexpr float k_pointer_depth = 10.0f;  // the camera's distance to the canvas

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
    b.method("DoneButtonPrep", &TouchTools::DoneButtonPrep);
    b.method("DoneButtonCutting", &TouchTools::DoneButtonCutting);
    b.method("DoneButtonSewing", &TouchTools::DoneButtonSewing);
    b.method("DoneButtonDressup", &TouchTools::DoneButtonDressup);
    b.method("CoinsNextButton", &TouchTools::CoinsNextButton);
    b.method("HomeButton", &TouchTools::HomeButton);
    b.method("ShowAd", &TouchTools::ShowAd);
    b.method("RetryButton", &TouchTools::RetryButton);
    b.method("tool_pressed", &TouchTools::tool_pressed);
    // start() launches this routine by its string, so the two spellings must stay the same.
    b.routine("CoinsScreenAnim", &TouchTools::CoinsScreenAnim);
    b.routine("PopupAnimationCoins", &TouchTools::PopupAnimationCoins);
}

void TouchTools::start() {
    m_feedback = world().find_object_of_type<ToolFeedback>();
    exit = world().find_object_of_type<Exit>();
    MSState = require("SoundClip").get_component<audioPlay>();
    // Only a scene that contains "UpperTeeth" plays the tick animation on loading.
    if (find("UpperTeeth")) {
        StaticVariables::RandomTeeth = world().random().range(1, 5);
        start_routine("CoinsScreenAnim");
        // The number drawn above completes an object name: a 3 enables the tween on "BadTeeth3",
        // so an object must exist for every number the range can give.
        engine::require_component<engine::TweenRotation>(
            require("BadTeeth" + std::to_string(StaticVariables::RandomTeeth)), "rotation tween")
            .set_enabled(true);
    }
    // These flags are static and outlive the scene, so a replay of level three would otherwise
    // begin with the values of the last attempt.
    if (StaticVariables::LevelSelect == 3) {
        spdlog::info("level three sewing wala");
        StaticVariables::isDoneLevel3 = false;
        StaticVariables::SewingDone = false;
    }
}

const ToolTable* TouchTools::unlocked_row(const engine::GameObject& table) const {
    const ToolTable* row = findToolTable(table.name());
    return row && !is_locked(table) ? row : nullptr;
}

void TouchTools::BeginDrag(engine::GameObject* table) {
    if (!table) return;
    const ToolTable* row = unlocked_row(*table);
    if (!row) return;
    if (m_feedback) m_feedback->drag_began(*table);
    if (row->tool.empty()) {
        imageToMove = table;
        table->set_as_last_sibling();
    } else {
        // EndDrag shows the table again only if it is still unlocked; after a successful drop it
        // stays hidden as far as this class is concerned.
        if (row->hides_own_image) hide(*table);
        engine::GameObject& tool = require(row->tool);
        imageToMove = &tool;
        show(tool);
        tool.set_as_last_sibling();
    }
    arrows_at_begin(*row);
}

void TouchTools::arrows_at_begin(const ToolTable& row) {
    using B = ToolTable::BeginArrows;
    // These two cases return before "Arrow" is looked up, so their rows don't depend on that
    // object.
    if (row.begin == B::Unchanged) return;
    if (row.begin == B::HidePointer) {
        hide(require("PointArrow"));
        return;
    }
    engine::GameObject& hint = require("Arrow");
    switch (row.begin) {
        case B::StartHintTween:
            position_tween(hint).set_enabled(true);
            show(hint);
            hide(require("PointArrow"));
            break;
        case B::HintTween:
        case B::HintTweenUpright: {
            show(hint);
            hide(require("PointArrow"));
            // All rows share the one "Arrow", so its path and duration are written anew before the
            // tween is enabled, replacing what an earlier row left. StartHintTween above runs the
            // tween with the settings it already has.
            set_tween(hint, row.hint_from, row.hint_to);
            auto& tween = position_tween(hint);
            tween.duration = k_hint_tween_seconds;
            tween.set_enabled(true);
            if (row.begin == B::HintTweenUpright) hint.rect().set_local_rotation({0, 0, 0});
            break;
        }
        case B::ShowHint:
            show(hint);
            hide(require("PointArrow"));
            break;
        // Unlike the other hint cases, this one leaves "PointArrow" as it is.
        case B::PlaceHint:
            park(hint, row.hint_from);
            show(hint);
            break;
        default:
            break;
    }
}

void TouchTools::Drag(engine::GameObject* table) {
    if (m_feedback && table) m_feedback->drag_moved(*table);
    engine::GameObject* moved = imageToMove.get();
    // imageToMove keeps its object after a release, and BeginDrag leaves it alone for a locked
    // table. The lock test therefore also stops a locked table's drag from moving the object of an
    // earlier gesture.
    if (!moved || !table || is_locked(*table)) return;
    const engine::Vec2 screen = world().input().pointer_position();
    // No grab offset is kept: the object's position jumps to the pointer on the first move,
    // wherever it was touched.
    moved->rect().set_world_position(world().screen_to_world({screen.x, screen.y, k_pointer_depth}));
}

void TouchTools::EndDrag(engine::GameObject* table) {
    if (!table) return;
    const ToolTable* row = unlocked_row(*table);
    // Told before the lock check returns, so a drag that ended in a drop is reported too; the null
    // then says there is no unlocked row.
    if (m_feedback) m_feedback->drag_ended(*table, row ? imageToMove.get() : nullptr);
    if (!row) return;
    if (row->hides_tool_at_end)
        if (engine::GameObject* moved = imageToMove.get()) hide(*moved);
    // A row without a home leaves its table where it was released.
    if (row->home) park(*table, *row->home);
    if (row->hides_own_image) show(*table);
    if (row->sets_at_end) *row->sets_at_end = true;
    arrows_at_end(*row);
    // Comes last, so the feedback finds the table already parked and visible.
    if (m_feedback) m_feedback->went_home(*table);
}

void TouchTools::arrows_at_end(const ToolTable& row) {
    using E = ToolTable::EndArrows;
    switch (row.end) {
        case E::Unchanged:
            break;
        case E::HintOffPointerOn:
            hide(require("Arrow"));
            show(require("PointArrow"));
            break;
        case E::PointerOn:
            show(require("PointArrow"));
            break;
        case E::HintOff:
            hide(require("Arrow"));
            break;
    }
}

void TouchTools::ClickFunction(engine::GameObject* thumbnail) {
    if (MSState) MSState->audioClipSound(0, 0.0f);
    if (!thumbnail) return;
    const std::string& name = thumbnail->name();
    // Points at the member itself, not at the bar, so that the loop below can recognise the chosen
    // one by address.
    engine::Ref<engine::GameObject>* chosen = name == "SandleThumbnail"    ? &SandlesBar
                                              : name == "ButtonsThumbnail" ? &ButtonsBar
                                              : name == "HandBagThumbnail" ? &BagsBar
                                              : name == "ClipThumbnail"    ? &ClipsBar
                                                                           : nullptr;
    if (!chosen || !*chosen) return;
    // A second tap on the same thumbnail closes its bar.
    if ((*chosen)->active_self()) {
        (*chosen)->set_active(false);
        return;
    }
    // At most one bar stays open: with BagsBar open, a tap on "ClipThumbnail" turns ClipsBar on
    // and the other three off.
    for (auto* bar : {&SandlesBar, &ButtonsBar, &BagsBar, &ClipsBar})
        if (*bar) (*bar)->set_active(bar == chosen);
}

void TouchTools::ChalkDrag(engine::GameObject* chalk) {
    if (!chalk) return;
    // Both drags share lastTouchPosition. The feedback call follows the step, so it sees the chalk
    // after its move.
    chalkDrag(*this, lastTouchPosition, *chalk);
    if (m_feedback) m_feedback->trace_step(*chalk);
}

void TouchTools::ScissorDrag(engine::GameObject* blade) {
    if (!blade) return;
    scissorDrag(*this, lastTouchPosition, *blade);
    if (m_feedback) m_feedback->cut_step(*blade);
}

void TouchTools::tool_pressed(engine::GameObject* table) {
    // No lock test here: ToolFeedback gets every pressed table and has to tell locked ones apart
    // itself.
    if (m_feedback && table) m_feedback->pressed(*table);
}

#pragma once
// TouchTools: the stage controller of the four workshop scenes. It moves the tools and items the
// child drags off the shelf, and puts unlocked tool tables back home on release.
//
//   BeginDrag / Drag / EndDrag   bound to every draggable table, with the table as argument
//   ClickFunction                bound to the dress-up thumbnails, with the thumbnail
//   update                       opens the coin panel when the stage's last step is done
//   DoneButton*, CoinsNextButton, HomeButton, CoinsScreenAnim
//                                the stage's end and its coin panel (CoinsPanel.cpp)
//   RetryButton                  the sewing retry (SewingRetry.cpp)
//   tool_pressed                 bound to the tables' pointer-down: a tool touched before its turn
//                                answers (ToolFeedback, which also hears every drop and release)
//
// A table is locked while its tag is "NotMove"; a successful drop (collisionDetect) locks the
// table during the gesture, which ends the drag at once and leaves the tool where the drop put it.
// The tables are rows of their stage files (stages/Stages.hpp, findToolTable()).

#include <vector>

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

struct ToolTable;
class ToolFeedback;

class TouchTools : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SandlesBar;
    engine::Ref<engine::GameObject> BagsBar;
    engine::Ref<engine::GameObject> ClipsBar;
    engine::Ref<engine::GameObject> ButtonsBar;
    std::vector<engine::Ref<engine::GameObject>> dot_obj;
    engine::Ref<engine::GameObject> CoinsPanel;

    void start() override;
    // Every frame: the automatic opening of the coin panel (CoinsPanel.cpp).
    void update() override;

    void BeginDrag(engine::GameObject* table);
    void Drag(engine::GameObject* table);
    void EndDrag(engine::GameObject* table);
    void ClickFunction(engine::GameObject* thumbnail);

    // Cutting stage (stages/Cutting.cpp): each drag event of the chalk or of the scissor blade
    // "ScissorPart2" turns it a fixed angle about the centre of the line being worked, or moves it
    // a fixed step right on the lower line, and advances the line.
    void ChalkDrag(engine::GameObject* chalk);
    void ScissorDrag(engine::GameObject* blade);

    // The stage's end (CoinsPanel.cpp): a Done button per stage opens the coin panel with its
    // stage's popup; CoinsScreenAnim shows the ticks one by one, books the coins, asks for an ad and
    // reports "Complete"; Next goes to character selection, Home to the start-up scene.
    void DoneButtonPrep();
    void DoneButtonCutting();
    void DoneButtonSewing();
    void DoneButtonDressup();
    void CoinsNextButton();
    void HomeButton();
    void ShowAd();
    engine::Routine CoinsScreenAnim();
    engine::Routine PopupAnimationCoins(engine::GameObject* popup);

    // The Sewing stage's Retry button (SewingRetry.cpp), called with the button: the attempt starts
    // again from the cloth's start, without dots; SewingFail stays set.
    void RetryButton(engine::GameObject* button);

    // A finger went down on a table: a locked one that is shown gives a small shake and a knock.
    void tool_pressed(engine::GameObject* table);

    static void bind(engine::ClassBinder<TouchTools>& b);

private:
    // The row for this table when it is unlocked, else null (locked or not a tool table).
    const ToolTable* unlocked_row(const engine::GameObject& table) const;
    void arrows_at_begin(const ToolTable& row);
    void arrows_at_end(const ToolTable& row);
    // The automatic opening: sound, panel, the popup's tween and pop, the saved total, the ticks.
    void open_coins_panel(std::string_view popup);
    // What every Done button does first: sound, panel, the popup's tween; returns the popup.
    engine::GameObject& show_coins_panel(std::string_view popup);

    engine::Vec2 lastTouchPosition{};
    int totalCoins = 0;
    engine::Ref<engine::GameObject> imageToMove;
    engine::Ref<audioPlay> MSState;
    engine::Ref<Exit> exit;
    // Set when CoinsScreenAnim first runs: the panel pays its stage once per visit of the scene,
    // whatever opens it again (a Done button while it is open, the automatic opening after one).
    bool m_coins_counted = false;
    // The scene's answers to the child's moves, if it has them (a stage without them plays the same).
    engine::Ref<ToolFeedback> m_feedback;
};

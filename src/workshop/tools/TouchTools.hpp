#pragma once
// TouchTools: the stage controller of the four workshop scenes. It moves the tools and items the
// child drags off the shelf, and puts unlocked tool tables back home on release.
//
//   BeginDrag / Drag / EndDrag   bound to every draggable table, with the table as argument
//   ClickFunction                bound to the dress-up thumbnails, with the thumbnail
//
// A table is locked while its tag is "NotMove"; a successful drop (collisionDetect) locks the
// table during the gesture, which ends the drag at once and leaves the tool where the drop put it.
// The tables are rows of their stage files (stages/Stages.hpp, findToolTable()).

#include <vector>

#include "core/audioPlay.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/math.hpp"
#include "platform/scene/registry.hpp"

struct ToolTable;

class TouchTools : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SandlesBar;
    engine::Ref<engine::GameObject> BagsBar;
    engine::Ref<engine::GameObject> ClipsBar;
    engine::Ref<engine::GameObject> ButtonsBar;
    std::vector<engine::Ref<engine::GameObject>> dot_obj;
    engine::Ref<engine::GameObject> CoinsPanel;

    void start() override;

    void BeginDrag(engine::GameObject* table);
    void Drag(engine::GameObject* table);
    void EndDrag(engine::GameObject* table);
    void ClickFunction(engine::GameObject* thumbnail);

    // Cutting stage (stages/Cutting.cpp): each drag event of the chalk or of the scissor blade
    // "ScissorPart2" turns it a fixed angle about the centre of the line being worked, or moves it
    // a fixed step right on the lower line, and advances the line.
    void ChalkDrag(engine::GameObject* chalk);
    void ScissorDrag(engine::GameObject* blade);

    static void bind(engine::ClassBinder<TouchTools>& b);

private:
    // The row for this table when it is unlocked, else null (locked or not a tool table).
    const ToolTable* unlocked_row(const engine::GameObject& table) const;
    void arrows_at_begin(const ToolTable& row);
    void arrows_at_end(const ToolTable& row);

    engine::Vec2 lastTouchPosition{};
    int totalCoins = 0;
    engine::Ref<engine::GameObject> imageToMove;
    engine::Ref<audioPlay> MSState;
};

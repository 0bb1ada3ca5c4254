#pragma once
// TraceGuide: once the chalk sits on a chalk line, a row of chevrons marches ahead of it along the
// line, the way the child should trace: round its piece for the three curved lines, to the right
// for the straight lower one. They go when the line is done, come back with the next one, and
// never take a touch.
//
// The lines are configured in the order the stage traces them, each with what the chalk turns
// about (none for the straight line), which way it turns (-1 clockwise, 1 anticlockwise, 0
// straight to the right) and the fill at which it is done. It reads the scene only: the chalk's
// place, the lines' fills and the chalk table's lock.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class TraceGuide : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> chalk;        // "Chalk", the piece of chalk on the cloth
    engine::Ref<engine::GameObject> chalk_table;  // locked while the chalk is on a line
    std::vector<engine::Ref<engine::GameObject>> lines;
    std::vector<engine::Ref<engine::GameObject>> centres;  // per line; none for the straight one
    std::vector<float> turns;                              // per line: -1, 1, or 0 (straight)
    std::vector<float> done_at;                            // per line: the fill where it is done
    std::vector<engine::Ref<engine::GameObject>> chevrons;

    void update() override;

    static void bind(engine::ClassBinder<TraceGuide>& b);

private:
    int current_line() const;  // the first line not done yet, or -1
    bool chalk_on_line() const;
    void hide_chevrons();

    bool m_showing = true;  // so that the first frame hides them
};

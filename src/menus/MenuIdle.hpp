#pragma once
// MenuIdle: the main menu breathes while it waits: the bunting's flags swing on their string, the
// spools rock on their shelf, the hoop sways on its nail, the skirt on the dress form swishes and
// the title ribbon floats a little. Each piece turns to and fro about the turn the scene gives
// it, out of step with the others; the ribbon moves up and down about its place.
//
// The pieces move in steps, `steps_per_second` of them (12 by default, 10 on the menu), not every
// frame: the swings are slow, so a step is two thirds of a degree at most, and the window draws
// only the frames in which something changed, so an idle menu draws a sixth of the frames a
// per-frame motion would. A step is one sine a piece, of the step count; the steps are a
// scheduled call, so the frames between them cost only the check of its time. Game time: the
// pieces stand still while the exit popup holds the game.
//
// Decoration only: nothing here is touched by a rule, and the menu's own controller never sees it.

#include <cstdint>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class MenuIdle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> swaying;
    std::vector<float> swing;   // degrees either way, one per piece; the last one serves the rest
    std::vector<float> period;  // seconds of a whole swing there and back, likewise
    engine::Ref<engine::GameObject> floating;
    float float_height = 3.0f;  // canvas units either way
    float float_period = 4.8f;  // seconds
    float steps_per_second = 12.0f;

    void start() override;
    // One step of every piece; a scheduled call, `steps_per_second` times a second from start.
    void step();

    static void bind(engine::ClassBinder<MenuIdle>& b);

private:
    // One swing: where it starts round its cycle and how far round a step takes it (in whole
    // cycles), how far it reaches either way, and the rest it swings about.
    struct Swing {
        double phase = 0.0;
        double cycles_per_step = 0.0;
        float reach = 0.0f;
        engine::Vec3 rest{};
        // How far from its rest it is after `steps` steps.
        float offset(std::int64_t steps) const;
    };
    static Swing make_swing(double phase, double period, float steps_per_second, float reach, engine::Vec3 rest);
    void turn(engine::GameObject& piece, const Swing& s) const;
    void lift(engine::GameObject& f) const;

    std::vector<Swing> m_swings;  // one per piece of `swaying`
    Swing m_float;
    engine::Vec2 m_float_rest{};
    std::int64_t m_steps = 0;
};

#pragma once
// MenuIdle: the main menu breathes while it waits: the bunting's flags swing on their string, the
// spools rock on their shelf, the hoop sways on its nail, the skirt on the dress form swishes and
// the title ribbon floats a little. Each piece turns to and fro about the turn the scene gives
// it, out of step with the others; the ribbon moves up and down about its place.
//
// The pieces move in steps, `steps_per_second` of them (12 by default), not every frame: the
// swings are slow, so a step is half a degree at most, and the window draws only the frames in
// which something changed, so an idle menu draws a fifth of the frames a per-frame motion would.
// Each swing is a turning pointer advanced by a fixed angle per step (no sine per frame), which
// keeps a step to a few multiplications a piece; the steps are a scheduled call, so the frames
// between them cost only the check of its time. Game time: the pieces stand still while the exit popup holds
// the game.
//
// Decoration only: nothing here is touched by a rule, and the menu's own controller never sees it.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/scene/math.hpp"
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
    // One swing: where its pointer is on the unit circle, and the turn it makes per step.
    struct Swing {
        float cos = 1.0f;
        float sin = 0.0f;
        float step_cos = 1.0f;
        float step_sin = 0.0f;
        float degrees = 0.0f;
        engine::Vec3 rest{};
    };
    static Swing make_swing(double phase, double period, float steps_per_second, float degrees, engine::Vec3 rest);
    static void advance(Swing& s);
    static void turn(engine::GameObject& piece, const Swing& s);
    void lift(engine::GameObject& f) const;

    std::vector<Swing> m_swings;  // one per piece of `swaying`
    Swing m_float;
    engine::Vec2 m_float_rest{};
    int m_steps = 0;
};

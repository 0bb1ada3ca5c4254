#pragma once
// UI_button_Scale: press feedback of a button. On press it scales its object to `to` (back-in), on
// release back to `from` (back-out), over `time` seconds. Every press and release starts a new
// tween; one still running is not stopped.

#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class UI_button_Scale : public engine::Behaviour {
public:
    engine::Vec3 from{1.0f, 1.0f, 1.0f};
    engine::Vec3 to{0.9f, 0.9f, 1.0f};
    float time = 0.5f;

    void OnPointerDown(engine::GameObject* pressed);
    void OnPointerUp(engine::GameObject* released);

    static void bind(engine::ClassBinder<UI_button_Scale>& b);
};

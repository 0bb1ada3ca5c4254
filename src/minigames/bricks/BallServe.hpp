#pragma once
// BallServe: the brick game's ball waits on the table a moment after it appears, or until the
// child's first touch, before it sets off with the speed it was given. It only holds the ball at
// rest meanwhile (Ball leaves a ball at rest as it is) and then gives it back that speed.

#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class BallServe : public engine::Behaviour {
public:
    float wait_seconds = 1.2f;  // game seconds, unless a finger comes first

    void start() override;
    void fixed_update() override;

    bool served() const { return m_served; }

    static void bind(engine::ClassBinder<BallServe>& b);

private:
    double m_since = 0.0;
    engine::Vec3 m_speed{};
    bool m_served = false;
};

#pragma once
// AdsCall: a component with no data and no behaviour, which scenes may carry.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class AdsCall : public engine::Behaviour {
public:
    static void bind(engine::ClassBinder<AdsCall>&) {}
};

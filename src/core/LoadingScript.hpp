#pragma once
// LoadingScript: the loading bar. Every `delay` game seconds, for as long as the object exists,
// `offset` is added to the bar's fill (the image keeps it within 0..1). The first step comes after
// the first wait.

#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/registry.hpp"

class LoadingScript : public engine::Behaviour {
public:
    engine::Ref<engine::Image> loadingBar;
    float delay = 0.1f;
    float offset = 0.1f;

    void start() override;
    engine::Routine FillBar();

    static void bind(engine::ClassBinder<LoadingScript>& b);
};

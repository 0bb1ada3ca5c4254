#pragma once
// CaptureScreen: key K writes "Screenshot<num>.png" into the data folder at four times the
// screen resolution. The counter lives under the saved key "Screenshot" (1 on a fresh install),
// so numbering goes on across runs. The object lives across scenes, one copy only.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class CaptureScreen : public engine::Behaviour {
public:
    void awake() override;
    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<CaptureScreen>& b);

private:
    int num = 1;
};

#pragma once
// ImageChanger: cycles an image through a list of sprites. The first change comes `Interval`
// seconds after the first frame, then one every `timeDelayStart` seconds (the names are the
// scene's; the first is the delay, the second the period).

#include <string>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/registry.hpp"

class ImageChanger : public engine::Behaviour {
public:
    std::vector<std::string> _sprites;  // sprite resource paths
    engine::Ref<engine::Image> _img;
    int curentSprite = 0;
    float Interval = 0.5f;
    float timeDelayStart = 0.5f;

    void start() override;
    void ChangeSprite();

    static void bind(engine::ClassBinder<ImageChanger>& b);
};

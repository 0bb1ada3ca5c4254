#pragma once
// WishReminder: her wish comes back when it matters. The wish bubble of the stage's start goes
// after 1.5 s (ClothSetOnBar), long before the cloth rolls come; when they slide in, a smaller
// copy of it (`wish`, its picture per girl from SpriteForGirl) pops up beside her and stays until
// the cloth she likes is in the basket. While her happy or sad bubble shows (`popups`), it makes
// room for it and comes back after.
//
// It reads the scene and the step flags only: the rolls' place, SizeMeasure and ClothSelected.

#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/objects/math.hpp"
#include "platform/scene/registry.hpp"

class WishReminder : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wish;
    engine::Ref<engine::GameObject> rolls;  // a cloth roll: moved from its place, they are coming
    std::vector<engine::Ref<engine::GameObject>> popups;

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<WishReminder>& b);

private:
    bool wanted() const;

    engine::Vec2 m_rolls_start{};
    engine::Vec3 m_wish_scale{1.0f, 1.0f, 1.0f};
};

#include "ads/AdsTypes.hpp"

#include "ads/MyAdsController.hpp"
#include "platform/scene/registry.hpp"

void registerAdsTypes(engine::Registry& registry) {
    registry.add<MyAdsController>("MyAdsController");
}

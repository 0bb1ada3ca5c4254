#pragma once
// Registers the controllers of advertising: the screens' ad hooks.

namespace engine {
class Registry;
}

void registerAdsTypes(engine::Registry& registry);

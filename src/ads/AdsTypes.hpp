#pragma once
// Registers the controllers of advertising: the screens' ad hooks, the ad service with its queue
// and network adapters, the placement layer, the app-open ads and the consent dialog.

namespace engine {
class Registry;
}

void registerAdsTypes(engine::Registry& registry);

// Sets every process-wide value of advertising back to its start (the queue emptied, the
// once-per-run flags cleared): a new run in the same process (tests). The instances are safe
// references and forget their objects with their World by themselves.
void resetAdsForNewRun();

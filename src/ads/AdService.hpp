#pragma once
// AdService: the ad service (AdsController) as its network adapters see it. An adapter tells the
// service what only the service can answer (a reward earned, the load or show to try next) through
// this and knows nothing else of it; the service reaches the adapters through its fields. The
// scenes put the adapters under the ad service, so an adapter finds it among its parents.

#include "platform/components/behaviour.hpp"
#include "platform/objects/game_object.hpp"

class AdService : public engine::Behaviour {
public:
    // A rewarded video was watched to the end.
    virtual void RewardEarned() = 0;
    // Network A's interstitial was closed: the service's network A adapter loads the next one.
    virtual void reload_network_a_interstitial() = 0;
    // Network A's rewarded video could not be shown: network B's is shown instead.
    virtual void show_network_b_rewarded() = 0;

    // The ad service above `adapter` (on its object or a parent), or null.
    static AdService* of(const engine::Behaviour& adapter) {
        for (const engine::GameObject* o = &adapter.game_object(); o; o = o->parent())
            if (auto* service = o->get_component<AdService>()) return service;
        return nullptr;
    }
};

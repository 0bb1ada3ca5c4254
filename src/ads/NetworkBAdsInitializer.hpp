#pragma once
// NetworkBAdsInitializer: starts network B's SDK when its object is first activated (once per
// run), with the game id and test mode of the scene. It listens to the SDK like the adapters do:
// any placement's ready callback counts as the SDK being up, an error as it being down, and the
// show callbacks are only logged.
//
// Children's game: before initialising, the SDK is told that the player is under age, so it
// serves only ads fit for children and never personalised ones.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sdk/network_b_sdk.hpp"

class NetworkBAdsInitializer : public engine::Behaviour, public engine::NetworkBListener {
public:
    std::string _androidGameId;
    bool _testMode = true;
    std::string _gameId;

    // Follows the latest ready (set) or error (cleared) callback of any placement.
    static inline bool NetworkBInitialized = false;

    void awake() override;
    void on_destroy() override;
    void InitializeAds();

    void on_ready(std::string_view placement) override;
    void on_error(std::string_view message) override;
    void on_show_start(std::string_view placement) override;
    void on_show_finish(std::string_view placement, engine::ShowResult result) override;

    static void bind(engine::ClassBinder<NetworkBAdsInitializer>& b);
};

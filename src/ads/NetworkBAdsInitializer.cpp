/*
 * Starts network B's SDK from awake and then mirrors its ready and error callbacks in a static
 * flag, which later instances read to skip a second start. InitializeAds must set the under-age
 * mark before it initialises.
 */
#include "ads/NetworkBAdsInitializer.hpp"

#include <spdlog/spdlog.h>

#include "platform/scene/world.hpp"
#include "platform/sdk/ad_networks.hpp"

void NetworkBAdsInitializer::bind(engine::ClassBinder<NetworkBAdsInitializer>& b) {
    b.field("_androidGameId", &NetworkBAdsInitializer::_androidGameId);
    b.field("_testMode", &NetworkBAdsInitializer::_testMode);
    b.method("InitializeAds", &NetworkBAdsInitializer::InitializeAds);
}

void NetworkBAdsInitializer::awake() {
    // An instance that finds the flag set skips InitializeAds altogether, so it is not added as a
    // listener either.
    if (!NetworkBInitialized) InitializeAds();
}

void NetworkBAdsInitializer::on_destroy() {
    // Ends the registration made in InitializeAds, so the SDK does not call back into a destroyed
    // object.
    world().services().get<engine::AdNetworks>().network_b().remove_listener(*this);
}

void NetworkBAdsInitializer::InitializeAds() {
    _gameId = _androidGameId;
    engine::NetworkBSdk& sdk = world().services().get<engine::AdNetworks>().network_b();
    sdk.set_user_under_age(true);
    sdk.initialize(_gameId, _testMode);
    sdk.add_listener(*this, *this);
}

void NetworkBAdsInitializer::on_ready(std::string_view) {
    spdlog::info("Network B initialization complete.");
    NetworkBInitialized = true;
}

void NetworkBAdsInitializer::on_error(std::string_view message) {
    spdlog::info("Network B initialization failed: {}", message);
    NetworkBInitialized = false;
}

void NetworkBAdsInitializer::on_show_start(std::string_view placement) {
    spdlog::info("Network B show started: {}", placement);
}

void NetworkBAdsInitializer::on_show_finish(std::string_view placement, engine::ShowResult result) {
    spdlog::info("Network B show finished: {} {}", placement, engine::to_string(result));
}

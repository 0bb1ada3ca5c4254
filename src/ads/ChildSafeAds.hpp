#pragma once
// ChildSafeAds: what makes network A's requests fit for a game played by children, in one place.
//
//   configure(sdk)   the request configuration: every request from then on is tagged for
//                    child-directed treatment (never "unspecified"); the test devices
//   request()        network A's ad request: the game's keyword and the child-safe extras
//   child_safe(r)    the extras every network A request carries, the app-open one included:
//                    "npa" = "1" (non-personalised ads) whatever the consent dialog was answered
//                    and whatever the save holds, and "max_ad_content_rating" = "G" (ads fit for
//                    all audiences)
//
// Network B gets the same from NetworkBAdsInitializer, which tells its SDK the player is under age.

#include <string>
#include <string_view>

#include "platform/sdk/network_a_sdk.hpp"

namespace ChildSafeAds {

inline constexpr std::string_view k_request_keyword = "sewing";
// The emulator's marker and the developers' phone, which get test ads only.
inline constexpr std::string_view k_simulator = "SIMULATOR";
inline constexpr std::string_view k_test_device_id = "QUILTORA-TEST-PHONE-0001";

inline void configure(engine::NetworkASdk& sdk) {
    engine::RequestConfiguration configuration;
    configuration.tag_for_child_directed_treatment = engine::ChildDirectedTreatment::True;
    configuration.test_device_ids = {std::string(k_simulator), std::string(k_test_device_id)};
    sdk.set_request_configuration(std::move(configuration));
}

inline engine::AdRequest& child_safe(engine::AdRequest& request) {
    request.add_extra("npa", "1").add_extra("max_ad_content_rating", "G");
    return request;
}

inline engine::AdRequest request() {
    engine::AdRequest request;
    request.add_keyword(std::string(k_request_keyword));
    return child_safe(request);
}

}  // namespace ChildSafeAds

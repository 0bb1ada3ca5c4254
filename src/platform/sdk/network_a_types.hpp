#pragma once
// The small types of network A's stand-in SDK: requests and their configuration, sizes and
// positions of banners, and what its events carry.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view to_string(AdPosition position);  // "top", "bottom", "top left", ... "center"

// Banner sizes: the standard banner (320 x 50 dp) and the medium rectangle (300 x 250 dp).
enum class AdSize { Banner, MediumRectangle };

enum class ScreenOrientation { Portrait, Landscape };

// Whether the requests are to be treated as directed at children.
enum class ChildDirectedTreatment { Unspecified, True, False };

// Applies to every request of the SDK from the moment it is set.
struct RequestConfiguration {
    ChildDirectedTreatment tag_for_child_directed_treatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> test_device_ids;
};

// One request: keywords and extras (key and value), such as "npa" = "1" (non-personalised ads).
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;

    // Out of line (network_a_sdk.cpp): GCC 12 reports a false overread in std::string's move
    // when these are inlined into the game's request builders.
    AdRequest& add_keyword(std::string keyword);
    AdRequest& add_extra(std::string key, std::string value);
};

struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// What an impression earned, in millionths of the currency.
struct AdValue {
    std::string currency_code;
    std::int64_t value_micros = 0;
};

struct InitializationStatus {
    bool complete = true;
};

}  // namespace engine

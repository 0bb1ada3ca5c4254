#pragma once
// AdNetworkID_Android: the store links, fixed settings of the build. The main menu opens the
// last two (more apps, rate this app).

#include <string_view>

struct AdNetworkID_Android {
    // The app's store package identifier.
    static constexpr std::string_view PACKAGE_NAME = "com.quiltora.dressmaker";
    // The store page listing the maker's other apps.
    static constexpr std::string_view MORE_APPS_URL = "https://play.google.com/store/apps/developer?id=Quiltora";
    // This app's own store page, where the player can rate it.
    static constexpr std::string_view RateApp_URL =
        "https://play.google.com/store/apps/details?id=com.quiltora.dressmaker";
};

// The rating page is the package's own page.
static_assert(AdNetworkID_Android::RateApp_URL.ends_with(AdNetworkID_Android::PACKAGE_NAME));

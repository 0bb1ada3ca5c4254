#pragma once
// PrivacyPolicy: where the privacy policy is, a fixed setting of the build beside the store links
// of AdNetworkID_Android. The page ships with the game (assets/privacy/index.html), so by default
// it opens as a local file and needs no network; a full web address here opens as it is.

#include <filesystem>
#include <string>
#include <string_view>

struct PrivacyPolicy {
    // A path under the assets folder, or a web address ("https://...").
    static constexpr std::string_view URL = "privacy/index.html";

    // What the engine's URL opener gets: URL itself when it has a scheme, else the file:// address
    // of that page under `assets_dir`.
    static std::string address(const std::filesystem::path& assets_dir) { return address(URL, assets_dir); }
    // The same for another page given the same way (the consent dialog's, from its scene); an
    // empty one is URL.
    static std::string address(std::string_view url, const std::filesystem::path& assets_dir) {
        if (url.empty()) url = URL;
        if (url.find("://") != std::string_view::npos) return std::string(url);
        const std::filesystem::path page = std::filesystem::absolute(assets_dir / url).lexically_normal();
        return "file://" + page.generic_string();
    }
};

#pragma once
// Where the game's assets are, found from where the game is rather than where it was built, so
// that an installed copy, the build folder and an unpacked archive all start:
//
//   1. $QUILTORA_ASSETS, when set and not empty: that folder and no other (a developer pointing
//      at a copy wants that copy, not a quiet fallback to another).
//   2. Beside the executable, as installed: BIN/../share/quiltora/assets (the install layout's
//      path from the executable's folder to the assets, fixed when the game is configured).
//   3. Beside the executable, unpacked: BIN/assets (an archive; the build folder, where CMake
//      links assets to the source tree's).
//   4. The configured install path (QUILTORA_ASSETS_INSTALL_DIR), for a copy of the executable
//      run from somewhere else.
//
// A folder counts when it holds scenes/build.json.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetsPlaces {
    std::string from_environment;                  // $QUILTORA_ASSETS ("" when unset)
    std::filesystem::path executable_folder;       // empty when it cannot be told
    std::filesystem::path relative_to_executable;  // e.g. ../share/quiltora/assets
    std::filesystem::path installed;               // the configured install path
};

// The places looked in, in order (see above); a place that cannot be told is left out.
std::vector<std::filesystem::path> assets_candidates(const AssetsPlaces& places);

struct AssetsFound {
    std::optional<std::filesystem::path> folder;   // the first that holds scenes/build.json
    std::vector<std::filesystem::path> looked_in;  // every candidate, in order
    bool from_environment = false;                 // the one candidate is $QUILTORA_ASSETS
    // One line for a player when none holds the assets.
    std::string missing_message() const;
};

AssetsFound find_assets(const AssetsPlaces& places);

// The places of this executable: the environment, its own folder and what it was configured with.
AssetsPlaces this_executable_places();

}  // namespace app

/*
 * Finds the assets folder by building an ordered list of candidate paths and taking the first that
 * passes a check on disk. this_executable_places gathers the inputs, assets_candidates turns them
 * into paths without touching the disk, and find_assets does the probing. The result keeps the
 * whole list, so missing_message can name each place that was tried.
 */
#include "app/assets_folder.hpp"

#include <cstdlib>
#include <system_error>

#include <SDL2/SDL.h>

namespace app {

namespace {

// The error_code overload makes a missing or unreadable folder count as false instead of throwing,
// so the search goes on to the next candidate.
bool holds_assets(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "scenes" / "build.json", ec);
}

std::filesystem::path executable_folder() {
    // SDL knows the executable's own folder on every system it runs on (/proc/self/exe here).
    char* base = SDL_GetBasePath();
    // An empty path means unknown, and assets_candidates then leaves out both places beside the
    // executable.
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

std::vector<std::filesystem::path> assets_candidates(const AssetsPlaces& places) {
    if (!places.from_environment.empty()) return {std::filesystem::path(places.from_environment)};
    std::vector<std::filesystem::path> candidates;
    if (!places.executable_folder.empty()) {
        // Normalising works on the text alone: /opt/bin/ with ../share/quiltora/assets becomes
        // /opt/share/quiltora/assets.
        if (!places.relative_to_executable.empty())
            candidates.push_back((places.executable_folder / places.relative_to_executable).lexically_normal());
        candidates.push_back((places.executable_folder / "assets").lexically_normal());
    }
    if (!places.installed.empty()) {
        const std::filesystem::path installed = places.installed.lexically_normal();
        bool known = false;
        // An installed copy often yields the same path twice; comparing normalised paths keeps it
        // from being probed and reported twice. Links are not resolved, so two spellings through a
        // link both stay.
        for (const auto& c : candidates) known = known || c == installed;
        if (!known) candidates.push_back(installed);
    }
    return candidates;
}

AssetsFound find_assets(const AssetsPlaces& places) {
    AssetsFound found;
    found.looked_in = assets_candidates(places);
    found.from_environment = !places.from_environment.empty();
    for (const auto& folder : found.looked_in) {
        if (holds_assets(folder)) {
            found.folder = folder;
            break;
        }
    }
    return found;
}

std::string AssetsFound::missing_message() const {
    if (from_environment && !looked_in.empty())
        return "the game's assets are missing: QUILTORA_ASSETS is '" + looked_in.front().string() +
               "', which holds no scenes/build.json";
    std::string line = "the game's assets are missing: no scenes/build.json in ";
    for (std::size_t i = 0; i < looked_in.size(); ++i) {
        // Three folders read "a, b or c": the last one gets " or ", the ones between get a comma.
        if (i > 0) line += i + 1 == looked_in.size() ? " or " : ", ";
        line += looked_in[i].string();
    }
    return line + " (QUILTORA_ASSETS can name the folder)";
}

AssetsPlaces this_executable_places() {
    AssetsPlaces places;
    // getenv gives null for an unset variable, which a std::string must not be assigned from; the
    // field then stays empty.
    if (const char* env = std::getenv("QUILTORA_ASSETS")) places.from_environment = env;
    places.executable_folder = executable_folder();
    places.relative_to_executable = QUILTORA_ASSETS_FROM_EXECUTABLE;
    places.installed = QUILTORA_ASSETS_INSTALLED;
    return places;
}

}  // namespace app

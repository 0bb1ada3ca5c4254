// Fuzz target: any bytes as the save file load as integers or are moved aside; nothing crashes and
// nothing is lost silently (a bad file always ends up as prefs.json.corrupt).
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/storage/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto dir = [] {
        spdlog::set_level(spdlog::level::off);
        return std::filesystem::temp_directory_path() / ("quiltora-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Prefs prefs(dir);
    prefs.load();
    const bool moved_aside = std::filesystem::exists(dir / "prefs.json.corrupt");
    if (!moved_aside && !std::filesystem::exists(dir / "prefs.json")) __builtin_trap();  // the file vanished
    prefs.set_int("FuzzKey", 7);
    if (!prefs.save()) __builtin_trap();
    engine::Prefs again(dir);
    again.load();
    if (again.get_int("FuzzKey") != 7) __builtin_trap();
    for (const auto& [key, value] : prefs.values())
        if (again.get_int(key, value + 1) != value) __builtin_trap();  // what loaded is what was saved
    return 0;
}

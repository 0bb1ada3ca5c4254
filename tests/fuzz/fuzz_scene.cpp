// Fuzz target: any bytes as a scene file either load or fail with a SceneError; nothing crashes.
// The scene sits beside the game's real prefabs, sprites and sounds, so that mutated real scenes
// (assets/scenes, the seeds scripts/fuzz adds) reach as far into the loader as the game does.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

#include "app/game_types.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "support/temp_folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempFolder scratch("quiltora-fuzz-scene");
    static const std::filesystem::path& dir = []() -> const std::filesystem::path& {
        spdlog::set_level(spdlog::level::off);
        namespace fs = std::filesystem;
        const fs::path& d = scratch.path();
        fs::create_directories(d / "scenes");
        std::ofstream(d / "scenes" / "build.json") << R"({"scenes": ["Fuzz"]})";
        const fs::path assets = QUILTORA_ASSETS_DIR;
        for (const char* part : {"prefabs", "sprites", "sounds", "fonts", "fonts.json"})
            if (fs::exists(assets / part)) fs::create_symlink(assets / part, d / part);
        return d;
    }();
    static engine::Registry registry = [] {
        engine::Registry r;
        register_game_types(r);
        return r;
    }();
    std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Prefs prefs(dir / "data");
    prefs.keep_in_memory_only();  // nothing the scene does needs the disk
    engine::HeadlessBackend backend(50);
    engine::World world(registry, backend, prefs, {dir, dir / "data", 1});
    if (world.load_scene_now("Fuzz")) {
        for (int i = 0; i < 3; ++i) world.step_frame(0.02);  // a loaded scene must also run
    } else if (!world.error()) {
        __builtin_trap();  // a failure must say why
    }
    return 0;
}

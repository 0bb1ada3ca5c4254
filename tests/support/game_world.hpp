#pragma once
// GameWorld: a whole headless game for one test. A fresh temporary data folder (removed at the
// end), its saved progress, a 60 fps headless backend, a registry of every game controller, a
// World over the real assets (or a test assets folder), the game-state record back at its
// starting values, and the engine log kept in memory (not on the console) for `expect log`.
//
//   GameWorld game;
//   ASSERT_TRUE(game.load("SplashScene"));
//   game.frames(10);
//   EXPECT_EQ(game.run("tap PlayButton\nexpect scene MainMenu").status, 0);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_services.hpp"
#include "app/script_driver.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/log.hpp"
#include "platform/storage/prefs.hpp"
#include "support/temp_folder.hpp"

// How a test's run starts with regard to advertising. By default the consent question counts as
// answered (the saved "showConsent" is 1) and neither ad network fills anything, so that the
// start-up scene neither stops game time for the dialog nor lays a test ad over the screens of a
// test about something else. The ads tests ask for the dialog and for ads that fill.
struct TestAdStart {
    engine::AdSimulation ads = no_fill();
    bool consent_answered = true;
    static engine::AdSimulation no_fill();
};

class GameWorld {
public:
    static constexpr int k_fps = 60;
    using RegisterTypes = std::function<void(engine::Registry&)>;

    // How the run starts with regard to advertising (TestAdStart, above).
    using AdStart = TestAdStart;

    // The real assets (QUILTORA_ASSETS_DIR) and every game controller.
    GameWorld();
    explicit GameWorld(AdStart ad_start);
    // Another assets folder (holding scenes/build.json). `register_types` registers the controller
    // types the world knows instead of the game's; empty means every game controller.
    explicit GameWorld(std::filesystem::path assets_dir, const RegisterTypes& register_types = {},
                       std::uint64_t seed = 1, AdStart ad_start = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads a scene at once; false (and world().error() says why) when it does not load.
    bool load(std::string_view scene);
    // Runs n frames of 1/60 s.
    void frames(int n);
    // Parses `script_text` as a script named "test" and plays it from the current state; a parse
    // error comes back as status 2. Checks of events and sounds look at what was recorded since
    // the previous such check, across calls.
    app::ScriptResult run(const std::string& script_text);

    // Any object by name or path, active or not; throws, naming it, when there is none.
    engine::GameObject& at(const std::string& path);

    engine::World& world() { return *m_world; }
    app::GameServices& services() { return *m_services; }
    engine::HeadlessBackend& backend() { return m_backend; }
    engine::Prefs& prefs() { return m_prefs; }
    engine::Registry& registry() { return m_registry; }
    app::ScriptDriver& driver() { return *m_driver; }
    const engine::LogMemory& log() const { return *m_log; }
    const std::filesystem::path& data_dir() const { return m_data.path(); }

private:
    // Declared first, so that it goes last: nothing may still write into the folder.
    TempFolder m_data{"quiltora-test"};
    std::shared_ptr<engine::LogMemory> m_log;
    engine::Prefs m_prefs;
    engine::HeadlessBackend m_backend;
    engine::Registry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<app::GameServices> m_services;  // the analytics and the ad networks, as the app has them
    std::unique_ptr<app::ScriptDriver> m_driver;
};

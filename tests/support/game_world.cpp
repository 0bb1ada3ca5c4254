/*
 * Builds a complete game for one test and takes it down again. The constructors funnel into one,
 * which clears process-wide state, registers controllers and loads the preferences before it
 * creates the world, then the services and the driver on top of it. Stepping by frames and playing
 * a script both advance that same world and backend, so a test can mix them.
 */
#include "support/game_world.hpp"

#include <stdexcept>

#include "ads/AdsTypes.hpp"
#include "app/game_types.hpp"
#include "core/StaticVariables.hpp"
#include "menus/Exit.hpp"
#include "menus/ParentalGate.hpp"
#include "minigames/MinigamesTypes.hpp"

GameWorld::GameWorld() : GameWorld(QUILTORA_ASSETS_DIR) {}

engine::AdSimulation TestAdStart::no_fill() {
    engine::AdSimulation ads;
    // Goes through pointers so that the plans inside the returned value are changed, not copies of
    // them.
    for (auto* plans : {&ads.a, &ads.b})
        for (engine::AdFormatPlan& plan : *plans) plan.fill = {false};
    return ads;
}

GameWorld::GameWorld(AdStart ad_start) : GameWorld(QUILTORA_ASSETS_DIR, {}, 1, std::move(ad_start)) {}

GameWorld::GameWorld(std::filesystem::path assets_dir, const RegisterTypes& register_types, std::uint64_t seed,
                     AdStart ad_start)
    : m_log(engine::record_log()), m_prefs(m_data.path()), m_backend(k_fps) {
    // This state outlives any one GameWorld, so it is cleared before anything is built that might
    // read it.
    StaticVariables::resetForNewRun();
    Exit::resetForNewRun();
    resetMinigamesForNewRun();
    resetAdsForNewRun();
    ParentalGate::resetForNewRun();
    if (register_types) {
        register_types(m_registry);
    } else {
        register_game_types(m_registry);
    }
    m_prefs.load();
    // Set after the load and before the world exists, so the first scene already finds the answer.
    if (ad_start.consent_answered) m_prefs.set_int("showConsent", 1);
    m_world = std::make_unique<engine::World>(m_registry, m_backend, m_prefs,
                                              engine::WorldSettings{std::move(assets_dir), m_data.path(), seed});
    m_services = std::make_unique<app::GameServices>(*m_world, std::move(ad_start.ads));
    m_driver = std::make_unique<app::ScriptDriver>(*m_world, m_backend, k_fps, m_log.get());
}

GameWorld::~GameWorld() {
    // Users of the world go before the world itself, and all three before the resets below, which
    // also clear whatever their teardown changed.
    m_driver.reset();
    m_services.reset();
    m_world.reset();
    // The next test starts from a new run even if it does not use a GameWorld.
    StaticVariables::resetForNewRun();
    Exit::resetForNewRun();
    resetMinigamesForNewRun();
    resetAdsForNewRun();
    ParentalGate::resetForNewRun();
}

bool GameWorld::load(std::string_view scene) { return m_world->load_scene_now(scene); }

engine::GameObject& GameWorld::at(const std::string& path) {
    engine::GameObject* o = m_world->find_any(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
}

void GameWorld::frames(int n) {
    // Zero or a negative n runs no frame.
    for (int i = 0; i < n; ++i) {
        m_world->step_frame(m_backend.begin_frame());
        m_backend.end_frame();
    }
}

app::ScriptResult GameWorld::run(const std::string& script_text) {
    const app::ScriptParse parsed = app::parse_script(script_text, "test");
    // Nothing has been played at this point, so the game's state is unchanged.
    if (!parsed.ok()) return {2, parsed.error};
    return m_driver->run(parsed.script);
}

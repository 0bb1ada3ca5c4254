#pragma once
// AdsWorld: a whole game for an advertising test. The start-up scene with its long-lived ad
// objects, the ad networks' stand-ins filling (or not) as the test's simulation says, and helpers
// to read the adapters, the requests that went out and the test ad on the screen.
//
//   AdsWorld ads(sim([](engine::AdSimulation& s) { fail(s, engine::AdNetwork::A, engine::AdFormat::Interstitial); }));
//   ads.start_services();  // the 1 s start, the preload pass and its loads
//   ads.service().ShowInterstitial();
//   ads.frames(2);
//   EXPECT_EQ(ads.full_screen_label(), "Test ad · network B · interstitial");

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsController.hpp"
#include "ads/AppOpenAdManager.hpp"
#include "ads/NetworkAAds.hpp"
#include "ads/NetworkBInterstitial.hpp"
#include "ads/NetworkBRewarded.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "support/game_world.hpp"

namespace ads_test {

// A simulation in which everything fills after 0.5 s, changed by `change`.
inline engine::AdSimulation sim(const std::function<void(engine::AdSimulation&)>& change = {}) {
    engine::AdSimulation s;
    if (change) change(s);
    return s;
}
inline void fill(engine::AdSimulation& s, engine::AdNetwork n, engine::AdFormat f, std::vector<bool> fills,
                 double latency = 0.5) {
    s.plan(n, f).fill = std::move(fills);
    s.plan(n, f).latency = latency;
}
inline void fail(engine::AdSimulation& s, engine::AdNetwork n, engine::AdFormat f) { fill(s, n, f, {false}); }

struct Options {
    engine::AdSimulation ads = sim();
    bool consent_answered = true;
    // The app-open ad fills too; off by default so that the screen stays free for the test.
    bool app_open = false;
    // The app-open manager shows the first ad that loads at once (its scene setting
    // `firstRunOnly`, which the game's start-up scene leaves off: no ad at launch).
    bool first_run_only = false;
};

class AdsWorld {
public:
    explicit AdsWorld(Options options = {}) : m_first_run_only(options.first_run_only), m_game(start(options)) {}
    explicit AdsWorld(engine::AdSimulation ads) : AdsWorld(Options{std::move(ads)}) {}

    GameWorld& game() { return m_game; }
    engine::World& world() { return m_game.world(); }
    void frames(int n) { m_game.frames(n); }
    // Real seconds of frames at 60 fps.
    void seconds(double s) { m_game.frames(static_cast<int>(s * GameWorld::k_fps + 0.5)); }

    // Loads the start-up scene and plays until the ad service has started its adapters and the
    // preload's loads have ended (1 s, a frame, the loads' latency, a frame to pass them on).
    void start_services(double load_seconds = 0.6) {
        load_start_up();
        seconds(1.0 + 2.0 / GameWorld::k_fps + load_seconds);
    }
    void load_start_up() {
        if (!m_game.load("SplashScene")) throw std::runtime_error("SplashScene does not load");
        if (m_first_run_only)
            if (engine::GameObject* o = world().find("AppOpenAdManager"))
                o->get_component<AppOpenAdManager>()->firstRunOnly = true;
    }

    AdsController& service() { return *AdsController::Instance; }
    NetworkAAds& network_a() { return *service().NetworkA; }
    NetworkBInterstitial& b_interstitial() { return *service().networkBInterstitial; }
    NetworkBRewarded& b_rewarded() { return *service().networkBRewarded; }
    engine::NetworkBSdk& b_sdk() { return world().services().get<engine::AdNetworks>().network_b(); }

    // The "ad-requests" lines so far that contain `text`.
    std::vector<std::string> requests(std::string_view text = "") {
        std::vector<std::string> out;
        if (const auto* list = m_game.world().recorder().channel("ad-requests"))
            for (const std::string& line : *list)
                if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
    std::size_t count(std::string_view text) { return requests(text).size(); }

    // The label of the full-screen test ad on the screen, or "" when none is shown.
    std::string full_screen_label() {
        engine::GameObject* label = world().find("TestAdOverlay/TestAdCard/TestAdLabel");
        return label ? label->get_component<engine::Text>()->text : std::string();
    }
    bool banner_shown() { return world().find("TestAdBanner") != nullptr; }
    // Presses the test ad's close button as a child would.
    app::ScriptResult close_ad() { return m_game.run("ad-close"); }
    bool logged(std::string_view text) const { return m_game.log().contains(text); }
    std::size_t logged_times(std::string_view text) const {
        std::size_t n = 0;
        for (const std::string& line : m_game.log().lines()) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    static GameWorld::AdStart start(Options& options) {
        if (!options.app_open) fail(options.ads, engine::AdNetwork::A, engine::AdFormat::AppOpen);
        return GameWorld::AdStart{std::move(options.ads), options.consent_answered};
    }
    bool m_first_run_only;
    GameWorld m_game;
};

}  // namespace ads_test

#pragma once
// NetworkASdk: our stand-in for network A's ad SDK, with the operations and events the game
// uses. Contents: the SDK · banner views · interstitials · rewarded ads · rewarded interstitials
// · app-open ads.
//
//   set_request_configuration   child-directed treatment and test devices, for every later request
//   initialize                  completion on the SDK thread
//   run_in_next_update          any thread: the step runs on the main thread at the next SDK step
//   create_banner_view          a standard banner or a medium rectangle at a screen position
//   create_interstitial, create_rewarded, load_rewarded_interstitial, load_app_open
//
// Every request is one log line (and one entry on the recorder's "ad-requests" channel) naming the
// format, the unit and every extra as key=value, the request configuration's child-directed tag
// among them:
//   network A request: interstitial unit=network-a-test/interstitial keyword=sewing npa=1 child-directed=1
// A load ends after the format's latency, filled or not as the format's plan says (AdSimulation);
// offline it always fails. A shown full-screen ad is TestAdScreen's overlay until its close button
// is pressed; the show's result comes from the plan too (a rewarded ad closed as "finished" has
// earned its reward, "skipped" has not, "failed" never shows).
//
// Threads: banner, interstitial and rewarded events, the initialisation completion and the
// rewarded-interstitial callbacks are raised on the SDK thread of its own (SdkThread), as the real
// SDK may; app-open callbacks and events on the main thread, in the SDK step. Every event is
// raised in an SDK step or after it, never inside the call that caused it. The operations
// themselves (create, load, show, destroy) are for the main thread, and an ad object must not
// outlive its World.

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/sdk/ad_event.hpp"
#include "platform/sdk/ad_simulation.hpp"
#include "platform/sdk/network_a_types.hpp"

namespace engine {

class NetworkASdk;
class SdkThread;
class SdkTimers;
class TestAdScreen;
class World;

// --- banner views ----------------------------------------------------------------------------------

// A banner shows itself as soon as it has loaded, until it is hidden or destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(NetworkASdk& sdk, std::string unit, AdSize size, AdPosition position);

    AdEvent<> on_loaded;
    AdEvent<AdError> on_failed_to_load;
    AdEvent<> on_opening;  // the user opened the banner's ad
    AdEvent<> on_closed;   // and came back
    AdEvent<AdValue> on_paid;

    void load(const AdRequest& request);
    void show();
    void hide();
    // Takes the banner off the screen for good; later events of it are dropped.
    void destroy();

    const std::string& unit() const { return m_unit; }
    AdSize size() const { return m_size; }
    AdPosition position() const { return m_position; }
    bool loaded() const { return m_loaded; }
    bool destroyed() const { return m_destroyed; }

private:
    friend class NetworkASdk;
    NetworkASdk& m_sdk;
    std::string m_unit;
    AdSize m_size;
    AdPosition m_position;
    bool m_loaded = false;
    bool m_hidden = false;
    bool m_destroyed = false;
};

// --- full-screen ads ---------------------------------------------------------------------------------

// What the full-screen formats share: the loaded state and the show. The events differ by format
// and live in each class.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    const std::string& unit() const { return m_unit; }
    bool is_loaded() const { return m_loaded && !m_destroyed; }
    bool destroyed() const { return m_destroyed; }
    void destroy() { m_destroyed = true; }

protected:
    FullScreenAd(NetworkASdk& sdk, std::string unit) : m_sdk(sdk), m_unit(std::move(unit)) {}
    friend class NetworkASdk;
    NetworkASdk& m_sdk;
    std::string m_unit;
    bool m_loaded = false;
    bool m_destroyed = false;
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(NetworkASdk& sdk, std::string unit) : FullScreenAd(sdk, std::move(unit)) {}

    AdEvent<> on_loaded;
    AdEvent<AdError> on_failed_to_load;
    AdEvent<> on_opening;
    AdEvent<> on_closed;
    AdEvent<AdError> on_failed_to_show;
    AdEvent<> on_impression;
    AdEvent<AdValue> on_paid;

    void load(const AdRequest& request);
    // Shows it if it has loaded (once); otherwise nothing happens.
    void show();
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    RewardedAd(NetworkASdk& sdk, std::string unit) : FullScreenAd(sdk, std::move(unit)) {}

    AdEvent<> on_loaded;
    AdEvent<AdError> on_failed_to_load;
    AdEvent<> on_opening;
    AdEvent<> on_closed;
    AdEvent<AdError> on_failed_to_show;  // also when it is shown before it has loaded
    AdEvent<Reward> on_earned_reward;    // before on_closed
    AdEvent<> on_impression;
    AdEvent<AdValue> on_paid;

    void load(const AdRequest& request);
    void show();
};

// Loaded through NetworkASdk::load_rewarded_interstitial, which hands over the loaded object.
class RewardedInterstitialAd : public FullScreenAd, public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    RewardedInterstitialAd(NetworkASdk& sdk, std::string unit) : FullScreenAd(sdk, std::move(unit)) {}

    AdEvent<> on_presented;
    AdEvent<> on_dismissed;
    AdEvent<AdError> on_failed_to_present;
    AdEvent<> on_impression;
    AdEvent<AdValue> on_paid;

    // `on_reward` runs on the SDK thread when the ad was watched to the end, before on_dismissed.
    void show(std::function<void(const Reward&)> on_reward);
};

// Loaded through NetworkASdk::load_app_open. Its events are raised on the main thread.
class AppOpenAd : public FullScreenAd, public std::enable_shared_from_this<AppOpenAd> {
public:
    AppOpenAd(NetworkASdk& sdk, std::string unit) : FullScreenAd(sdk, std::move(unit)) {}

    AdEvent<> on_dismissed;
    AdEvent<AdError> on_failed_to_present;
    AdEvent<> on_presented;
    AdEvent<> on_impression;
    AdEvent<AdValue> on_paid;

    void show();
};

// --- the SDK -------------------------------------------------------------------------------------------

class NetworkASdk {
public:
    // The stand-in's own test units, one per format (both banner sizes share one).
    static constexpr std::string_view k_test_banner_unit = "network-a-test/banner";
    static constexpr std::string_view k_test_interstitial_unit = "network-a-test/interstitial";
    static constexpr std::string_view k_test_rewarded_unit = "network-a-test/rewarded";
    static constexpr std::string_view k_test_rewarded_interstitial_unit = "network-a-test/rewarded-interstitial";
    static constexpr std::string_view k_test_app_open_unit = "network-a-test/app-open";

    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

    NetworkASdk(World& world, AdSimulation& simulation, SdkTimers& timers, SdkThread& thread, TestAdScreen& screen);

    // An option of the real SDK that matters on one phone system only; kept and logged.
    void set_ios_app_pause_on_background(bool pause);
    void set_request_configuration(RequestConfiguration configuration);
    const RequestConfiguration& request_configuration() const { return m_configuration; }

    // `on_complete` runs on the SDK thread.
    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    bool initialize_called() const { return m_initialize_called; }
    // Any thread. Runs `step` on the main thread at the next SDK step.
    void run_in_next_update(std::function<void()> step);

    std::shared_ptr<BannerView> create_banner_view(std::string unit, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> create_interstitial(std::string unit);
    std::shared_ptr<RewardedAd> create_rewarded(std::string unit);
    // `done` runs on the SDK thread with the loaded ad, or with nothing and the error.
    void load_rewarded_interstitial(std::string unit, const AdRequest& request, RewardedInterstitialLoaded done);
    // `done` runs on the main thread, in an SDK step.
    void load_app_open(std::string unit, ScreenOrientation orientation, const AdRequest& request, AppOpenLoaded done);

    // The SDK step of the frame (AdNetworks): the steps handed to run_in_next_update before it.
    void run_updates();

private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class RewardedInterstitialAd;
    friend class AppOpenAd;

    // Logs and records the request, and calls `outcome` on the main thread when it is over:
    // nothing when the ad filled, else the error.
    void request(AdFormat format, std::string_view unit, const AdRequest& request, std::string_view details,
                 std::function<void(std::optional<AdError>)> outcome);
    // The load of an ad object made before its load (banner, interstitial, rewarded): when the
    // request is over and the ad was not destroyed meanwhile, it is loaded, `filled` runs on the
    // main thread, and `on_loaded` follows on the SDK thread; or `on_failed_to_load` with the error.
    template <class Ad>
    void load_made(std::shared_ptr<Ad> ad, AdFormat format, const AdRequest& request, std::string_view details = "",
                   std::type_identity_t<void (*)(Ad&)> filled = nullptr);
    // Runs `task` on the SDK thread, at the SDK step (now, when inside one).
    void on_thread(std::function<void()> task);
    // Runs `task` on the main thread, at the SDK step.
    void at_step(std::function<void()> task);
    // The full-screen show of every format: the result from the plan, the overlay, and the calls
    // of the format's events (each given on the thread it belongs to) as the show goes.
    struct ShowEvents {
        std::function<void()> opened;
        std::function<void(const AdError&)> failed;
        std::function<void(ShowOutcome)> closed;  // with the outcome: finished earns the reward
    };
    void show_full_screen(AdFormat format, FullScreenAd& ad, ShowEvents events);
    void show_banner(BannerView& view);
    void remove_banner(const BannerView& view);

    World& m_world;
    AdSimulation& m_simulation;
    SdkTimers& m_timers;
    SdkThread& m_thread;
    TestAdScreen& m_screen;
    RequestConfiguration m_configuration;
    bool m_initialize_called = false;
    std::array<std::weak_ptr<const BannerView>, 2> m_banner_on_screen{};  // by AdSize

    std::mutex m_updates_mutex;
    std::vector<std::function<void()>> m_updates;
    std::vector<std::function<void()>> m_running_updates;  // reused by run_updates
};

}  // namespace engine

/*
 * Stands in for an ad network by deciding the outcome of each load and show from the AdSimulation
 * plan and delivering it later through SdkTimers. A full-screen placement goes from load, which
 * marks it in m_ready, to show, which spends the mark, opens the ad on TestAdScreen and reports
 * the end once it closes. Those events go to the registered listeners, while banners answer
 * through callbacks passed with the call. Timer tasks hold a pointer to this object, so it must
 * still exist when they run.
 */
#include "platform/sdk/network_b_sdk.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/backends/backend.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/sdk_timers.hpp"
#include "platform/sdk/test_ad_screen.hpp"

namespace engine {

namespace {

// Rewarded is tested first, so an id with both words, such as "Rewarded_Banner", counts as
// rewarded. The match is case-sensitive: "banner_top" falls through to interstitial.
AdFormat format_of(std::string_view placement) {
    if (placement.find("Rewarded") != std::string_view::npos) return AdFormat::Rewarded;
    if (placement.find("Banner") != std::string_view::npos) return AdFormat::Banner;
    return AdFormat::Interstitial;
}

// Each axis runs from -1 to 1 with y pointing up. TestAdScreen::show_banner scales this by half
// the free space, so 1 puts the banner flush with an edge rather than half outside it.
Vec2 screen_point(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {-1.0f, 1.0f};
        case BannerPosition::TopCenter:
            return {0.0f, 1.0f};
        case BannerPosition::TopRight:
            return {1.0f, 1.0f};
        case BannerPosition::BottomLeft:
            return {-1.0f, -1.0f};
        case BannerPosition::BottomCenter:
            return {0.0f, -1.0f};
        case BannerPosition::BottomRight:
            return {1.0f, -1.0f};
        case BannerPosition::Center:
            return {0.0f, 0.0f};
    }
    return {0.0f, -1.0f};
}

}  // namespace

std::string_view to_string(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}

NetworkBSdk::NetworkBSdk(World& world, AdSimulation& simulation, SdkTimers& timers, TestAdScreen& screen)
    : m_world(world), m_simulation(simulation), m_timers(timers), m_screen(screen) {}

void NetworkBSdk::set_user_under_age(bool under_age) {
    m_under_age = under_age;
    spdlog::info("network B: user under age {}", under_age ? 1 : 0);
}

// A load checks m_initialized when it is called, so one made before this ends in an error even if
// initialisation happens during its latency.
void NetworkBSdk::initialize(std::string game_id, bool test_mode) {
    m_game_id = std::move(game_id);
    m_test_mode = test_mode;
    m_initialized = true;
    spdlog::info("network B: initialise game={} test-mode={} under-age={}", m_game_id, m_test_mode ? 1 : 0,
                 m_under_age ? 1 : 0);
}

void NetworkBSdk::add_listener(NetworkBListener& listener, const Object& owner) {
    for (const Listener& l : m_listeners)
        if (l.listener == &listener && !l.alive.expired()) return;
    // Reached when the listener is new or its old owner has gone. Dropping the entry with the same
    // address keeps an object built where a dead one stood from being listed twice.
    std::erase_if(m_listeners, [&](const Listener& l) { return l.listener == &listener || l.alive.expired(); });
    m_listeners.push_back({&listener, owner.alive_token()});
}

void NetworkBSdk::remove_listener(NetworkBListener& listener) {
    std::erase_if(m_listeners, [&](const Listener& l) { return l.listener == &listener; });
}

void NetworkBSdk::tell_listeners(const std::function<void(NetworkBListener&)>& call) {
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) {
        const std::shared_ptr<bool> alive = l.alive.lock();
        if (!alive || !*alive) continue;
        // Removed by an earlier listener's call: not told any more.
        const bool still = std::any_of(m_listeners.begin(), m_listeners.end(),
                                       [&](const Listener& now) { return now.listener == l.listener; });
        if (still) call(*l.listener);
    }
}

void NetworkBSdk::at_step(std::function<void()> task) { m_timers.at(m_world.time().real_time, std::move(task)); }

std::string NetworkBSdk::request_line(AdFormat format, std::string_view placement) const {
    return "network B request: " + std::string(to_string(format)) + " placement=" + std::string(placement) +
           " game=" + m_game_id + " test-mode=" + (m_test_mode ? "1" : "0") + " under-age=" + (m_under_age ? "1" : "0");
}

void NetworkBSdk::load(std::string placement) {
    const AdFormat format = format_of(placement);
    const std::string line = request_line(format, placement);
    spdlog::info("{}", line);
    m_world.recorder().record("ad-requests", line);
    AdFormatPlan& plan = m_simulation.plan(AdNetwork::B, format);
    std::string error;
    // The order matters: next_fill is asked just for loads that are initialised and online, so the
    // other failures do not touch the plan's fills.
    if (!m_initialized) {
        error = "Network B is not initialised: " + placement + " cannot load";
    } else if (!m_world.backend().internet_reachable()) {
        error = "No internet connection: " + placement + " cannot load";
    } else if (!plan.next_fill()) {
        error = "No fill for placement " + placement;
    }
    // The outcome is already fixed here and merely delivered after the latency; losing the
    // connection in between changes nothing.
    m_timers.at(m_world.time().real_time + plan.latency, [this, placement = std::move(placement), error] {
        if (!error.empty()) {
            tell_listeners([&](NetworkBListener& l) { l.on_error(error); });
            return;
        }
        // Set before the listeners are told, so that one may call show from on_ready. It is a
        // flag, not a count: two loads in a row still allow one show.
        m_ready[placement] = true;
        tell_listeners([&](NetworkBListener& l) { l.on_ready(placement); });
    });
}

bool NetworkBSdk::is_ready(std::string_view placement) const {
    const auto it = m_ready.find(placement);
    return it != m_ready.end() && it->second;
}

void NetworkBSdk::show(std::string placement) {
    const AdFormat format = format_of(placement);
    if (!is_ready(placement)) {
        spdlog::info("network B show: {} is not ready", placement);
        at_step([this, placement] {
            tell_listeners([&](NetworkBListener& l) { l.on_show_finish(placement, ShowResult::Failed); });
        });
        return;
    }
    // Spent before the outcome is drawn, so a show that fails also needs a new load.
    m_ready[placement] = false;  // shown once per load
    const ShowOutcome outcome = m_simulation.plan(AdNetwork::B, format).next_result();
    spdlog::info("network B show: {} placement={} result={}", to_string(format), placement, to_string(outcome));
    const auto finish = [this, placement](ShowResult result) {
        at_step([this, placement, result] {
            tell_listeners([&](NetworkBListener& l) { l.on_show_finish(placement, result); });
        });
    };
    // A planned failure leaves the screen alone, and show_full_screen refuses while another
    // full-screen ad is up. Either way the listeners get on_show_finish with Failed and no
    // on_show_start.
    if (outcome == ShowOutcome::Failed || !m_screen.show_full_screen(AdNetwork::B, format, [finish, outcome] {
            finish(outcome == ShowOutcome::Finished ? ShowResult::Finished : ShowResult::Skipped);
        })) {
        finish(ShowResult::Failed);
        return;
    }
    // The start is queued now and the finish when the ad closes, so the start has the lower
    // sequence number. If both are due at 12.5 s, SdkTimers still runs the start first.
    at_step([this, placement] { tell_listeners([&](NetworkBListener& l) { l.on_show_start(placement); }); });
}

void NetworkBSdk::load_banner(std::string placement, std::function<void()> on_loaded,
                              std::function<void(std::string)> on_error) {
    const std::string line = request_line(AdFormat::Banner, placement);
    spdlog::info("{}", line);
    m_world.recorder().record("ad-requests", line);
    AdFormatPlan& plan = m_simulation.plan(AdNetwork::B, AdFormat::Banner);
    std::string error;
    if (!m_initialized) {
        error = "Network B is not initialised";
    } else if (!m_world.backend().internet_reachable()) {
        error = "No internet connection";
    } else if (!plan.next_fill()) {
        error = "No fill for placement " + placement;
    }
    m_timers.at(m_world.time().real_time + plan.latency,
                [this, placement = std::move(placement), error, on_loaded = std::move(on_loaded),
                 on_error = std::move(on_error)] {
                    if (!error.empty()) {
                        if (on_error) on_error(error);
                        return;
                    }
                    // One banner is remembered: a later successful load replaces it, a failed one
                    // leaves it as it was. Set before on_loaded, which may go straight on to
                    // show_banner.
                    m_banner_loaded = placement;
                    if (on_loaded) on_loaded();
                });
}

void NetworkBSdk::show_banner(std::string placement, std::function<void()> /*on_clicked*/,
                              std::function<void()> on_shown, std::function<void()> on_hidden) {
    if (m_banner_loaded != placement) {
        spdlog::info("network B: banner {} is not loaded", placement);
        return;
    }
    m_screen.show_banner(TestAdScreen::BannerSlot::NetworkB, {320.0f, 50.0f}, screen_point(m_banner_position));
    m_banner_hidden = std::move(on_hidden);
    if (on_shown) at_step(std::move(on_shown));
}

void NetworkBSdk::hide_banner() {
    if (!m_screen.banner_shown(TestAdScreen::BannerSlot::NetworkB)) return;
    m_screen.hide_banner(TestAdScreen::BannerSlot::NetworkB);
    // Moved into a local so that the callback is queued once for this hide; the member is then
    // emptied explicitly, because a moved-from std::function has no specified content.
    if (std::function<void()> hidden = std::move(m_banner_hidden)) at_step(std::move(hidden));
    m_banner_hidden = nullptr;
}

}  // namespace engine

/*
 * Turns the calls on network A's ad objects into outcomes taken from the simulation plan, and
 * raises their events later. A load goes through request(), which settles fill or failure at once
 * and leaves the result with SdkTimers until the latency has passed; a show goes through
 * show_full_screen(), which draws the result and puts up the overlay. Events travel through
 * at_step() for the main thread, or on_thread(), which posts from that step to the SDK thread.
 * Pending closures share ownership of their ad, so it outlives a caller that lets go of it early.
 * Nothing pending moves unless AdNetworks::step_frame() keeps running.
 */
#include "platform/sdk/network_a_sdk.hpp"

#include <exception>

#include <spdlog/spdlog.h>

#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdk/sdk_thread.hpp"
#include "platform/sdk/sdk_timers.hpp"
#include "platform/sdk/test_ad_screen.hpp"

namespace engine {

AdRequest& AdRequest::add_keyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

// A key added twice stays as two entries, and both appear in the request line in the order they
// were added.
AdRequest& AdRequest::add_extra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

namespace {

// A test ad's impression earns nothing.
const AdValue k_test_ad_value{"USD", 0};
const Reward k_test_reward{"coins", 1.0};

std::string_view child_directed_text(ChildDirectedTreatment tag) {
    switch (tag) {
        case ChildDirectedTreatment::True:
            return "1";
        case ChildDirectedTreatment::False:
            return "0";
        case ChildDirectedTreatment::Unspecified:
            return "unspecified";
    }
    // Reached only by a value outside the enum; the switch has no default label, so a compiler can
    // warn when a new enumerator is not handled.
    return "unspecified";
}

// BannerView::load() writes these same sizes as text into the request line, so the two places must
// change together.
Vec2 size_dp(AdSize size) { return size == AdSize::Banner ? Vec2{320.0f, 50.0f} : Vec2{300.0f, 250.0f}; }

// Gives the position as a direction from the middle of the screen: x runs from -1 (left) to 1
// (right), y from -1 (bottom) to 1 (top). BottomRight is therefore {1, -1}, and a value outside
// the enum falls back to the top, as in to_string().
Vec2 screen_point(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.0f, 1.0f};
        case AdPosition::Bottom:
            return {0.0f, -1.0f};
        case AdPosition::TopLeft:
            return {-1.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {-1.0f, -1.0f};
        case AdPosition::BottomRight:
            return {1.0f, -1.0f};
        case AdPosition::Center:
            return {0.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}

// Index into m_banner_on_screen, which show_banner() and remove_banner() also use to choose the
// overlay slot. One view per size is tracked, so a standard banner and a medium rectangle can be
// up together.
std::size_t slot_index(AdSize size) { return size == AdSize::Banner ? 0 : 1; }

}  // namespace

std::string_view to_string(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top left";
        case AdPosition::TopRight:
            return "top right";
        case AdPosition::BottomLeft:
            return "bottom left";
        case AdPosition::BottomRight:
            return "bottom right";
        case AdPosition::Center:
            return "center";
    }
    return "top";
}

// --- the SDK ---------------------------------------------------------------------------------------------

NetworkASdk::NetworkASdk(World& world, AdSimulation& simulation, SdkTimers& timers, SdkThread& thread,
                         TestAdScreen& screen)
    : m_world(world), m_simulation(simulation), m_timers(timers), m_thread(thread), m_screen(screen) {}

void NetworkASdk::set_ios_app_pause_on_background(bool pause) {
    spdlog::info("network A: pause the app in the background under a full-screen ad {}", pause ? 1 : 0);
}

// Replaces the whole configuration, not just the fields that differ. request() reads the tag when
// it is called, so a load already under way keeps the tag it was logged with.
void NetworkASdk::set_request_configuration(RequestConfiguration configuration) {
    m_configuration = std::move(configuration);
    std::string devices;
    // The comma goes in front of every id but the first: "x" and "y" give "x,y", and no ids give
    // an empty string.
    for (const std::string& id : m_configuration.test_device_ids) devices += (devices.empty() ? "" : ",") + id;
    spdlog::info("network A: request configuration child-directed={} test-devices={}",
                 child_directed_text(m_configuration.tag_for_child_directed_treatment), devices);
}

void NetworkASdk::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    m_initialize_called = true;
    spdlog::info("network A: initialise");
    // The empty check sits inside the task, so a caller may pass no completion at all.
    on_thread([on_complete = std::move(on_complete)] {
        if (on_complete) on_complete(InitializationStatus{});
    });
}

void NetworkASdk::run_in_next_update(std::function<void()> step) {
    std::lock_guard lock(m_updates_mutex);
    m_updates.push_back(std::move(step));
}

// Swaps the queue out under the lock and runs the steps without it. A step may therefore call
// run_in_next_update() itself without deadlocking; what it adds lands in m_updates and waits for
// the next frame, so a step that keeps requeuing itself cannot hold up this one.
void NetworkASdk::run_updates() {
    {
        std::lock_guard lock(m_updates_mutex);
        if (m_updates.empty()) return;
        m_running_updates.swap(m_updates);
    }
    for (auto& step : m_running_updates) {
        // Caught per step, so that one failure does not cost the steps behind it. It also lets the
        // loop reach the clear() below: steps left in m_running_updates would be swapped back into
        // the queue and run a second time.
        try {
            step();
        } catch (const std::exception& e) {
            spdlog::error("network A: a step of the next update failed: {}", e.what());
        }
    }
    // Leaves the vector empty but with its capacity, ready to become the new m_updates at the next
    // swap.
    m_running_updates.clear();
}

// Ad objects must be owned by a shared_ptr, as here and in the two functions below, because their
// load() or show() calls shared_from_this(), which throws without such an owner.
std::shared_ptr<BannerView> NetworkASdk::create_banner_view(std::string unit, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(unit), size, position);
}

std::shared_ptr<InterstitialAd> NetworkASdk::create_interstitial(std::string unit) {
    return std::make_shared<InterstitialAd>(*this, std::move(unit));
}

std::shared_ptr<RewardedAd> NetworkASdk::create_rewarded(std::string unit) {
    return std::make_shared<RewardedAd>(*this, std::move(unit));
}

// The ad object is made only once the request has filled, so the callback gets either an ad or an
// error, never both. The unit is copied into the closure rather than moved, since request() still
// reads it through a string_view.
void NetworkASdk::load_rewarded_interstitial(std::string unit, const AdRequest& ad_request,
                                             RewardedInterstitialLoaded done) {
    request(AdFormat::RewardedInterstitial, unit, ad_request, "",
            [this, unit, done = std::move(done)](std::optional<AdError> error) {
                std::shared_ptr<RewardedInterstitialAd> ad;
                if (!error) {
                    ad = std::make_shared<RewardedInterstitialAd>(*this, unit);
                    // Set before the ad is handed over, so that the receiver can show it without
                    // another load.
                    ad->m_loaded = true;
                }
                on_thread([done, ad, error] {
                    if (done) done(ad, error);
                });
            });
}

void NetworkASdk::load_app_open(std::string unit, ScreenOrientation orientation, const AdRequest& ad_request,
                                AppOpenLoaded done) {
    // Starts with a space because request() appends the details directly after the unit. The
    // orientation has no effect beyond this line.
    const std::string details =
        orientation == ScreenOrientation::Portrait ? " orientation=portrait" : " orientation=landscape";
    request(AdFormat::AppOpen, unit, ad_request, details,
            [this, unit, done = std::move(done)](std::optional<AdError> error) {
                std::shared_ptr<AppOpenAd> ad;
                if (!error) {
                    ad = std::make_shared<AppOpenAd>(*this, unit);
                    ad->m_loaded = true;
                }
                // Already on the main thread, in the SDK step.
                if (done) done(ad, error);
            });
}

// Decides the outcome now and reports it later: a request made at real time 10.0 with a latency of
// 0.5 falls due at 10.5. A connection that is lost or restored in between changes nothing.
void NetworkASdk::request(AdFormat format, std::string_view unit, const AdRequest& ad_request, std::string_view details,
                          std::function<void(std::optional<AdError>)> outcome) {
    std::string line = "network A request: " + std::string(to_string(format)) + " unit=" + std::string(unit);
    line += details;
    for (const std::string& keyword : ad_request.keywords) line += " keyword=" + keyword;
    for (const auto& [key, value] : ad_request.extras) line += " " + key + "=" + value;
    line += " child-directed=" + std::string(child_directed_text(m_configuration.tag_for_child_directed_treatment));
    spdlog::info("{}", line);
    m_world.recorder().record("ad-requests", line);

    AdFormatPlan& plan = m_simulation.plan(AdNetwork::A, format);
    std::optional<AdError> error;
    // Checked before the plan, so an offline request does not use up a fill entry. With "fail,ok",
    // a first load made offline reports no connection, the next one online still gets "fail", and
    // the one after it "ok".
    if (!m_world.backend().internet_reachable()) {
        error = AdError{"No internet connection"};
    } else if (!plan.next_fill()) {
        error = AdError{"No fill"};
    }
    m_timers.at(m_world.time().real_time + plan.latency, [outcome = std::move(outcome), error] { outcome(error); });
}

// The closure holds the ad by shared_ptr until the load is over. std::type_identity_t keeps
// `filled` out of template deduction, which lets a caller pass a lambda without captures where a
// function pointer is expected.
template <class Ad>
void NetworkASdk::load_made(std::shared_ptr<Ad> ad, AdFormat format, const AdRequest& ad_request,
                            std::string_view details, std::type_identity_t<void (*)(Ad&)> filled) {
    request(format, ad->m_unit, ad_request, details, [this, ad, filled](std::optional<AdError> error) {
        // An ad destroyed during the wait is neither marked as loaded nor put on the screen, and
        // neither load event is raised.
        if (ad->m_destroyed) return;
        if (error) {
            on_thread([ad, e = *error] { ad->on_failed_to_load.raise(e); });
            return;
        }
        ad->m_loaded = true;
        if (filled) filled(*ad);
        on_thread([ad] { ad->on_loaded.raise(); });
    });
}

// The timer is due at once but runs only when the timers are next processed, not inside this call.
// step_frame() does that after run_updates(), so a task queued by an update step can still run in
// the same frame.
void NetworkASdk::at_step(std::function<void()> task) { m_timers.at(m_world.time().real_time, std::move(task)); }

// Goes through the timers instead of posting directly, which keeps these tasks in order with the
// other timed ones and has them posted before step_frame() waits for the thread in lockstep
// timing. The lambda is mutable so that the task can be moved on rather than copied.
void NetworkASdk::on_thread(std::function<void()> task) {
    at_step([this, task = std::move(task)]() mutable { m_thread.post(std::move(task)); });
}

void NetworkASdk::show_full_screen(AdFormat format, FullScreenAd& ad, ShowEvents events) {
    // Drawn before the overlay is tried, so a show refused because another ad is up uses up a
    // result too, and the ad needs a new load either way.
    const ShowOutcome outcome = m_simulation.plan(AdNetwork::A, format).next_result();
    spdlog::info("network A show: {} unit={} result={}", to_string(format), ad.unit(), to_string(outcome));
    ad.m_loaded = false;  // a full-screen ad is shown once
    // App-open events belong to the main thread, the others to the SDK thread.
    auto deliver = [this, format](std::function<void()> task) {
        if (format == AdFormat::AppOpen) {
            at_step(std::move(task));
        } else {
            on_thread(std::move(task));
        }
    };
    if (outcome == ShowOutcome::Failed) {
        deliver([failed = events.failed] { failed(AdError{"The ad could not be shown"}); });
        return;
    }
    // This closure runs when the overlay closes, after this function has returned, so it holds
    // `deliver` and `closed` by value. `events.closed` is copied because `events` is still needed
    // below.
    const bool shown = m_screen.show_full_screen(AdNetwork::A, format, [deliver, closed = events.closed, outcome] {
        deliver([closed, outcome] { closed(outcome); });
    });
    if (!shown) {
        deliver([failed = events.failed] { failed(AdError{"Another full-screen ad is being shown"}); });
        return;
    }
    deliver(std::move(events.opened));
}

// Records the view as the current one of its size, replacing an earlier view. The pointer is weak,
// so being on the screen does not keep a banner alive.
void NetworkASdk::show_banner(BannerView& view) {
    const std::size_t i = slot_index(view.size());
    m_banner_on_screen[i] = view.shared_from_this();
    m_screen.show_banner(
        i == 0 ? TestAdScreen::BannerSlot::NetworkA : TestAdScreen::BannerSlot::NetworkAMediumRectangle,
        size_dp(view.size()), screen_point(view.position()));
}

void NetworkASdk::remove_banner(const BannerView& view) {
    const std::size_t i = slot_index(view.size());
    // A view that has been replaced must not take down its successor: if a second banner of the
    // same size came up after the first, hiding the first leaves the second in place.
    if (m_banner_on_screen[i].lock().get() != &view) return;
    m_banner_on_screen[i].reset();
    m_screen.hide_banner(i == 0 ? TestAdScreen::BannerSlot::NetworkA
                                : TestAdScreen::BannerSlot::NetworkAMediumRectangle);
}

// --- banner views ----------------------------------------------------------------------------------

BannerView::BannerView(NetworkASdk& sdk, std::string unit, AdSize size, AdPosition position)
    : m_sdk(sdk), m_unit(std::move(unit)), m_size(size), m_position(position) {}

// Unlike the full-screen ads, a banner keeps its loaded state during a reload, so show() still
// works while the new request is pending.
void BannerView::load(const AdRequest& request) {
    if (m_destroyed) return;
    // One word per value in the line: "top left" is written "top-left".
    std::string position(to_string(m_position));
    for (char& c : position)
        if (c == ' ') c = '-';
    const std::string details =
        std::string(m_size == AdSize::Banner ? " size=320x50" : " size=300x250") + " position=" + position;
    m_sdk.load_made(shared_from_this(), AdFormat::Banner, request, details, [](BannerView& view) {
        // Looks at the hidden flag when the load ends, not when it began. A banner hidden
        // meanwhile still counts as loaded and appears at the next show().
        if (!view.m_hidden) view.m_sdk.show_banner(view);
    });
}

// Before the load is over this only clears the hidden flag, and the banner then appears when it
// fills.
void BannerView::show() {
    m_hidden = false;
    if (m_loaded && !m_destroyed) m_sdk.show_banner(*this);
}

void BannerView::hide() {
    m_hidden = true;
    m_sdk.remove_banner(*this);
}

// The flag is final: load() and show() do nothing from here on, and load_made() drops a request
// still under way.
void BannerView::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    m_sdk.remove_banner(*this);
}

// --- full-screen ads ---------------------------------------------------------------------------------

void InterstitialAd::load(const AdRequest& request) {
    if (m_destroyed) return;
    // A reload gives up the ad already held: it cannot be shown again until the new request fills,
    // and stays unavailable if that fails.
    m_loaded = false;
    m_sdk.load_made(shared_from_this(), AdFormat::Interstitial, request);
}

// Showing too early raises no event here, unlike the other full-screen formats, so a caller
// waiting for on_closed or on_failed_to_show must check is_loaded() first.
void InterstitialAd::show() {
    if (!is_loaded()) {
        spdlog::warn("network A: interstitial {} shown before it loaded; nothing happens", m_unit);
        return;
    }
    auto self = shared_from_this();
    // Each callback holds `self`, which keeps the ad and its listeners alive while the overlay is
    // open. Either the opening events and later on_closed are raised, or on_failed_to_show alone.
    m_sdk.show_full_screen(AdFormat::Interstitial, *this,
                           {[self] {
                                self->on_opening.raise();
                                self->on_impression.raise();
                                self->on_paid.raise(k_test_ad_value);
                            },
                            [self](const AdError& e) { self->on_failed_to_show.raise(e); },
                            [self](ShowOutcome) { self->on_closed.raise(); }});
}

void RewardedAd::load(const AdRequest& request) {
    if (m_destroyed) return;
    m_loaded = false;
    m_sdk.load_made(shared_from_this(), AdFormat::Rewarded, request);
}

void RewardedAd::show() {
    auto self = shared_from_this();
    if (!is_loaded()) {
        m_sdk.on_thread([self] { self->on_failed_to_show.raise(AdError{"The ad has not loaded"}); });
        return;
    }
    m_sdk.show_full_screen(AdFormat::Rewarded, *this,
                           {[self] {
                                self->on_opening.raise();
                                self->on_impression.raise();
                                self->on_paid.raise(k_test_ad_value);
                            },
                            [self](const AdError& e) { self->on_failed_to_show.raise(e); },
                            [self](ShowOutcome outcome) {
                                // Finished raises the reward of 1.0 coins and then on_closed;
                                // Skipped raises on_closed alone. A listener to on_closed can thus
                                // tell whether a reward came first.
                                if (outcome == ShowOutcome::Finished) self->on_earned_reward.raise(k_test_reward);
                                self->on_closed.raise();
                            }});
}

// The reward callback belongs to this one show and may be empty. It is not called when the ad has
// not loaded, cannot be shown or is skipped.
void RewardedInterstitialAd::show(std::function<void(const Reward&)> on_reward) {
    auto self = shared_from_this();
    if (!is_loaded()) {
        m_sdk.on_thread([self] { self->on_failed_to_present.raise(AdError{"The ad has not loaded"}); });
        return;
    }
    m_sdk.show_full_screen(AdFormat::RewardedInterstitial, *this,
                           {[self] {
                                self->on_presented.raise();
                                self->on_impression.raise();
                                self->on_paid.raise(k_test_ad_value);
                            },
                            [self](const AdError& e) { self->on_failed_to_present.raise(e); },
                            [self, on_reward = std::move(on_reward)](ShowOutcome outcome) {
                                if (outcome == ShowOutcome::Finished && on_reward) on_reward(k_test_reward);
                                self->on_dismissed.raise();
                            }});
}

void AppOpenAd::show() {
    auto self = shared_from_this();
    if (!is_loaded()) {
        // Uses at_step() rather than on_thread(), so that this failure arrives on the main thread
        // like the app-open events that show_full_screen() delivers.
        m_sdk.at_step([self] { self->on_failed_to_present.raise(AdError{"The ad has not loaded"}); });
        return;
    }
    m_sdk.show_full_screen(AdFormat::AppOpen, *this,
                           {[self] {
                                self->on_presented.raise();
                                self->on_impression.raise();
                                self->on_paid.raise(k_test_ad_value);
                            },
                            [self](const AdError& e) { self->on_failed_to_present.raise(e); },
                            [self](ShowOutcome) { self->on_dismissed.raise(); }});
}

}  // namespace engine

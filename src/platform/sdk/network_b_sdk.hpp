#pragma once
// NetworkBSdk: our stand-in for network B's ad SDK. Placements are named by id; the SDK tells
// every registered listener about every placement:
//
//   on_ready(placement)                 a load filled; the placement can be shown
//   on_error(message)                   a load did not fill (no placement is named)
//   on_show_start(placement)            a show began
//   on_show_finish(placement, result)   it ended: finished, skipped or failed
//
// All of it on the main thread, in the SDK step (the real SDK hands its callbacks to its own
// main-thread executor), never inside the call that caused it. A load ends after the format's
// latency, filled or not by its plan (AdSimulation, network "B"); offline it fails. The format of
// a placement follows its id, as the game's ids are named: an id with "Rewarded" in it is a
// rewarded placement, one with "Banner" a banner, any other an interstitial.
//
// Every request is one log line (and an entry on the recorder's "ad-requests" channel):
//   network B request: interstitial placement=Interstitial_Android game=1234567 test-mode=1 under-age=1
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/ad_simulation.hpp"

namespace engine {

class Object;
class SdkTimers;
class TestAdScreen;
class World;

enum class ShowResult { Failed, Skipped, Finished };
std::string_view to_string(ShowResult result);  // "Failed", "Skipped", "Finished"

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class NetworkBListener {
public:
    virtual ~NetworkBListener() = default;
    virtual void on_ready(std::string_view placement) = 0;
    virtual void on_error(std::string_view message) = 0;
    virtual void on_show_start(std::string_view placement) = 0;
    virtual void on_show_finish(std::string_view placement, ShowResult result) = 0;
};

class NetworkBSdk {
public:
    NetworkBSdk(World& world, AdSimulation& simulation, SdkTimers& timers, TestAdScreen& screen);

    // Told before initialising: the player is under the age of consent, so ads are never
    // personalised and only suitable ones are served.
    void set_user_under_age(bool under_age);
    bool user_under_age() const { return m_under_age; }
    void initialize(std::string game_id, bool test_mode);
    bool initialized() const { return m_initialized; }

    // A listener is called while `owner` lives (the component it belongs to); adding it again
    // changes nothing.
    void add_listener(NetworkBListener& listener, const Object& owner);
    void remove_listener(NetworkBListener& listener);

    void load(std::string placement);
    bool is_ready(std::string_view placement) const;
    // Shows a ready placement; one that is not ready finishes at once as failed.
    void show(std::string placement);

    void set_banner_position(BannerPosition position) { m_banner_position = position; }
    void load_banner(std::string placement, std::function<void()> on_loaded, std::function<void(std::string)> on_error);
    void show_banner(std::string placement, std::function<void()> on_clicked, std::function<void()> on_shown,
                     std::function<void()> on_hidden);
    // Takes the banner off the screen; it stays loaded.
    void hide_banner();

private:
    struct Listener {
        NetworkBListener* listener;
        std::weak_ptr<bool> alive;
    };
    // Calls `call` for each listener alive now, on a copy of the list: a listener may register
    // another (or itself again) while it is called.
    void tell_listeners(const std::function<void(NetworkBListener&)>& call);
    void at_step(std::function<void()> task);
    std::string request_line(AdFormat format, std::string_view placement) const;

    World& m_world;
    AdSimulation& m_simulation;
    SdkTimers& m_timers;
    TestAdScreen& m_screen;
    std::string m_game_id;
    bool m_test_mode = false;
    bool m_under_age = false;
    bool m_initialized = false;
    std::vector<Listener> m_listeners;
    std::map<std::string, bool, std::less<>> m_ready;
    BannerPosition m_banner_position = BannerPosition::BottomCenter;
    std::string m_banner_loaded;  // placement id of the loaded banner, or empty
    std::function<void()> m_banner_hidden;
};

}  // namespace engine

#pragma once
// TestAdScreen: how the ad network stand-ins show their ads in the game's window, as ordinary
// scene objects over everything (so the window, screenshots and scripts all see them):
//
//   full-screen ad   "TestAdOverlay" (sort order 1000, takes every touch), with the text
//                    "TestAdLabel" ("Test ad · network A · interstitial") and the large close
//                    button "TestAdCloseButton" at the top right
//   banner           a strip "TestAdBanner" (network A's medium rectangle: "TestAdMediumRectangle")
//                    with its text "...Label" ("Test ad · network A · banner"), sort order 900,
//                    at its position on the screen; it takes the touches that land on it, as a
//                    real banner does, and does nothing with them
//
// The objects live across scene loads and are made once, then shown and hidden; they are screen
// space, so a scene's camera (the mini games) does not move them. The overlay is the World's modal
// screen (World::set_modal_screen): while it is up, the back key closes it and the GUI pass draws
// nothing. Nothing else of the game changes: game time
// runs on under a full-screen ad, as it does on a phone.
// Banners are drawn 1.35 canvas units to the dp (the canvas as a large phone, 533 dp wide): a
// standard banner is 432 x 67.5 of the 720-wide canvas, and leaves the corners of the screen,
// where the game's buttons and the coin count are, free.
// Main thread only.

#include <array>
#include <functional>
#include <string>

#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"
#include "platform/sdk/ad_simulation.hpp"

namespace engine {

class GameObject;
class World;

class TestAdScreen {
public:
    static constexpr int k_full_screen_sort_order = 1000;
    static constexpr int k_banner_sort_order = 900;
    static constexpr float k_units_per_dp = 1.35f;

    explicit TestAdScreen(World& world) : m_world(world) {}
    ~TestAdScreen();
    TestAdScreen(const TestAdScreen&) = delete;
    TestAdScreen& operator=(const TestAdScreen&) = delete;

    // Shows a full-screen test ad; `on_close` runs when its close button is pressed. False (and
    // nothing shown) while another one is on the screen.
    bool show_full_screen(AdNetwork network, AdFormat format, std::function<void()> on_close);
    bool full_screen_shown() const;
    // What a tap on the close button does. Nothing when no full-screen ad is shown.
    void close_full_screen();

    // Banners, one per slot. `where` is the position as (-1, 0, 1) across (left, centre, right)
    // and up (bottom, centre, top); `size_dp` the banner's size in dp.
    enum class BannerSlot { NetworkA, NetworkAMediumRectangle, NetworkB };
    void show_banner(BannerSlot slot, Vec2 size_dp, Vec2 where);
    void hide_banner(BannerSlot slot);
    bool banner_shown(BannerSlot slot) const;

private:
    GameObject& overlay();
    GameObject& banner(BannerSlot slot);

    World& m_world;
    Ref<GameObject> m_overlay;
    Ref<GameObject> m_overlay_label;
    std::function<void()> m_on_close;
    std::array<Ref<GameObject>, 3> m_banners;
};

}  // namespace engine

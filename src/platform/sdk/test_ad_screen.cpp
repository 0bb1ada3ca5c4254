/*
 * Draws placeholder ads out of ordinary scene objects: one full-screen overlay shared by the
 * networks, and one banner per slot. Each is built on first use, kept hidden across scene loads
 * and then switched on and off, so an object's active flag is itself the record of whether the ad
 * is showing. show_full_screen stores the caller's on_close, and both the close button and the
 * World's modal handler end in close_full_screen, which hands it back. An object that was
 * destroyed, or is about to be, is built afresh at the next show.
 */
#include "platform/sdk/test_ad_screen.hpp"

#include <string_view>

#include "platform/components/behaviour.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace engine {

namespace {

// The layout numbers below are in units of this canvas, measured from its centre: x runs from -360
// to 360 and y from -640 to 640.
constexpr Vec2 k_canvas{720.0f, 1280.0f};
constexpr Color k_backdrop{0.12f, 0.09f, 0.14f, 0.96f};
constexpr Color k_card{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color k_badge{0.33f, 0.52f, 0.90f, 1.0f};
constexpr Color k_ink{0.16f, 0.14f, 0.20f, 1.0f};
constexpr Color k_quiet_ink{0.40f, 0.38f, 0.45f, 1.0f};
constexpr Color k_white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color k_banner_paper{0.93f, 0.95f, 1.0f, 1.0f};
constexpr Color k_banner_edge{0.33f, 0.52f, 0.90f, 1.0f};

// "Test ad · network A · interstitial": the words every test ad is labelled with.
std::string label_of(AdNetwork network, std::string_view format) {
    return "Test ad \u00b7 network " + std::string(to_string(network)) + " \u00b7 " + std::string(format);
}

// The close button's handler: a behaviour made in code, bound to its button like a scene
// binding, so that a tap (or the script command ad-close) goes the same way as on any button.
class TestAdCloser final : public Behaviour {
public:
    explicit TestAdCloser(TestAdScreen& screen) : m_screen(screen) {}
    void close() { m_screen.close_full_screen(); }

    // Bindings keep a pointer to this MethodInfo, so it is a function-local static, built once and
    // valid for the rest of the program. The cast in call0 is right just for a TestAdCloser, so
    // the binding's target must be one.
    static const MethodInfo& close_method() {
        static const MethodInfo method = [] {
            MethodInfo m;
            m.call0 = [](Behaviour& b) { static_cast<TestAdCloser&>(b).close(); };
            return m;
        }();
        return method;
    }

private:
    TestAdScreen& m_screen;
};

GameObject& add_node(World& world, GameObject& parent, std::string name, Vec2 size, Vec2 pos) {
    GameObject& o = world.create_object(std::move(name), &parent);
    o.rect().size = size;
    o.rect().set_anchored_position(pos);
    return o;
}

// Boxes let touches through by default; a caller that wants them, such as the close button, turns
// raycast_target back on.
GameObject& add_box(World& world, GameObject& parent, std::string name, Vec2 size, Vec2 pos, Color color) {
    GameObject& o = add_node(world, parent, std::move(name), size, pos);
    auto& image = o.add_component<Image>();
    image.color = color;
    image.raycast_target = false;
    return o;
}

Text& add_text(GameObject& o, std::string text, float size, Color color, bool bold) {
    auto& t = o.add_component<Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = color;
    t.bold = bold;
    return t;
}

// Every slot but the medium rectangle shares one object name, so the name alone does not tell the
// networks' banners apart.
std::string_view slot_name(TestAdScreen::BannerSlot slot) {
    return slot == TestAdScreen::BannerSlot::NetworkAMediumRectangle ? "TestAdMediumRectangle" : "TestAdBanner";
}

}  // namespace

// Returns the live overlay or builds a new one, still inactive. Callers fill in the label and
// activate it themselves.
GameObject& TestAdScreen::overlay() {
    if (GameObject* o = m_overlay.get(); o && !o->destroy_pending()) return *o;
    GameObject& root = m_world.create_object("TestAdOverlay");
    root.sort_order = k_full_screen_sort_order;
    root.screen_space = true;  // on the screen, whatever a scene's camera looks at
    root.rect().size = k_canvas;
    auto& dim = root.add_component<Image>();
    dim.color = k_backdrop;
    dim.raycast_target = true;  // nothing under a full-screen ad gets a touch

    GameObject& card = add_box(m_world, root, "TestAdCard", {600.0f, 720.0f}, {0.0f, -30.0f}, k_card);
    // Flush with the top of the card: the card reaches 720 / 2 = 360 above its centre, and the
    // badge 295 + 130 / 2 = 360.
    GameObject& badge = add_box(m_world, card, "TestAdBadge", {600.0f, 130.0f}, {0.0f, 295.0f}, k_badge);
    add_text(badge, "TEST AD", 60.0f, k_white, true);
    GameObject& label = add_node(m_world, card, "TestAdLabel", {560.0f, 90.0f}, {0.0f, 110.0f});
    add_text(label, "", 30.0f, k_ink, true);
    GameObject& note = add_node(m_world, card, "TestAdNote", {560.0f, 200.0f}, {0.0f, -110.0f});
    add_text(note, "An advertisement would be shown here.\nThis one is only a stand-in.\n\nTap \u2715 to close it.",
             28.0f, k_quiet_ink, false);

    GameObject& close = add_box(m_world, root, "TestAdCloseButton", {150.0f, 150.0f}, {265.0f, 545.0f}, k_white);
    close.get_component<Image>()->raycast_target = true;
    add_text(close, "\u2715", 86.0f, k_ink, true);
    // The closer has to exist before the binding that refers to it. A click then goes from the
    // button through call0 to close_full_screen.
    auto& closer = close.add_component<TestAdCloser>(*this);
    auto& button = close.add_component<Button>();
    EventBinding binding;
    binding.target = Ref<Behaviour>(&closer);
    binding.method = &TestAdCloser::close_method();
    binding.label = "TestAdCloseButton";
    button.on_click.add(std::move(binding));

    // Hidden before anyone sees it, since full_screen_shown would otherwise report an ad that
    // nobody asked for.
    root.set_active(false);
    m_world.dont_destroy_on_load(root);
    m_world.set_modal_screen(&root, [this] { close_full_screen(); });
    m_overlay = &root;
    m_overlay_label = &label;
    return root;
}

TestAdScreen::~TestAdScreen() {
    // The overlay outlives this screen only when the World does: it must not call back here.
    if (m_overlay) m_world.set_modal_screen(nullptr, {});
}

// One full-screen ad at a time. On false, on_close has been neither stored nor called, so the
// caller must report the failure itself, as NetworkBSdk::show does.
bool TestAdScreen::show_full_screen(AdNetwork network, AdFormat format, std::function<void()> on_close) {
    if (full_screen_shown()) return false;
    GameObject& root = overlay();
    // Written at each show, because the same overlay serves different networks and formats.
    if (GameObject* label = m_overlay_label.get())
        label->get_component<Text>()->text = label_of(network, to_string(format));
    m_on_close = std::move(on_close);
    root.set_active(true);
    return true;
}

bool TestAdScreen::full_screen_shown() const {
    const GameObject* o = m_overlay.get();
    return o && o->active_self() && !o->destroy_pending();
}

// Does nothing when no ad is up, so a second close cannot call the handler again. The overlay is
// hidden before the handler runs; otherwise a show_full_screen made from inside it would be
// refused.
void TestAdScreen::close_full_screen() {
    if (!full_screen_shown()) return;
    m_overlay->set_active(false);
    // Taken out first: the handler may show the next ad.
    std::function<void()> on_close = std::move(m_on_close);
    // Has to come before the call: clearing afterwards would wipe the handler of an ad opened by
    // on_close.
    m_on_close = nullptr;
    if (on_close) on_close();
}

GameObject& TestAdScreen::banner(BannerSlot slot) {
    Ref<GameObject>& ref = m_banners[static_cast<std::size_t>(slot)];
    if (GameObject* o = ref.get(); o && !o->destroy_pending()) return *o;
    const std::string name(slot_name(slot));
    GameObject& root = m_world.create_object(name);
    root.sort_order = k_banner_sort_order;
    root.screen_space = true;
    auto& edge = root.add_component<Image>();
    edge.color = k_banner_edge;
    edge.raycast_target = true;  // a tap on a banner is the banner's, as on a phone
    // The size is provisional, as show_banner sets the real one. That method finds the paper as
    // child 0 of the root and the label as child 0 of the paper, so nothing may be added ahead of
    // them.
    GameObject& paper = add_box(m_world, root, name + "Paper", {100.0f, 100.0f}, {0.0f, 0.0f}, k_banner_paper);
    GameObject& label = m_world.create_object(name + "Label", &paper);
    add_text(label,
             label_of(slot == BannerSlot::NetworkB ? AdNetwork::B : AdNetwork::A,
                      slot == BannerSlot::NetworkAMediumRectangle ? "medium rectangle" : "banner"),
             23.0f, k_ink, true);
    root.set_active(false);
    m_world.dont_destroy_on_load(root);
    ref = &root;
    return root;
}

void TestAdScreen::show_banner(BannerSlot slot, Vec2 size_dp, Vec2 where) {
    GameObject& root = banner(slot);
    const Vec2 size = size_dp * k_units_per_dp;
    root.rect().size = size;
    // Half the free space times -1 to 1 keeps the banner on the canvas. For a strip 100 units high
    // at where.y = -1, y is -(1280 - 100) / 2 = -590, which puts its lower edge at -640, the
    // bottom of the canvas.
    root.rect().set_anchored_position({where.x * (k_canvas.x - size.x) * 0.5f, where.y * (k_canvas.y - size.y) * 0.5f});
    // A thin edge of the strip's colour round the paper, and the label across the paper.
    GameObject* paper = root.child(0);
    // The paper is centred, so 8 units less on each axis leaves an edge of 4 on every side.
    paper->rect().size = size - Vec2{8.0f, 8.0f};
    paper->child(0)->rect().size = paper->rect().size;
    root.set_active(true);
}

// A slot that was never shown has no object yet, and hiding it does nothing. The object is kept
// for the next show_banner, which sets its size and place again.
void TestAdScreen::hide_banner(BannerSlot slot) {
    if (GameObject* o = m_banners[static_cast<std::size_t>(slot)].get()) o->set_active(false);
}

bool TestAdScreen::banner_shown(BannerSlot slot) const {
    const GameObject* o = m_banners[static_cast<std::size_t>(slot)].get();
    return o && o->active_self() && !o->destroy_pending();
}

}  // namespace engine

// The stage set-up controllers: ClothSetOnBar, CharacterSetAndBlink, ClothSetForCutting and
// ImageChanger. They share the blink and the choice of the girl.

#include <array>
#include <string>

#include <spdlog/spdlog.h>

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/tools/CharacterSetAndBlink.hpp"
#include "workshop/tools/ClothSetForCutting.hpp"
#include "workshop/tools/ClothSetOnBar.hpp"
#include "workshop/tools/ImageChanger.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

// A blink has to end before the next one starts: with a tick at 2.0 s the eyes close at 2.9 s and
// open at 3.3 s, ahead of the tick at 4.0 s. Keep k_blink_after + k_eyes_closed below
// k_blink_every.
constexpr float k_blink_every = 2.0f;
constexpr float k_blink_after = 0.9f;
constexpr float k_eyes_closed = 0.4f;

// The girl's object, or an error that ends the set-up step (a short array is a scene fault).
engine::GameObject* girl_of(const std::vector<engine::Ref<engine::GameObject>>& characters) {
    const int n = StaticVariables::CharacterSelected;
    // The range test stands before the lookup because || stops at the first true part; with n = 0
    // the cast of n - 1 would otherwise become a huge index.
    if (n < 1 || n > static_cast<int>(characters.size()) || !characters[static_cast<std::size_t>(n - 1)])
        throw engine::ObjectNotFound("CharacterArray has no girl " + std::to_string(n));
    return characters[static_cast<std::size_t>(n - 1)].get();
}

// Whether the chosen girl's object is there. The per-frame steps ask first and do nothing when she
// is not: start() has said so once for the scene, and failing in every frame would say it again
// in every frame.
bool girl_known(const std::vector<engine::Ref<engine::GameObject>>& characters) {
    const int n = StaticVariables::CharacterSelected;
    // The same three conditions as in girl_of, so a chosen() called right after this returns true
    // does not throw. Change both together.
    return n >= 1 && n <= static_cast<int>(characters.size()) && characters[static_cast<std::size_t>(n - 1)];
}

engine::Routine blink(engine::GameObject* character, int eyes_child) {
    // The routine sleeps twice, and the girl may be destroyed meanwhile. The raw pointer would
    // then dangle, while the Ref tests false, so it is taken before the first wait and tested
    // after each one.
    engine::Ref<engine::GameObject> girl = character;
    co_await engine::wait(k_blink_after);
    if (!girl) co_return;
    show(child(*girl, eyes_child));
    co_await engine::wait(k_eyes_closed);
    if (girl) hide(child(*girl, eyes_child));
}

}  // namespace

// --- ClothSetOnBar -----------------------------------------------------------------------------------

void ClothSetOnBar::bind(engine::ClassBinder<ClothSetOnBar>& b) {
    b.field("CharacterArray", &ClothSetOnBar::CharacterArray);
    // The timers and start_routine below ask for these by string, so a renamed method needs its
    // new name here and at those calls.
    b.method("PopUpInvisible", &ClothSetOnBar::PopUpInvisible);
    b.method("ToggleEyes", &ClothSetOnBar::ToggleEyes);
    b.routine("EyeBlink", &ClothSetOnBar::EyeBlink);
}

engine::GameObject* ClothSetOnBar::chosen() const { return girl_of(CharacterArray); }

void ClothSetOnBar::start() {
    // With no valid girl this throws before the timer is set, so no repeating ToggleEyes is left
    // behind to fail at every tick.
    chosen()->set_active(true);
    invoke_repeating("ToggleEyes", k_blink_every, k_blink_every);
    // The four rolls per girl; girl 1 keeps the pictures the scene gives them.
    static constexpr std::array<std::array<std::string_view, 4>, 2> k_rolls{{
        {"Stage-1/Table-Cloth/6", "Stage-1/Table-Cloth/2", "Stage-1/Table-Cloth/1", "Stage-1/Table-Cloth/3"},
        {"Stage-1/Table-Cloth/6", "Stage-1/Table-Cloth/2", "Stage-1/Table-Cloth/6", "Stage-1/Table-Cloth/5"},
    }};
    const int n = StaticVariables::CharacterSelected;
    // Row n - 2 belongs to girl n, and column i to the object numbered i + 1: for girl 3 and i =
    // 3, "ClothTable4" gets "Stage-1/Table-Cloth/5". The test also keeps the row index within the
    // two rows.
    if (n == 2 || n == 3) {
        for (int i = 0; i < 4; ++i)
            set_sprite(require("ClothTable" + std::to_string(i + 1)),
                       k_rolls[static_cast<std::size_t>(n - 2)][static_cast<std::size_t>(i)]);
    }
    invoke("PopUpInvisible", 1.5f);
}

void ClothSetOnBar::update() {
    if (!StaticVariables::ScissorMoveToHand || !girl_known(CharacterArray)) return;
    engine::GameObject* girl = chosen();
    engine::Image& with_scissors = image(child(*girl, 0));
    // The enabled picture doubles as the mark that the swap is done. ScissorMoveToHand may stay
    // true for many frames, and without this exit the girl would be hidden again in each of them.
    if (with_scissors.enabled()) return;
    hide(*girl);
    with_scissors.set_enabled(true);
}

void ClothSetOnBar::PopUpInvisible() { hide(require("DressPopUp")); }

// The girl is looked up at every tick, so a changed choice takes effect from the next blink; a
// blink already running keeps the girl it was given.
void ClothSetOnBar::ToggleEyes() { start_routine("EyeBlink", chosen()); }

// Child 0 of these girls is the picture with the scissors that update() turns on, so the eyes are
// child 1. Reordering the children in the scene breaks both.
engine::Routine ClothSetOnBar::EyeBlink(engine::GameObject* character) { return blink(character, 1); }

// --- CharacterSetAndBlink ----------------------------------------------------------------------------

void CharacterSetAndBlink::bind(engine::ClassBinder<CharacterSetAndBlink>& b) {
    b.field("CharacterArray", &CharacterSetAndBlink::CharacterArray);
    b.method("ToggleEyes", &CharacterSetAndBlink::ToggleEyes);
    b.routine("EyeBlink", &CharacterSetAndBlink::EyeBlink);
}

engine::GameObject* CharacterSetAndBlink::chosen() const { return girl_of(CharacterArray); }

void CharacterSetAndBlink::start() {
    chosen()->set_active(true);
    invoke_repeating("ToggleEyes", k_blink_every, k_blink_every);
    // The Sewing scene has the tray, the Dress-up scene has none.
    if (engine::GameObject* tray = find("ClothTrayPiece")) {
        // Girl 1 has no case here, so her tray keeps the picture the scene gives it.
        if (StaticVariables::CharacterSelected == 2) set_sprite(*tray, "Stage-3/tray-2");
        if (StaticVariables::CharacterSelected == 3) set_sprite(*tray, "Stage-3/tray-3");
    }
}

void CharacterSetAndBlink::update() {
    // girl_known comes last but has to pass before chosen() below, which would throw in every
    // frame for a missing girl.
    if (!StaticVariables::HandBagPick || StaticVariables::LevelSelect != 4 || !girl_known(CharacterArray)) return;
    const int n = StaticVariables::CharacterSelected;
    // The path is built only when the girl differs from the one it was built for, which spares a
    // string per frame. For girl 2 it is "Stage-4/Character/G-2/1".
    if (m_with_bag_for != n) {
        m_with_bag = "Stage-4/Character/G-" + std::to_string(n) + "/1";
        m_with_bag_for = n;
    }
    // Set again on every frame while a bag is chosen; only a picture that differs is written.
    engine::Image& picture = image(*chosen());
    if (picture.sprite != m_with_bag) picture.sprite = m_with_bag;
}

void CharacterSetAndBlink::ToggleEyes() { start_routine("EyeBlink", chosen()); }

// Unlike the girls of ClothSetOnBar, these have their eyes as the first child.
engine::Routine CharacterSetAndBlink::EyeBlink(engine::GameObject* character) { return blink(character, 0); }

// --- ClothSetForCutting ------------------------------------------------------------------------------

void ClothSetForCutting::start() {
    const int c = StaticVariables::CharacterSelected;
    // An unknown girl is no error here, unlike in girl_of: the cloth and its pieces keep the
    // scene's pictures.
    if (c < 1 || c > 3) return;
    if (c != 3) spdlog::info("Cuttting   Scenee Cloth::");
    // The whole cloth and its four pieces share this stem. For girl 2, "Cloth" gets "Stage-2/2",
    // "LeftPiece" gets "Stage-2/2-2-1" and "LowerPiece" gets "Stage-2/2-1".
    const std::string cloth = "Stage-2/" + std::to_string(c);
    set_sprite(require("Cloth"), cloth);
    set_sprite(require("UpperPiece"), cloth + "-3");
    set_sprite(require("LeftPiece"), cloth + "-2-1");
    set_sprite(require("RightPiece"), cloth + "-2-2");
    set_sprite(require("LowerPiece"), cloth + "-1");
}

// --- ImageChanger ------------------------------------------------------------------------------------

void ImageChanger::bind(engine::ClassBinder<ImageChanger>& b) {
    b.field("_sprites", &ImageChanger::_sprites);
    b.field("_img", &ImageChanger::_img);
    b.field("curentSprite", &ImageChanger::curentSprite);
    b.field("Interval", &ImageChanger::Interval);
    b.field("timeDelayStart", &ImageChanger::timeDelayStart);
    b.method("ChangeSprite", &ImageChanger::ChangeSprite);
}

void ImageChanger::start() { invoke_repeating("ChangeSprite", Interval, timeDelayStart); }

void ImageChanger::ChangeSprite() {
    if (_sprites.empty() || !_img) return;
    // curentSprite is a bound field and can arrive with any value, so it is brought into range
    // before it serves as an index. The empty list has to be ruled out first, since index 0 would
    // not exist there either.
    if (curentSprite < 0 || curentSprite >= static_cast<int>(_sprites.size())) curentSprite = 0;
    _img->sprite = _sprites[static_cast<std::size_t>(curentSprite)];
    curentSprite += 1;
    // Between calls curentSprite names the picture to show next, not the one on show. With three
    // sprites, showing index 2 raises it to 3, and it wraps to 0.
    if (curentSprite > static_cast<int>(_sprites.size()) - 1) curentSprite = 0;
}

/*
 * Runs the character screen: it sells and selects girls, makes them blink and leads on to other
 * scenes. Purchases are written to the prefs, while the chosen girl and the lock flags go to
 * StaticVariables, where later scenes read them. Handlers identify the tapped object by its name
 * through k_girls, so renaming a button in the scene breaks its row. Leaving happens through a
 * delayed call or a coroutine, and the blink runs beside it on a repeating timer.
 */
#include "menus/CharacterSelect.hpp"

#include <array>
#include <string_view>

#include <spdlog/spdlog.h>

#include "ads/MyAdsController.hpp"
#include "core/PrefsKeys.hpp"
#include "core/StaticVariables.hpp"
#include "menus/ScreenHelpers.hpp"
#include "menus/UnlockCelebration.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

constexpr int k_sound_button = 0;
constexpr int k_sound_coins_spent = 2;
constexpr float k_blink_period = 2.0f;
constexpr float k_leave_delay = 1.0f;

// The girls that are bought. Girl 1 is free and has no row.
struct GirlRow {
    int number;
    std::string_view button;
    std::string_view lock;
    std::string_view unlock_key;
    int price;
    bool* own_flag;    // set by a purchase...
    bool* other_flag;  // ...which clears the other girl's
};

// Lock numbers run one behind girl numbers: LockButton1 belongs to girl 2. The two flag pointers
// are crossed between the rows, so after a purchase only the latest girl's flag is set.
const std::array<GirlRow, 2> k_girls{{
    {2, "Character2", "LockButton1", PrefsKeys::k_Character2Unlock, 800, &StaticVariables::Lock1CharacterPressed,
     &StaticVariables::Lock2CharacterPressed},
    {3, "Character3", "LockButton2", PrefsKeys::k_Character3Unlock, 1200, &StaticVariables::Lock2CharacterPressed,
     &StaticVariables::Lock1CharacterPressed},
}};

const GirlRow* row_by_button(std::string_view name) {
    for (const GirlRow& g : k_girls)
        if (g.button == name) return &g;
    return nullptr;
}

const GirlRow* row_by_lock(std::string_view name) {
    for (const GirlRow& g : k_girls)
        if (g.lock == name) return &g;
    return nullptr;
}

// Any non-zero stored value counts as bought; the purchases below store 1.
bool unlocked(engine::World& world, const GirlRow& girl) {
    return world.prefs().get_int(girl.unlock_key, PrefsKeys::k_DefaultValue) != 0;
}

void set_lock_flags(const GirlRow& girl) {
    *girl.own_flag = true;
    *girl.other_flag = false;
}

}  // namespace

// invoke, invoke_repeating and start_routine look methods up by these strings, so a renamed method
// needs its text changed here and at the call. ShowInterstitial needs no entry because it is
// called directly and its routine object is passed on.
void CharacterSelect::bind(engine::ClassBinder<CharacterSelect>& b) {
    b.field("Characters", &CharacterSelect::Characters);
    b.field("MiniGamePopUp", &CharacterSelect::MiniGamePopUp);
    b.field("exit", &CharacterSelect::exit);
    b.field("loading", &CharacterSelect::loading);
    b.method("CharacterSelectButton", &CharacterSelect::CharacterSelectButton);
    b.method("UnlockCharacterButton", &CharacterSelect::UnlockCharacterButton);
    b.method("NextButton", &CharacterSelect::NextButton);
    b.method("BackButton", &CharacterSelect::BackButton);
    b.method("LoadLevelGame", &CharacterSelect::LoadLevelGame);
    b.method("LoadLevel", &CharacterSelect::LoadLevel);
    b.method("CrossButton", &CharacterSelect::CrossButton);
    b.method("OKMiniGameButton", &CharacterSelect::OKMiniGameButton);
    b.method("ToggleEyes", &CharacterSelect::ToggleEyes);
    b.routine("EyeBlink", &CharacterSelect::EyeBlink);
}

void CharacterSelect::start() {
    MSState = &menus::sound_player(world());
    // One blink takes 0.6 + 0.9 = 1.5 s, which fits in the 2 s period, so lastCharacterNo is up to
    // date before the next pick. A longer blink or a shorter period would break that.
    invoke_repeating("ToggleEyes", k_blink_period, k_blink_period);
    menus::show_balance(world(), "CoinsText", menus::total_coins(world()));
    for (const GirlRow& girl : k_girls) {
        // Only the lock's image is turned off for a girl already bought; the object itself stays
        // active.
        if (world().prefs().get_int(girl.unlock_key, PrefsKeys::k_DefaultValue) != 1) continue;
        menus::image_of(require(girl.lock)).set_enabled(false);
    }
}

void CharacterSelect::CharacterSelectButton(engine::GameObject* pressed) {
    engine::require_field(exit, "exit").StopIEnum();
    menus::play_sound(MSState, k_sound_button);
    // Without a pressed object the name is empty, matches no girl and ends in the plain return
    // below.
    const std::string_view name = pressed ? std::string_view(pressed->name()) : std::string_view();
    if (name == "Character1") {
        StaticVariables::CharacterSelected = 1;
    } else if (const GirlRow* girl = row_by_button(name)) {
        if (unlocked(world(), *girl)) {
            // An owned girl is chosen at no cost. Otherwise the price decides: 799 coins open the
            // offer for girl 2, exactly 800 buy her.
            StaticVariables::CharacterSelected = girl->number;
        } else if (menus::total_coins(world()) < girl->price) {
            engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(true);
            // Returning here skips the scene change, so the player stays on this screen with the
            // offer open.
            return;
        } else {
            set_lock_flags(*girl);
            world().prefs().set_int(girl->unlock_key, 1);
            StaticVariables::CharacterSelected = girl->number;
            const int balance = menus::spend_coins(world(), girl->price);
            menus::play_sound(MSState, k_sound_coins_spent);
            menus::show_balance(world(), "CoinsText", balance);
            UnlockCelebration::celebrate_in(world(), *pressed);
        }
    } else {
        return;
    }
    // Reached by girl 1, an owned girl and a fresh purchase alike; the scene changes 1.4 + 1.0 =
    // 2.4 s later.
    start_routine(ShowInterstitial("LevelSelection"), "ShowInterstitial");
}

// The scene name is taken by value so that the coroutine keeps its own copy. A reference to the
// caller's temporary would dangle after the first wait.
engine::Routine CharacterSelect::ShowInterstitial(std::string scene) {
    engine::require_field(loading, "loading").set_active(true);
    co_await engine::wait(1.4f);
    // The controller is looked up after the wait and may be absent; the scene then loads all the
    // same.
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->LOADING_2();
    co_await engine::wait(1.0f);
    world().load_scene(scene);
}

void CharacterSelect::UnlockCharacterButton(engine::GameObject* pressed) {
    menus::play_sound(MSState, k_sound_button);
    spdlog::info("UnlockClick");
    // A missing object or an unknown lock name ends here, with just the click sound and the log
    // line.
    const GirlRow* girl = pressed ? row_by_lock(pressed->name()) : nullptr;
    if (!girl) return;
    if (menus::total_coins(world()) < girl->price) {
        engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(true);
        return;
    }
    // Unlike a tap on the girl, this leaves CharacterSelected alone and starts no scene change.
    set_lock_flags(*girl);
    menus::image_of(*pressed).set_enabled(false);
    world().prefs().set_int(girl->unlock_key, 1);
    menus::show_balance(world(), "CoinsText", menus::spend_coins(world(), girl->price));
    // The party is for the girl, centred on her rather than on the lock over her middle.
    const auto index = static_cast<std::size_t>(girl->number - 1);
    // Characters counts from 0, so girl 2 is at index 1. If the list is too short or the entry is
    // empty, the party falls back to the lock.
    engine::GameObject* figure = index < Characters.size() ? Characters[index].get() : nullptr;
    UnlockCelebration::celebrate_in(world(), figure ? *figure : *pressed);
}

void CharacterSelect::NextButton(engine::GameObject*) {
    menus::play_sound(MSState, k_sound_button);
    invoke("LoadLevelGame", k_leave_delay);
}

void CharacterSelect::BackButton(engine::GameObject*) {
    engine::require_field(exit, "exit").StopIEnum();
    menus::play_sound(MSState, k_sound_button);
    // The music goes with the screen: the start-up scene starts its own again. Started directly
    // in this scene (development), there is none, and Back still leaves.
    if (engine::GameObject* music = find("BackgroundSound")) world().destroy(music);
    invoke("LoadLevel", k_leave_delay);
}

// The two loaders are easily confused: this one goes forward to level selection, LoadLevel goes
// back to the start-up scene.
void CharacterSelect::LoadLevelGame() { world().load_scene("LevelSelection"); }

void CharacterSelect::LoadLevel() { world().load_scene("SplashScene"); }

void CharacterSelect::CrossButton() { engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(false); }

// The offer only opens the mini games: it charges nothing. (A purchase earlier in the run leaves
// its lock flag set, and charging by those flags would take coins for a girl already bought.)
void CharacterSelect::OKMiniGameButton() {
    menus::play_sound(MSState, k_sound_button);
    world().load_scene("MiniGameSelectionScene");
    StaticVariables::MiniGameCallFrom = 1;
}

void CharacterSelect::ToggleEyes() {
    int k = world().random().range(0, 3);
    // A repeat is moved to another figure: 2 becomes 1, 1 becomes 0 and 0 becomes 2. As
    // lastCharacterNo starts at 0, a first draw of 0 turns into 2.
    if (k == lastCharacterNo) k = k == 2 ? 1 : (k == 1 ? 0 : 2);
    characterNo = k;
    // The size test must come first, since it guards the indexing after it.
    if (k >= static_cast<int>(Characters.size()) || !Characters[static_cast<std::size_t>(k)])
        throw engine::ObjectNotFound("Characters has no figure " + std::to_string(k));
    start_routine("EyeBlink", Characters[static_cast<std::size_t>(k)].get());
}

engine::Routine CharacterSelect::EyeBlink(engine::GameObject* figure) {
    // The figure can disappear during a wait. The Ref is tested after each one, which a raw
    // pointer would not allow.
    engine::Ref<engine::GameObject> girl = figure;
    co_await engine::wait(0.6f);
    if (!girl) co_return;
    menus::image_of(engine::require_child(*girl, 0)).set_enabled(true);
    co_await engine::wait(0.9f);
    if (!girl) co_return;
    menus::image_of(engine::require_child(*girl, 0)).set_enabled(false);
    // Set only when the blink has run to its end, so one cut short does not count as the last
    // girl.
    lastCharacterNo = characterNo;
}

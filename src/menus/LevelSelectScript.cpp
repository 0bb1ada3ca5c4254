/*
 * Runs the stage screen: it reads the open stages from saved keys, sells the closed ones for coins
 * and loads the workshop scene of the one picked. Object names, track segments and prices come
 * from the table k_stages. A stage can be bought on two paths, by its button in
 * waitforGameplayStarts or by its lock in UnlockLevelButton, and both write the same key for the
 * chosen girl. Delayed steps are started by string name, so those strings and the names in bind
 * must agree. start fetches MSState, the sound player that the button handlers use.
 */
#include "menus/LevelSelectScript.hpp"

#include <array>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "core/StaticVariables.hpp"
#include "menus/ScreenHelpers.hpp"
#include "menus/UnlockCelebration.hpp"
#include "platform/components/button.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

constexpr int k_sound_button = 0;
constexpr float k_leave_delay = 1.0f;
constexpr float k_loading_seconds = 2.5f;
constexpr engine::Vec3 k_button_scale{0.63f, 0.63f, 0.63f};  // the stage buttons at rest
constexpr engine::Vec3 k_pulse_to{0.65f, 0.65f, 0.65f};
constexpr float k_pulse_seconds = 0.2f;
constexpr float k_track_step = 0.06f;  // fill added to a track segment every 0.1 s
constexpr engine::Color k_white{1.0f, 1.0f, 1.0f, 1.0f};

// The stages that are bought, for the chosen girl; stage 1 is always open and has no row.
struct StageRow {
    int stage;
    std::string_view button;
    std::string_view lock;
    std::string_view line;  // the track segment leading to this stage
    int price;
    bool* lock_flag;  // set by a purchase, which clears the other two
};

// Rows must stay in stage order without gaps, since row_of_stage turns a stage straight into an
// index: stage 4 reads row 2. Track segment N belongs to stage N + 1, so Line1 leads to stage 2.
const std::array<StageRow, 3> k_stages{{
    {2, "Level2Button", "LockButton1", "Line1", 100, &StaticVariables::Lock1LevelPressed},
    {3, "Level3Button", "LockButton2", "Line2", 400, &StaticVariables::Lock2LevelPressed},
    {4, "Level4Button", "LockButton3", "Line3", 900, &StaticVariables::Lock3LevelPressed},
}};

// Takes stages 2 to 4. Stage 1 would make -1, which the cast turns into a huge index, and
// operator[] does not have to check it.
const StageRow& row_of_stage(int stage) { return k_stages[static_cast<std::size_t>(stage - 2)]; }

// The column is a pointer to member, so one search serves presses on a stage button and on a lock.
// An unknown name gives null, which the callers test.
const StageRow* row_by(std::string_view name, std::string_view StageRow::*column) {
    for (const StageRow& row : k_stages)
        if (row.*column == name) return &row;
    return nullptr;
}

// The workshop scene of stage 1..4, empty for any other number.
std::string_view scene_of_stage(int stage) {
    switch (stage) {
        case 1:
            return "PreparationScene";
        case 2:
            return "CuttingScene";
        case 3:
            return "SewingScene";
        case 4:
            return "DressupScene";
        default:
            return {};
    }
}

bool stage_key_set(engine::World& world, int stage, int character) {
    return world.prefs().get_int(PrefsKeys::LevelUnlockKey(stage, character), PrefsKeys::k_DefaultValue) == 1;
}

void set_lock_flag(const StageRow& bought) {
    // Rows are compared by address, so `bought` must refer to an element of k_stages; a copy of a
    // row would clear all three flags.
    for (const StageRow& row : k_stages) *row.lock_flag = &row == &bought;
}

engine::GameObject& object(engine::World& world, std::string_view name) {
    engine::GameObject* o = world.find(name);
    if (!o) throw engine::ObjectNotFound("no active object '" + std::string(name) + "'");
    return *o;
}

engine::TweenScale& scale_tween(engine::GameObject& o) {
    return engine::require_component<engine::TweenScale>(o, "scale tween");
}

void set_interactable(engine::GameObject& o, bool on) {
    engine::require_component<engine::Button>(o, "button").interactable = on;
}

void log_flag(std::string_view label, bool value) { spdlog::info("{}{}", label, value ? "True" : "False"); }

}  // namespace

void LevelSelectScript::bind(engine::ClassBinder<LevelSelectScript>& b) {
    b.field("MiniGamePopUp", &LevelSelectScript::MiniGamePopUp);
    b.field("loading", &LevelSelectScript::loading);
    b.field("coinsTextLS", &LevelSelectScript::coinsTextLS);
    b.field("totalCoins", &LevelSelectScript::totalCoins);
    b.field("exit", &LevelSelectScript::exit);
    b.method("LevelSelect", &LevelSelectScript::LevelSelect);
    b.method("UnlockLevelButton", &LevelSelectScript::UnlockLevelButton);
    b.method("NextButton", &LevelSelectScript::NextButton);
    b.method("BackButton", &LevelSelectScript::BackButton);
    b.method("LoadLevelGame", &LevelSelectScript::LoadLevelGame);
    b.method("LoadLevelSplash", &LevelSelectScript::LoadLevelSplash);
    b.method("CrossButton", &LevelSelectScript::CrossButton);
    b.method("OKMiniGameButton", &LevelSelectScript::OKMiniGameButton);
    b.method("TrackAnimation1", &LevelSelectScript::TrackAnimation1);
    b.method("TrackAnimation2", &LevelSelectScript::TrackAnimation2);
    b.method("TrackAnimation3", &LevelSelectScript::TrackAnimation3);
    b.routine("LevelButtonAnimation", &LevelSelectScript::LevelButtonAnimation);
    b.routine("waitforGameplayStarts", &LevelSelectScript::waitforGameplayStarts);
    b.routine("DelayInTracking1", &LevelSelectScript::DelayInTracking1);
    b.routine("DelayInTracking2", &LevelSelectScript::DelayInTracking2);
    b.routine("DelayInTracking3", &LevelSelectScript::DelayInTracking3);
    b.routine("DisableScaleAnim", &LevelSelectScript::DisableScaleAnim);
}

int LevelSelectScript::highest_open_stage(engine::World& world, int character) {
    // The search runs downwards and stops at the first key that is set, so gaps are ignored: with
    // just the key of stage 4 set the answer is 4, although 2 and 3 were not bought.
    for (int stage = 4; stage >= 2; --stage)
        if (stage_key_set(world, stage, character)) return stage;
    return 1;
}

void LevelSelectScript::start() {
    world().prefs().set_int(PrefsKeys::k_LevelSelectionButtonsAnim, 0);
    start_routine("LevelButtonAnimation");
    totalCoins = menus::total_coins(world());
    engine::require_field(coinsTextLS, "coinsTextLS").text = BalanceText(totalCoins);
    MSState = &menus::sound_player(world());
    coins = totalCoins;
    spdlog::info("LevelSelectTotal{}", coins);
    menus::show_balance(world(), "CoinsText", coins);
    log_flag("isDoneLevel1", StaticVariables::isDoneLevel2);
    show_highest_open();
    // Locks go by the key of their own stage, unlike the buttons above: with just stage 4 bought,
    // LockButton1 and LockButton2 are not hidden. The intro recolours lock images without enabling
    // them, so it does not bring back a lock hidden here.
    for (const StageRow& row : k_stages)
        if (stage_key_set(world(), row.stage, StaticVariables::CharacterSelected))
            menus::image_of(object(world(), row.lock)).set_enabled(false);
}

// Every stage up to the highest open one is drawn open: its segment full, its button white and
// interactable, whether or not its own key is set.
void LevelSelectScript::show_highest_open() {
    const int highest = highest_open_stage(world(), StaticVariables::CharacterSelected);
    for (int stage = 2; stage <= highest; ++stage) {
        const StageRow& row = row_of_stage(stage);
        menus::image_of(object(world(), row.line)).set_fill_amount(1.0f);
        engine::GameObject& button = object(world(), row.button);
        menus::image_of(button).color = k_white;
        set_interactable(button, true);
    }
}

void LevelSelectScript::show_balance_everywhere() {
    // Reads totalCoins as it stands, so the caller must store the new balance there first.
    menus::show_balance(world(), "CoinsText", totalCoins);
    engine::require_field(coinsTextLS, "coinsTextLS").text = BalanceText(totalCoins);
}

engine::Routine LevelSelectScript::LevelButtonAnimation() {
    auto& tweens = world().tweens();
    // The waits add up: Level1Button starts to scale at about 0.6 s, and LockButton1 turns white
    // at about 1.16 s (0.6 + 0.02 + 0.12 + 0.12 + 0.3), with the other two locks following 0.1 s
    // apart.
    co_await engine::wait(0.5f);
    co_await engine::wait(0.1f);
    tweens.scale_to(object(world(), "Level1Button"), k_button_scale, 0.05f);
    co_await engine::wait(0.02f);
    for (std::string_view name : {"Level2Button", "Level3Button", "Level4Button"}) {
        scale_tween(object(world(), name)).set_enabled(true);
        co_await engine::wait(0.1f);
        tweens.scale_to(object(world(), name), k_button_scale, 0.05f);
        co_await engine::wait(name == "Level4Button" ? 0.2f : 0.02f);
    }
    menus::image_of(object(world(), "LockButton1")).color = k_white;
    co_await engine::wait(0.1f);
    menus::image_of(object(world(), "LockButton2")).color = k_white;
    co_await engine::wait(0.1f);

    const int c = StaticVariables::CharacterSelected;
    auto finished = [&](const std::string& key) {
        return world().prefs().get_int(key, PrefsKeys::k_DefaultValue) == 1;
    };
    menus::image_of(object(world(), "LockButton3")).color = k_white;
    // The order of these tests moves the hint on: with Preparation and Cutting finished,
    // LockButton1's tween is switched on, then off again, and LockButton2's stays on. Sewing
    // switches off just LockButton2, so Preparation and Sewing without Cutting leave locks 1 and 3
    // both pulsing.
    if (finished(PrefsKeys::isCompletePreparationKey(c))) scale_tween(object(world(), "LockButton1")).set_enabled(true);
    if (finished(PrefsKeys::isCompleteCuttingKey(c))) {
        scale_tween(object(world(), "LockButton1")).set_enabled(false);
        scale_tween(object(world(), "LockButton2")).set_enabled(true);
    }
    if (finished(PrefsKeys::isCompleteSewingKey(c))) {
        scale_tween(object(world(), "LockButton2")).set_enabled(false);
        scale_tween(object(world(), "LockButton3")).set_enabled(true);
    }
    for (const StageRow& row : k_stages) menus::image_of(object(world(), row.lock)).color = k_white;
}

void LevelSelectScript::LevelSelect(engine::GameObject* pressed) {
    engine::require_field(exit, "exit").StopIEnum();
    menus::play_sound(MSState, k_sound_button);
    engine::require_field(loading, "loading").set_active(true);
    start_routine("waitforGameplayStarts", pressed);
}

engine::Routine LevelSelectScript::waitforGameplayStarts(engine::GameObject* button) {
    // The name is copied before the wait so that the button need not exist 2.5 s later. A null
    // button gives an empty name, which matches no row and ends the routine without a scene
    // change.
    const std::string name = button ? button->name() : std::string();
    co_await engine::wait(k_loading_seconds);
    if (name == "Level1Button") {
        StaticVariables::LevelSelect = 1;
        world().load_scene(scene_of_stage(1));
        co_return;
    }
    const StageRow* row = row_by(name, &StageRow::button);
    if (!row) co_return;
    const int c = StaticVariables::CharacterSelected;
    const std::string key = PrefsKeys::LevelUnlockKey(row->stage, c);
    // An open stage is entered free of charge. Otherwise the balance decides, and a balance equal
    // to the price is enough: 100 coins buy stage 2, 99 bring up the offer.
    if (world().prefs().get_int(key, PrefsKeys::k_DefaultValue) != 0) {
        StaticVariables::LevelSelect = row->stage;
    } else if (menus::total_coins(world()) < row->price) {
        engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(true);
        co_return;
    } else {
        set_lock_flag(*row);
        // The key also prevents paying twice: if a second press started another routine, that one
        // finds the key set and takes the first branch.
        world().prefs().set_int(key, 1);
        StaticVariables::LevelSelect = row->stage;
        totalCoins = menus::spend_coins(world(), row->price);
        show_balance_everywhere();
    }
    world().load_scene(scene_of_stage(row->stage));
}

void LevelSelectScript::UnlockLevelButton(engine::GameObject* pressed) {
    menus::play_sound(MSState, k_sound_button);
    // A null or unknown object skips the purchase but still reaches the logging and the track
    // replay below.
    if (const StageRow* row = pressed ? row_by(pressed->name(), &StageRow::lock) : nullptr) {
        if (menus::total_coins(world()) < row->price) {
            engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(true);
        } else {
            menus::image_of(*pressed).set_enabled(false);
            set_lock_flag(*row);
            const int balance = menus::spend_coins(world(), row->price);
            menus::show_balance(world(), "CoinsText", balance);
            totalCoins = menus::total_coins(world());
            engine::require_field(coinsTextLS, "coinsTextLS").text = BalanceText(totalCoins);
            // Must be saved before the switch below, which reads the keys again: buying stage 3 as
            // the highest stage makes highest_open_stage return 3 and so starts segment 2.
            world().prefs().set_int(PrefsKeys::LevelUnlockKey(row->stage, StaticVariables::CharacterSelected), 1);
            UnlockCelebration::celebrate_in(world(), object(world(), row->button));  // over the stage, not its lock
        }
    }
    for (int level = 1; level <= 4; ++level)
        spdlog::info("Level {} :{}", level,
                     world().prefs().get_int(PrefsKeys::LevelUnlockKey(level, 1), PrefsKeys::k_DefaultValue));
    // Goes by the highest open stage, not by the lock pressed, and also runs after a refused
    // purchase. Buying stage 2 while stage 4 is open therefore replays segment 3; if that line is
    // already full, its first step goes straight to the pulse.
    switch (highest_open_stage(world(), StaticVariables::CharacterSelected)) {
        case 2:
            start_routine("DelayInTracking1");
            break;
        case 3:
            start_routine("DelayInTracking2");
            break;
        case 4:
            start_routine("DelayInTracking3");
            break;
        default:
            break;
    }
}

// A plain function, not a coroutine: without a co_ keyword it passes on the routine of
// delay_in_tracking, giving the start by name a fixed segment number.
engine::Routine LevelSelectScript::DelayInTracking1() { return delay_in_tracking(1); }
engine::Routine LevelSelectScript::DelayInTracking2() { return delay_in_tracking(2); }
engine::Routine LevelSelectScript::DelayInTracking3() { return delay_in_tracking(3); }

engine::Routine LevelSelectScript::delay_in_tracking(int segment) {
    co_await engine::wait(0.9f);
    // The name built here must match one registered in bind, and track_step builds the same string
    // to cancel it. The first step comes about 0.9 + 0.1 = 1 s after the routine starts.
    invoke_repeating("TrackAnimation" + std::to_string(segment), 0.1f, 0.1f);
}

void LevelSelectScript::TrackAnimation1() { track_step(1); }
void LevelSelectScript::TrackAnimation2() { track_step(2); }
void LevelSelectScript::TrackAnimation3() { track_step(3); }

// One run of the repeated step of segment N (1..3), which leads to stage N + 1. Two schedules of
// the same step (a lock pressed again while the segment fills) both add to the fill; the first run
// that finds the segment full cancels both.
void LevelSelectScript::track_step(int segment) {
    const StageRow& target = row_of_stage(segment + 1);
    engine::Image& line = menus::image_of(object(world(), target.line));
    // From an empty line, 17 steps of 0.06 pass 1 (1.02) and the 18th run finds it full, so the
    // pulse begins about 1.7 s after the first step.
    if (line.fill_amount() < 1.0f) {
        line.set_fill_amount(line.fill_amount() + k_track_step);
        return;
    }
    // Segment 2 opens stages 2 and 3; segment 3 opens 2, 3 and 4.
    for (int stage = 2; stage <= segment + 1; ++stage)
        set_interactable(object(world(), row_of_stage(stage).button), true);
    engine::GameObject& button = object(world(), target.button);
    engine::TweenScale& pulse = scale_tween(button);
    pulse.set_enabled(true);
    menus::image_of(button).color = k_white;
    pulse.from = k_button_scale;
    pulse.to = k_pulse_to;
    pulse.style = engine::TweenStyle::PingPong;
    pulse.duration = k_pulse_seconds;
    start_routine("DisableScaleAnim", &button);
    // Without this the schedule would go on, and each further run would start the pulse again.
    cancel_invoke("TrackAnimation" + std::to_string(segment));
}

engine::Routine LevelSelectScript::DisableScaleAnim(engine::GameObject* button) {
    engine::Ref<engine::GameObject> target = button;
    // The object may be gone after the wait, so the Ref is tested before the tween is touched.
    co_await engine::wait(0.5f);
    if (target) scale_tween(*target).set_enabled(false);
}

void LevelSelectScript::NextButton(engine::GameObject*) { invoke("LoadLevelGame", k_leave_delay); }

void LevelSelectScript::BackButton(engine::GameObject*) {
    menus::play_sound(MSState, k_sound_button);
    invoke("LoadLevelSplash", k_leave_delay);
}

// The stage chosen last in this run, but only when it is open for the girl chosen now (stage 1
// always is). Another girl may not have bought it, so otherwise this opens Preparation.
void LevelSelectScript::LoadLevelGame() {
    const int stage = StaticVariables::LevelSelect;
    // The range test comes before the key lookup, so a number outside 1 to 4 counts as closed
    // without reading a key. Resetting LevelSelect to 1 then keeps scene_of_stage from returning
    // an empty name.
    const bool open =
        stage == 1 || (stage >= 2 && stage <= 4 && stage_key_set(world(), stage, StaticVariables::CharacterSelected));
    if (!open) StaticVariables::LevelSelect = 1;
    world().load_scene(scene_of_stage(StaticVariables::LevelSelect));
}

void LevelSelectScript::LoadLevelSplash() { world().load_scene("CharacterSelection"); }

// Closing the offer also takes away a loading screen left behind it: a stage button whose stage
// could not be bought shows the offer over the loading screen, which would otherwise stay.
void LevelSelectScript::CrossButton() {
    engine::require_field(MiniGamePopUp, "MiniGamePopUp").set_active(false);
    // Optional here, because the offer can also come from a refused lock purchase, which does not
    // show the loading screen.
    if (loading) loading->set_active(false);
}

// The offer only opens the mini games: it charges nothing (the lock flags it could charge by stay
// set from earlier purchases and may belong to another girl).
void LevelSelectScript::OKMiniGameButton() {
    menus::play_sound(MSState, k_sound_button);
    world().load_scene("MiniGameSelectionScene");
    StaticVariables::MiniGameCallFrom = 2;
}

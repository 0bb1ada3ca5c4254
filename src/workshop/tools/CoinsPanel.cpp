// TouchTools at the end of a stage: the automatic opening of the coin panel, the four Done
// buttons, the tick sequence that pays the stage's tasks, and the panel's Next and Home.
//
//   reward table     RewardTable.hpp: which tick each stage pays, for which flag, how many coins
//   opening          update (automatic, stages 1-3), DoneButton* (every stage)
//   counting         CoinsScreenAnim, PopupAnimationCoins, ShowAd
//   leaving          CoinsNextButton, HomeButton

#include <span>
#include <string>

#include <spdlog/spdlog.h>

#include "ads/MyAdsController.hpp"
#include "core/BalanceText.hpp"
#include "core/LevelProgression.hpp"
#include "core/PrefsKeys.hpp"
#include "core/SaturatingAdd.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/button.hpp"
#include "platform/components/text.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/tools/CoinsPanelEffects.hpp"
#include "workshop/tools/KeepLook.hpp"
#include "workshop/tools/RewardTable.hpp"
#include "workshop/tools/TouchTools.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

namespace {

constexpr float k_first_tick_seconds = 1.0f;  // after the panel opens
constexpr float k_next_tick_seconds = 0.2f;   // after the previous paid tick
constexpr float k_popup_pop_wait = 0.1f;
constexpr float k_popup_pop_seconds = 0.05f;
constexpr int k_coins_per_tick = 3;        // coins that fly for a paid tick
constexpr int k_coins_to_total = 6;        // ... and from the count up to the total,
constexpr float k_to_total_after = 0.45f;  // once the last tick's coins are in the count
constexpr int k_DonePress = 4;             // sound numbers (audioPlay)
constexpr int k_buttonSound = 0;
constexpr int k_start_up_scene = 0;  // build index

void set_text(engine::GameObject& o, int value) {
    engine::require_component<engine::Text>(o, "text").text = BalanceText(value);
}

}  // namespace

// --- opening -------------------------------------------------------------------------------------

void TouchTools::update() {
    if (!CoinsPanel || CoinsPanel->active_self()) return;
    using SV = StaticVariables;
    if (SV::Level1Complete && SV::LevelSelect == 1) {
        open_coins_panel("Stage1CoinsPopUp");
    } else if (SV::LowerPieceCut && SV::LevelSelect == 2) {
        open_coins_panel("Stage2CoinsPopUp");
    } else if (SV::SewingDone && SV::LevelSelect == 3) {
        spdlog::info("sewing done is true");
        open_coins_panel("Stage3CoinsPopUp");
    }
}

engine::GameObject& TouchTools::show_coins_panel(std::string_view popup) {
    if (MSState) MSState->audioClipSound(k_DonePress, 0.0f);
    engine::GameObject& panel = engine::require_field(CoinsPanel, "CoinsPanel");
    panel.set_active(true);
    engine::GameObject& p = require(popup);
    engine::require_component<engine::TweenScale>(p, "scale tween").set_enabled(true);
    return p;
}

void TouchTools::open_coins_panel(std::string_view popup) {
    engine::GameObject& p = show_coins_panel(popup);
    start_routine("PopupAnimationCoins", &p);
    CoinsPanel->set_as_last_sibling();
    set_text(require("TotalTopCoin"), world().prefs().get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue));
    start_routine("CoinsScreenAnim");
}

void TouchTools::DoneButtonPrep() {
    spdlog::info("Done Btn");
    show_coins_panel("Stage1CoinsPopUp");
    CoinsPanel->set_as_last_sibling();
    start_routine("CoinsScreenAnim");
}

void TouchTools::DoneButtonCutting() {
    show_coins_panel("Stage2CoinsPopUp");
    CoinsPanel->set_as_last_sibling();
    start_routine("CoinsScreenAnim");
}

void TouchTools::DoneButtonSewing() {
    show_coins_panel("Stage3CoinsPopUp");
    CoinsPanel->set_as_last_sibling();
    start_routine("CoinsScreenAnim");
}

void TouchTools::DoneButtonDressup() {
    engine::GameObject& p = show_coins_panel("Stage4CoinsPopUp");
    start_routine("PopupAnimationCoins", &p);
    CoinsPanel->set_as_last_sibling();
    set_text(require("TotalTopCoin"), world().prefs().get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue));
    start_routine("CoinsScreenAnim");
}

// --- counting ------------------------------------------------------------------------------------

engine::Routine TouchTools::PopupAnimationCoins(engine::GameObject* popup) {
    engine::Ref<engine::GameObject> p = popup;
    co_await engine::wait(k_popup_pop_wait);
    if (!p) co_return;
    auto& tween = engine::require_component<engine::TweenScale>(*p, "scale tween");
    tween.set_enabled(true);
    tween.from = {1.1f, 1.1f, 1.1f};
    tween.to = {1.0f, 1.0f, 1.0f};
    tween.duration = k_popup_pop_seconds;
}

engine::Routine TouchTools::CoinsScreenAnim() {
    // Once per visit: a second start (a Done button while the panel is open, the automatic opening
    // after a Done button) would add the whole of totalCoins to the saved total again.
    if (m_coins_counted) {
        spdlog::info("CoinsScreenAnim: this stage's coins are counted already");
        co_return;
    }
    m_coins_counted = true;
    const int stage = StaticVariables::LevelSelect;
    const std::span<const RewardRow> rows = reward_rows(stage);
    if (!rows.empty()) {
        co_await engine::wait(k_first_tick_seconds);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RewardRow& row = rows[i];
            if (!*row.flag) continue;  // an unpaid row costs no time
            if (i > 0) co_await engine::wait(k_next_tick_seconds);
            totalCoins = saturating_add(totalCoins, row.coins);
            set_text(require("CoinsGet"), totalCoins);
            engine::GameObject& tick = require(row.tick);
            show(tick);
            CoinsPanelEffects::pop_tick(tick);
            CoinsPanelEffects::fly_coins(*this, *CoinsPanel, tick, require("CoinsGetPill"), k_coins_per_tick);
            if (stage == 3 && row.tick == "Tick1") spdlog::info("done sewing");
            if (stage == 1 && row.tick == "Tick5") {
                StaticVariables::isDoneLevel1 = true;
                world().prefs().set_int(PrefsKeys::isCompletePreparationKey(StaticVariables::CharacterSelected), 1);
                spdlog::info("ISDONE :{}", StaticVariables::isDoneLevel1 ? "True" : "False");
            }
        }

        // Booking: the saved total grows once, by everything this panel paid.
        engine::GameObject& next = require("CoinsNextButton");
        engine::require_component<engine::Button>(next, "button").interactable = true;
        CoinsPanelEffects::wake_button(next);
        if (stage == 1) set_text(require("CoinsGet"), totalCoins);
        if (stage == 3) spdlog::info("{}", totalCoins);
        engine::Prefs& prefs = world().prefs();
        prefs.set_int(PrefsKeys::k_TotalCoins,
                      saturating_add(prefs.get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue), totalCoins));
        const int total = prefs.get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue);
        set_text(require("TotalTopCoin"), total);
        if (totalCoins > 0)
            CoinsPanelEffects::fly_coins(*this, *CoinsPanel, require("CoinsGetPill"), require("TotalTopPill"),
                                         k_coins_to_total, k_to_total_after);
        spdlog::info("CoinsScreenTotal{}", total);

        ShowAd();
        if (stage == 4) {
            // Her finished look goes into the wardrobe before the reset forgets what she picked.
            KeepLook::keep_worn(world(), StaticVariables::CharacterSelected);
            StaticVariables::resetAllVariables();
        }
    }
    LevelProgression::send(world(), LevelProgression::k_Complete, "comp_L_NO: ");
}

void TouchTools::ShowAd() {
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->ON_SUCCESS();
}

// --- leaving -------------------------------------------------------------------------------------

void TouchTools::CoinsNextButton() {
    if (exit) exit->StopIEnum();
    if (MSState) MSState->audioClipSound(k_DonePress, 0.0f);
    StaticVariables::resetAllVariables();
    world().load_scene("CharacterSelection");
    LevelProgression::send(world(), LevelProgression::k_NextLevel, "Next_L_NO: ");
}

void TouchTools::HomeButton() {
    if (MSState) MSState->audioClipSound(k_buttonSound, 0.0f);
    StaticVariables::resetAllVariables();
    world().load_scene(k_start_up_scene);
    LevelProgression::send(world(), LevelProgression::k_BackToMainMenu, "MM_L_NO: ");
}

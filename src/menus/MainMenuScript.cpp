/*
 * Runs the main menu: a repeating call blinks the eyes, and playButtonClick starts two routines
 * side by side. LoadLevelSelection handles the sound, the loading screen and the scene change,
 * while playcutting_withScissor moves the pictures; neither waits for the other, so a change to
 * one's timing must be checked against the other. The animation hands over to update through
 * isFill, which it sets as its last step.
 */
#include "menus/MainMenuScript.hpp"

#include <cmath>

#include "ads/AdNetworkID_Android.hpp"
#include "ads/MyAdsController.hpp"
#include "ads/PrivacyPolicy.hpp"
#include "core/PrefsKeys.hpp"
#include "menus/ScreenHelpers.hpp"
#include "platform/backends/backend.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

constexpr float k_blink_period = 1.0f;                        // eyes closed one second, open the next
constexpr engine::Vec3 k_scissors_end{-618.0f, 72.9f, 0.0f};  // off the canvas on the left
constexpr float k_ribbon_swing = 5.0f;                        // degrees, up for the upper half, down for the lower

// The z angle to tween to so that the turn from `from` takes the shortest way to `target`.
float shortest_target(float from, float target) {
    // fmod leaves a difference between -360 and 360, so one correction brings it into -180 to 180.
    // From 350 to 5 the difference is -345, corrected to 15, and the result is 365; it may lie
    // outside one turn, since wrapping it to 5 would bring back the long way round.
    float delta = std::fmod(target - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta;
}

void swing(engine::World& world, engine::GameObject& half, float degrees, float seconds) {
    const engine::Vec3 now = half.rect().local_rotation();
    engine::TweenSystem::SequenceStep step;
    step.kind = engine::TweenSystem::SequenceStep::Kind::Rotate;
    step.target = {0.0f, 0.0f, shortest_target(now.z, degrees)};
    step.seconds = seconds;
    step.easing = engine::Easing::ElasticOut;
    world.tweens().play_sequence(half, {step});
}

}  // namespace

void MainMenuScript::bind(engine::ClassBinder<MainMenuScript>& b) {
    b.field("character", &MainMenuScript::character);
    b.field("scissor_cut", &MainMenuScript::scissor_cut);
    b.field("myaudio", &MainMenuScript::myaudio);
    b.field("scissorObj", &MainMenuScript::scissorObj);
    b.field("playButtonimg", &MainMenuScript::playButtonimg);
    b.field("lineCutt_img", &MainMenuScript::lineCutt_img);
    b.field("fillingSpeed", &MainMenuScript::fillingSpeed);
    b.field("_fFadeTime", &MainMenuScript::_fFadeTime);
    b.field("time_delay_move", &MainMenuScript::time_delay_move);
    b.field("time_delay_rotate", &MainMenuScript::time_delay_rotate);
    b.field("upper_img", &MainMenuScript::upper_img);
    b.field("lower_img", &MainMenuScript::lower_img);
    b.field("exit", &MainMenuScript::exit);
    b.field("loading", &MainMenuScript::loading);
    b.method("ToggleEyes", &MainMenuScript::ToggleEyes);
    b.method("callAds", &MainMenuScript::callAds);
    b.method("playButtonClick", &MainMenuScript::playButtonClick);
    b.method("PrivacyClicked", &MainMenuScript::PrivacyClicked);
    b.method("MoreApps", &MainMenuScript::MoreApps);
    b.method("RateApp", &MainMenuScript::RateApp);
    b.routine("LoadLevelSelection", &MainMenuScript::LoadLevelSelection);
    b.routine("playcutting_withScissor", &MainMenuScript::playcutting_withScissor);
}

void MainMenuScript::start() {
    // LevelSelectScript::start sets this key back to 0.
    world().prefs().set_int(PrefsKeys::k_LevelSelectionButtonsAnim, 1);
    MSState = &menus::sound_player(world());
    invoke_repeating("ToggleEyes", k_blink_period, k_blink_period);
    callAds();
}

void MainMenuScript::update() {
    if (!isFill || !lineCutt_img) return;
    // Keeps adding after the line is full, until the scene changes. At the default fillingSpeed of
    // 0.02 an empty line takes about 50 frames, so its duration depends on the frame rate.
    lineCutt_img->set_fill_amount(lineCutt_img->fill_amount() + fillingSpeed);
}

void MainMenuScript::ToggleEyes() {
    engine::Image& eyes = menus::image_of(engine::require_child(engine::require_field(character, "character"), 0));
    // The image's own enabled flag holds the blink state, so the first call, after 1 s, flips
    // whatever the scene set.
    eyes.set_enabled(!eyes.enabled());
}

// A menu opened directly (development) has no hook object yet; the banner is then skipped.
void MainMenuScript::callAds() {
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->MAIN_MENU_smartBanner();
}

void MainMenuScript::playButtonClick() {
    engine::require_field(exit, "exit").StopIEnum();
    menus::play_sound(MSState, 0);
    // Shown before the routines start, so that the scissors are visible when they begin to move.
    engine::require_field(scissor_cut, "scissor_cut").set_active(true);
    start_routine("LoadLevelSelection");
    start_routine("playcutting_withScissor");
}

engine::Routine MainMenuScript::LoadLevelSelection() {
    {
        audioPlay& player = engine::require_field(myaudio, "myaudio");
        auto& source = engine::require_component<engine::AudioSource>(player.game_object(), "audio source");
        source.clip = player.ScissorCut;
        source.loop = true;
        source.play();
    }
    co_await engine::wait(2.0f);
    {
        // The source is looked up again after the wait instead of holding a reference across it.
        auto& source = engine::require_component<engine::AudioSource>(
            engine::require_field(myaudio, "myaudio").game_object(), "audio source");
        source.loop = false;
        source.stop();
    }
    engine::require_field(loading, "loading").set_active(true);
    // The scene change follows about 2 + 0.5 + 1 = 3.5 s after Play was pressed.
    co_await engine::wait(0.5f);
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->LOADING_1();
    co_await engine::wait(1.0f);
    world().load_scene("CharacterSelection");
}

engine::Routine MainMenuScript::playcutting_withScissor() {
    // Counted from the press, the scissors leave at about 0.4 s, the fade starts at 0.85 s and the
    // swing at 1.07 s. With the default durations the scissors arrive at 0.9 s, just after the
    // fade has begun, and the swing ends at 1.57 s, before the loading screen appears at 2 s.
    co_await engine::wait(0.4f);
    world().tweens().move_to(engine::require_field(scissorObj, "scissorObj"), k_scissors_end, time_delay_move);
    co_await engine::wait(0.45f);
    world().tweens().color_to(engine::require_field(playButtonimg, "playButtonimg"), {1.0f, 1.0f, 1.0f, 0.0f},
                              _fFadeTime);
    co_await engine::wait(0.22f);
    swing(world(), engine::require_field(upper_img, "upper_img"), k_ribbon_swing, time_delay_rotate);
    swing(world(), engine::require_field(lower_img, "lower_img"), -k_ribbon_swing, time_delay_rotate);
    isFill = true;
}

void MainMenuScript::PrivacyClicked() {
    // The address comes from PrivacyPolicy, given the assets directory, rather than from a
    // constant as for the two pages below.
    world().backend().open_url(PrivacyPolicy::address(world().settings().assets_dir));
}

void MainMenuScript::MoreApps() {
    menus::play_sound(MSState, 0);
    world().backend().open_url(std::string(AdNetworkID_Android::MORE_APPS_URL));
}

void MainMenuScript::RateApp() {
    menus::play_sound(MSState, 0);
    world().backend().open_url(std::string(AdNetworkID_Android::RateApp_URL));
}

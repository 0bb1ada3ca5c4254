#pragma once
// MainMenuScript: the main menu. The girl blinks, Play runs the ribbon cut (the scissors cross the
// ribbon, the Play button fades, the two halves of the ribbon swing apart and the cut line fills)
// with 2 s of looping scissor sound, then the loading screen, then character selection. The page
// buttons open the privacy policy, the maker's other apps and the rating page.
//
//   start               marks the menu in the saved keys, starts the blink, asks for the banner
//   update              while isFill, adds fillingSpeed to the cut line every frame (not scaled)
//   playButtonClick     Play: blocks the back key and starts both routines below
//   LoadLevelSelection  scissor sound 2 s, loading screen, 0.5 s, loading hook, 1 s, next scene
//   playcutting_withScissor  the cutting animation; the scene may change before it ends
//   PrivacyClicked / MoreApps / RateApp   the pages, through the engine's URL opener

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/registry.hpp"

class MainMenuScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> character;    // the girl; her first child is the closed-eyes image
    engine::Ref<engine::GameObject> scissor_cut;  // scissors and cut line, hidden until Play
    engine::Ref<audioPlay> myaudio;               // its ScissorCut clip loops on its object's audio source
    engine::Ref<engine::GameObject> scissorObj;
    engine::Ref<engine::Image> playButtonimg;
    engine::Ref<engine::Image> lineCutt_img;
    float fillingSpeed = 0.02f;      // fill added per frame once the cut line fills
    float _fFadeTime = 0.3f;         // seconds of the Play button's fade
    float time_delay_move = 0.5f;    // seconds of the scissors' move
    float time_delay_rotate = 0.5f;  // seconds of the ribbon halves' swing
    engine::Ref<engine::GameObject> upper_img;
    engine::Ref<engine::GameObject> lower_img;
    bool isFill = false;
    engine::Ref<Exit> exit;
    engine::Ref<engine::GameObject> loading;  // the loading screen, hidden in the scene

    void start() override;
    void update() override;

    void ToggleEyes();
    void callAds();
    void playButtonClick();
    void PrivacyClicked();
    void MoreApps();
    void RateApp();
    engine::Routine LoadLevelSelection();
    engine::Routine playcutting_withScissor();

    static void bind(engine::ClassBinder<MainMenuScript>& b);

private:
    engine::Ref<audioPlay> MSState;
};

#pragma once
// LevelSelectScript: the stage screen of the chosen girl. Four stage buttons on a track;
// stage 1 is always open, stages 2, 3 and 4 cost 100, 400 and 900 coins for each girl. Buying
// from a lock fills the track segment to that stage and makes its button pulse; the lock after
// the most advanced finished stage pulses as a hint. Too few coins opens the mini-game offer.
//
//   start                    draws the open stages from the saved keys; starts the intro
//   LevelButtonAnimation     the intro: buttons pop in one after the other, then the locks
//   LevelSelect              a stage button: loading screen, then waitforGameplayStarts
//   waitforGameplayStarts    2.5 s later opens the stage (buying it first if it is not open)
//   UnlockLevelButton        a lock: buys its stage, then replays the highest track animation
//   DelayInTracking1..3      0.9 s, then TrackAnimation1..3 every 0.1 s until its line is full
//   DisableScaleAnim         stops a button's pulse 0.5 s after it began
//   NextButton / BackButton  the chosen stage (when open for this girl) / character selection
//   CrossButton / OKMiniGameButton   the offer: close it / open the mini games (charges nothing)

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/registry.hpp"

class LevelSelectScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MiniGamePopUp;  // the offer, hidden in the scene
    engine::Ref<engine::GameObject> loading;        // the loading screen, hidden in the scene
    engine::Ref<engine::Text> coinsTextLS;          // a second balance label of this screen
    int totalCoins = 0;                             // the balance shown in coinsTextLS
    engine::Ref<Exit> exit;

    void start() override;

    void LevelSelect(engine::GameObject* pressed);
    void UnlockLevelButton(engine::GameObject* pressed);
    void NextButton(engine::GameObject* pressed);
    void BackButton(engine::GameObject* pressed);
    void LoadLevelGame();
    void LoadLevelSplash();
    void CrossButton();
    void OKMiniGameButton();

    engine::Routine LevelButtonAnimation();
    engine::Routine waitforGameplayStarts(engine::GameObject* button);
    engine::Routine DelayInTracking1();
    engine::Routine DelayInTracking2();
    engine::Routine DelayInTracking3();
    void TrackAnimation1();
    void TrackAnimation2();
    void TrackAnimation3();
    engine::Routine DisableScaleAnim(engine::GameObject* button);

    // The highest stage open for girl `character` by the saved keys: 4, 3 or 2, else 1.
    static int highest_open_stage(engine::World& world, int character);

    static void bind(engine::ClassBinder<LevelSelectScript>& b);

private:
    void show_highest_open();
    void show_balance_everywhere();
    engine::Routine delay_in_tracking(int segment);
    void track_step(int segment);

    engine::Ref<audioPlay> MSState;
    int coins = 0;  // the balance at the first frame; nothing reads it
};

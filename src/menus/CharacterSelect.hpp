#pragma once
// CharacterSelect: the character screen. Girl 1 is free; girls 2 and 3 cost 800 and 1200 coins
// and are bought by a tap on the girl (then chosen, and on to level selection) or on her lock
// (bought only; the screen stays). Too few coins opens the mini-game offer instead. One girl at a
// time blinks, never the same girl twice in a row and never girl 1 first.
//
//   CharacterSelectButton   "Character1".."Character3": choose (or buy and choose), then leave
//   UnlockCharacterButton   "LockButton1" (girl 2), "LockButton2" (girl 3): buy from the lock
//   NextButton / BackButton level selection / the start-up scene, 1 s later
//   CrossButton / OKMiniGameButton   the offer: close it / open the mini games (charges nothing)
//   ToggleEyes, EyeBlink    the blink, every 2 s
//   ShowInterstitial        loading screen, 1.4 s, loading hook, 1 s, the scene given

#include <string>
#include <vector>

#include "core/audioPlay.hpp"
#include "menus/Exit.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class CharacterSelect : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Characters;  // girls 1..3; child 0 = eyes closed
    engine::Ref<engine::GameObject> MiniGamePopUp;            // the offer, hidden in the scene
    engine::Ref<Exit> exit;
    engine::Ref<engine::GameObject> loading;  // the loading screen, hidden in the scene

    void start() override;

    void CharacterSelectButton(engine::GameObject* pressed);
    void UnlockCharacterButton(engine::GameObject* pressed);
    void NextButton(engine::GameObject* pressed);
    void BackButton(engine::GameObject* pressed);
    void LoadLevelGame();
    void LoadLevel();
    void CrossButton();
    void OKMiniGameButton();
    void ToggleEyes();
    engine::Routine EyeBlink(engine::GameObject* figure);
    engine::Routine ShowInterstitial(std::string scene);

    static void bind(engine::ClassBinder<CharacterSelect>& b);

private:
    int characterNo = 0;
    int lastCharacterNo = 0;
    engine::Ref<audioPlay> MSState;
};

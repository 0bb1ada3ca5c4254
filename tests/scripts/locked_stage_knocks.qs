#! --scene LevelSelection --var CharacterSelected=1
# A tap on a locked stage's picture is answered: the padlock shakes (with a knock on the
# padlocks' own audio source), nothing is bought and the screen stays. Stage 1, open, still
# opens as ever.
wait 1.5
expect angle LockButton2 0
expect pref TotalCoins 0
tap Level3Button
frames 2
# Two frames into the shake's first turn (to 14 degrees in 0.05 s).
expect angle LockButton2 8.22
expect angle LockButton1 0
expect angle LockButton3 0
wait 0.5
expect angle LockButton2 0
expect active Loading false
expect active MiniGamePopUp false
expect scene LevelSelection
expect pref Level3UnlockForCharacter1 0
tap Level1Button
expect sound 0
expect active Loading true
wait 2.6
expect scene PreparationScene

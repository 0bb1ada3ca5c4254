# Resetting all progress in the parents' corner: asked first (Keep changes nothing), then behind a
# second question of the parental gate; then the save holds only the settings, the game goes back
# to the start-up scene, and the girls' screen shows 0 coins with girls 2 and 3 locked, girl 2 in
# her plain shirt again, and girl 1's stage 2 locked again. From the start-up scene, with the
# consent question answered before.
set pref showConsent 1
set pref TotalCoins 1500
set pref Character2Unlock 1
set pref Character3Unlock 1
set pref Level2UnlockForCharacter1 1
set pref Level3UnlockForCharacter1 1
set pref isComplet_1 1
set pref isComplet_21 1
set pref BestScorePlatforms 9
set pref MusicOff 1
set pref WardrobeGirl2Cloth 2
set pref WardrobeGirl2Bag 3
wait 5.5
expect scene MainMenu

tap ParentsButton
expect gate 114
tap GateKey1
tap GateKey1
tap GateKey4
expect active ParentsCorner true
expect text MusicLabel Music: off
tap ResetProgressButton
expect active ResetConfirm true
expect text ResetQuestion Reset all progress?
tap ResetCancelButton
expect active ResetConfirm false
expect pref TotalCoins 1500
expect scene MainMenu

# The confirmation asks the gate again, a fresh question; its right answer resets.
tap ResetProgressButton
tap ResetConfirmButton
expect active ParentalGate true
expect pref TotalCoins 1500
expect gate 039
tap GateKey0
tap GateKey3
tap GateKey9
expect scene SplashScene
expect log progress reset:
expect pref TotalCoins 0
expect pref Character2Unlock 0
expect pref Character3Unlock 0
expect pref Level2UnlockForCharacter1 0
expect pref Level3UnlockForCharacter1 0
expect pref isComplet_1 0
expect pref isComplet_21 0
expect pref BestScorePlatforms 0
expect pref WardrobeGirl2Cloth 0
expect pref WardrobeGirl2Bag 0
expect pref MusicOff 1
expect pref showConsent 1
expect var CharacterSelected 1

wait 4.6
expect scene MainMenu
tap PlayButton
wait 3.6
expect scene CharacterSelection
expect text CoinsText 00
expect shown LockButton1 true
expect shown LockButton2 true
expect active Character2Look false
expect sprite Character2 Stage-1/Character/G-2
tap Character1
wait 2.5
expect scene LevelSelection
wait 1.5
expect interactable Level2Button false
expect shown LockButton1 true

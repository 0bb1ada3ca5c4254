#! --offline
# The background music is there in every scene a child reaches: it starts in the start-up scene
# and goes along into the menu, the wardrobe, the selections, each of the four stages (left by
# the pause popup's Home) and the mini-game choice that the offer opens.
set pref showConsent 1
set pref Level2UnlockForCharacter1 1
set pref Level3UnlockForCharacter1 1
set pref Level4UnlockForCharacter1 1
frames 1
expect active BackgroundSound true
wait 4.6
expect scene MainMenu
expect active BackgroundSound true

# The wardrobe and back.
tap WardrobeButton
wait 0.5
expect scene Wardrobe
expect active BackgroundSound true
tap BackButton
wait 0.6
expect scene MainMenu
expect active BackgroundSound true

tap PlayButton
wait 3.6
expect scene CharacterSelection
expect active BackgroundSound true
tap Character1
wait 2.5
expect scene LevelSelection
expect active BackgroundSound true
wait 1.5
tap Level1Button
wait 2.6
expect scene PreparationScene
expect active BackgroundSound true
tap PauseButton
wait 0.3
tap PauseHomeButton
expect scene MainMenu
expect active BackgroundSound true

tap PlayButton
wait 3.6
tap Character1
wait 4
tap Level2Button
wait 2.6
expect scene CuttingScene
expect active BackgroundSound true
tap PauseButton
wait 0.3
tap PauseHomeButton

tap PlayButton
wait 3.6
tap Character1
wait 4
tap Level3Button
wait 2.6
expect scene SewingScene
expect active BackgroundSound true
tap PauseButton
wait 0.3
tap PauseHomeButton

tap PlayButton
wait 3.6
tap Character1
wait 4
tap Level4Button
wait 2.6
expect scene DressupScene
expect active BackgroundSound true
tap PauseButton
wait 0.3
tap PauseHomeButton

# Girl 2 is locked and the coins are short: the offer's OK opens the mini games.
tap PlayButton
wait 3.6
tap 0,140
expect active MiniGamePopUp true
tap OKButton
wait 1
expect scene MiniGameSelectionScene
expect active BackgroundSound true

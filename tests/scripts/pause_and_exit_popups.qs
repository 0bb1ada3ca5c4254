#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
# The pause popup freezes the stage and Resume lets it run again; the back key is ignored during
# the first 3 s, then opens the exit popup, which No closes; behind the pause popup, No leaves
# the game frozen.
tap PauseButton
wait 0.25
expect timescale 0
expect event Pause Level2
tap ResumeButton
expect timescale 1
expect active PausePopup true
wait 0.5
expect active PausePopup false
expect event Resume Level2
key back
expect active ExitPopup false
wait 2.5
key back
expect active ExitPopup true
frames 20
expect timescale 0
tap NoButton
expect timescale 1
wait 0.25
expect active ExitPopup false
tap PauseButton
wait 0.3
key back
frames 20
tap NoButton
wait 0.6
expect active ExitPopup false
expect active PausePopup true
expect timescale 0
tap PauseHomeButton
expect scene MainMenu
expect timescale 1
expect event BackToMainMenu Level2

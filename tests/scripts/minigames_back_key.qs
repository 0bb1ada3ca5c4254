#! --scene MiniGameSelectionScene --var MiniGameCallFrom=2
# The back key in the mini games works as on every other screen: in a game it opens the game's
# pause menu (a second press over the menu does nothing more; the menu's own buttons go on), and
# on the mini-game screen it goes back as the back arrow does.
frames 2
tap MiniGame1
frames 1
expect scene Jumpgame
wait 1
key back
expect timescale 0
expect active ResumeButton true
expect active PauseHomeButton true
key back
expect timescale 0
tap ResumeButton
expect timescale 1
expect active ResumeButton false
expect active PauseHomeButton false
key back
expect timescale 0
tap PauseHomeButton
frames 1
expect scene LevelSelection
expect var MiniGameCallFrom 0

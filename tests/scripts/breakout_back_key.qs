#! --scene MiniGameSelectionScene --var MiniGameCallFrom=1
# The back key on the mini-game screen goes back as its back arrow does (here to the main menu,
# where the girls' screen sent the child from), and in the brick game it opens the pause menu.
frames 2
tap MiniGame2
frames 1
expect scene Breakout
wait 1
key back
expect timescale 0
expect active ResumeButton true
expect active PauseReplayButton true
tap ResumeButton
expect timescale 1
expect active ResumeButton false
key back
expect timescale 0
tap PauseHomeButton
frames 1
expect scene MainMenu
expect var MiniGameCallFrom 0

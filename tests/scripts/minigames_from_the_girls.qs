#! --scene CharacterSelection
# The whole way round: with too few coins a locked girl opens the offer, its tick opens the mini
# games, the brick game pays a coin per block hit straight into the balance, and Home from the
# brick game's popup goes back by build index 1 (the main menu), the origin forgotten.
wait 1
tap Character2
expect active MiniGamePopUp true
tap OKButton
frames 1
expect scene MiniGameSelectionScene
expect var MiniGameCallFrom 1
tap MiniGame2
frames 1
expect scene Breakout
# The first ball comes straight down onto the paddle's middle and back up into the field, where
# it knocks the lowest row: a coin. (The ball first waits 1.2 s on the table.)
wait 1.2
wait 2.5
expect text ScoreText 01
expect pref TotalCoins 1
tap PauseButton
expect timescale 0
tap PauseHomeButton
frames 1
expect scene MainMenu
expect var MiniGameCallFrom 0
expect timescale 1

#! --scene MiniGameSelectionScene --var MiniGameCallFrom=1
# The brick game from the selection screen, opened from character selection: the first ball
# comes straight at the paddle; the pause menu freezes it and one tap on Resume lets it go on.
# With the paddle pulled to its left stop the ball gets past it and is lost: the popup shows the
# score and the best score, and no end label is drawn (a lost ball does not end the game's state).
# Replay starts again; Home goes back to the main menu, by build index 1.
frames 1
tap MiniGame2
frames 1
expect scene Breakout
frames 2
expect text ScoreText 00
expect active GameOverPop false
tap PauseButton
expect timescale 0
expect active ResumeButton true
expect active PauseHomeButton true
tap ResumeButton
expect timescale 1
axis -1
wait 2.5
axis 0
expect pos Paddle -11.25 1 -22
expect active GameOverPop true
expect text ScoreText1 00
expect text BestScore 00
expect shown PopupReplayButton true
tap PopupReplayButton
frames 1
expect scene Breakout
expect active GameOverPop false
axis 1
wait 2.5
axis 0
expect pos Paddle 13.105 1 -22
expect active GameOverPop true
tap PopupHomeButton
frames 1
expect scene MainMenu
expect var MiniGameCallFrom 0

#! --scene MiniGameSelectionScene --var MiniGameCallFrom=2
# The jumping game from the selection screen, opened from level selection: the spool bounces on
# the first cloth, the pause menu freezes it and one tap on Resume lets it go on; steered off the
# cloth (clear of every platform, which lie within x -7.2 .. 7.2) it falls, and more than 28 units
# below the view the game is over with the score panel. Replay starts a game at 00; Home from the
# pause menu goes back to level selection and forgets where the mini games were opened from.
frames 1
tap MiniGame1
frames 1
expect scene Jumpgame
wait 1
expect pos Player 0 * 12
expect text ScoreText 00
expect timescale 1
tap PauseButton
expect timescale 0
expect active ResumeButton true
expect active PauseReplayButton true
expect active PauseHomeButton true
tap ResumeButton
expect timescale 1
expect active ResumeButton false
# 25 frames at 20 units a second to the right: x 8.33, beyond the cloth.
axis 1
frames 25
axis 0
expect pos Player 8.33 * 12
wait 4
expect log GameOVer = :True
expect shown HighScore true
expect shown ReplayButton true
expect shown HomeButton true
expect text GamePlayScore 00
expect text HighScoreText 00
expect pref BestScorePlatforms 0
tap ReplayButton
frames 1
expect scene Jumpgame
expect text ScoreText 00
expect shown HighScore false
tap PauseButton
tap PauseHomeButton
frames 1
expect scene LevelSelection
expect var MiniGameCallFrom 0
expect timescale 1

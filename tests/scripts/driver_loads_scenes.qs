#! --scene MainMenu --offline
# 'load SCENE' opens a scene as a button that opens it would: at the end of the frame.
frames 1
load CharacterSelection
expect scene CharacterSelection
load Breakout
expect scene Breakout
load MainMenu
expect scene MainMenu

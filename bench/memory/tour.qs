#! --scene MainMenu --offline --var CharacterSelected=1 --var LevelSelect=1
# bench/compare memory: the main menu, then three tours of every other scene of the build list,
# each shown for 2 s (its art loaded and drawn), back to the main menu after each (the start-up
# scene leads there by itself). bench/compare reads the resident memory 1.5 s into each visit
# of the main menu.
set pref showConsent 1
wait 3
load CharacterSelection
wait 2
load LevelSelection
wait 2
load PreparationScene
wait 2
load CuttingScene
wait 2
load SewingScene
wait 2
load DressupScene
wait 2
load MiniGameSelectionScene
wait 2
load Jumpgame
wait 2
load Breakout
wait 2
load Wardrobe
wait 2
load SplashScene
wait 6
expect scene MainMenu
wait 1
load CharacterSelection
wait 2
load LevelSelection
wait 2
load PreparationScene
wait 2
load CuttingScene
wait 2
load SewingScene
wait 2
load DressupScene
wait 2
load MiniGameSelectionScene
wait 2
load Jumpgame
wait 2
load Breakout
wait 2
load Wardrobe
wait 2
load SplashScene
wait 6
expect scene MainMenu
wait 1
load CharacterSelection
wait 2
load LevelSelection
wait 2
load PreparationScene
wait 2
load CuttingScene
wait 2
load SewingScene
wait 2
load DressupScene
wait 2
load MiniGameSelectionScene
wait 2
load Jumpgame
wait 2
load Breakout
wait 2
load Wardrobe
wait 2
load SplashScene
wait 6
expect scene MainMenu
wait 1

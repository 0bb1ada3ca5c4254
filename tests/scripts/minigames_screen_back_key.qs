#! --scene MiniGameSelectionScene --var MiniGameCallFrom=2
# The back key on the mini-game screen: back to where the child came from, as the back arrow.
frames 2
key back
frames 1
expect scene LevelSelection
expect var MiniGameCallFrom 0

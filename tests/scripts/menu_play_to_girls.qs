#! --scene MainMenu
# Play on the main menu: the scissors cut the ribbon, the loading screen shows after 2 s and
# character selection opens 3.5 s after Play. The back key is ignored from Play until 3 s into
# character selection; then it opens the exit popup, and No closes it.
wait 3.2
key back
expect active ExitPopup true
tap NoButton
wait 0.5
expect active ExitPopup false
expect timescale 1

tap PlayButton
expect sound 0
expect active ScissorCut true
key back
expect active ExitPopup false
wait 1.2
expect pos ScissorCut/Scissors -618 72.9
expect active Loading false
key back
expect active ExitPopup false
wait 0.8
expect active Loading true
expect angle RibbonUpper 5
expect angle RibbonLower 355
expect fill ScissorCut/CutLine 1
key back
expect active ExitPopup false
wait 1.5
expect scene CharacterSelection
expect active Loading false
expect text CoinsText 00

# 3 s into the new screen the back key is still blocked from Play...
wait 2.8
key back
expect active ExitPopup false
# ...and then it opens the exit popup.
wait 0.3
key back
expect active ExitPopup true
wait 0.3
expect timescale 0
tap NoButton
expect timescale 1
wait 0.3
expect active ExitPopup false
expect scene CharacterSelection

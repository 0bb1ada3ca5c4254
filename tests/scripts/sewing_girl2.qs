#! --scene SewingScene --var CharacterSelected=2 --var LevelSelect=3
# The Sewing set-up for girl 2, one tray at a time, with the moves that must do nothing: a locked
# tray does not move, a tray let go anywhere but on its drop goes home.
frames 1
expect active Character2 true
expect active Character1 false
expect active Character3 false
expect sprite Character2 Stage-1/Character/G-2
expect sprite ClothTrayPiece Stage-3/tray-2
expect shown SewingMachine false
expect shown SewingMachineCloth false
expect active SewingScreen false

# She blinks every 2 s: her eyes close 0.9 s into each blink, for 0.4 s.
wait 2.95
expect shown Character2/EyesClosed true
wait 0.4
expect shown Character2/EyesClosed false

# The cloth and the reel wait their turn.
drag ClothTrayPiece SewingCollider
expect pos ClothTrayPiece 39 -8
expect var ClothMove false
drag ReelTray SewingMachineCloth
expect pos ReelTray 165 7
expect var ReelMove false

# The machine tray let go on the wall goes home; on the table it becomes the machine.
drag SewingTrayMachine 250,400
expect pos SewingTrayMachine -143 7
expect tag SewingTrayMachine Untagged
expect shown SewingMachine false
drag SewingTrayMachine SewingCollider
expect shown SewingMachine true
expect shown Hands2 true
expect shown Hands1 false
expect shown Hands3 false
expect sprite Character2 Stage-3/character/G-2/2
expect log level three sewing wala

drag ClothTrayPiece SewingCollider
expect var ClothMove true
expect log Charactrer SElect::2
expect sprite SewingMachineCloth Stage-3/machine-2
expect shown SewingMachineCloth true

# The reel let go on the wall goes home; on the cloth it threads the machine.
drag ReelTray 250,400
expect pos ReelTray 165 7
expect tag ReelTray Untagged
expect active SewingScreen false
drag ReelTray SewingMachineCloth
expect pos ReelTray 108 -100
expect var ReelMove true
expect active SewingScreen true
expect sprite DressSewing Stage-3/stitching_screen/dress_2
expect angle DressSewing 0
expect var SewingDone false
expect var isDoneLevel3 false

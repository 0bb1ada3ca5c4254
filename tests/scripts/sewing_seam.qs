#! --scene SewingScene --var CharacterSelected=1 --var LevelSelect=3
# The whole Sewing stage for girl 1: the machine, the cloth and the reel onto the machine, then a
# seam steered along the stitching path with the two buttons. The cloth rises 2.35 a frame from
# y -411 and is done at the 375th frame (y 470.25), which saves isComplet_31.
frames 1
expect tag SewingTrayMachine Untagged
expect tag ClothTrayPiece NotMove
expect tag ReelTray NotMove
expect sprite ClothTrayPiece Stage-3/tray-1
expect active Character1 true
expect active Character2 false
expect shown HandHint true

# The machine tray onto the table: the machine is there, the girl sits down to it.
drag SewingTrayMachine SewingCollider
expect tag SewingTrayMachine NotMove
expect shown SewingTrayMachine false
expect shown SewingMachine true
expect shown Hands1 true
expect shown Hands2 false
expect sprite Character1 Stage-3/character/G-1/2
# 0.3 s after the drop (during the drag) the cloth tray is free and the hint points at it.
expect tag ClothTrayPiece Untagged
expect shown HandHint true

# The cloth onto the machine: her cloth fades in under the needle.
drag ClothTrayPiece SewingCollider
expect tag ClothTrayPiece NotMove
expect shown ClothTrayPiece false
expect var ClothMove true
expect sprite SewingMachineCloth Stage-3/machine-1
expect shown SewingMachineCloth true
expect tag ReelTray Untagged

# The reel onto the cloth: it sits on the machine and the stitching screen opens on her dress.
drag ReelTray SewingMachineCloth
expect tag ReelTray NotMove
expect pos ReelTray 108 -100
expect var ReelMove true
expect active SewingScreen true
expect sprite DressSewing Stage-3/stitching_screen/dress_1
expect shown HandHint false
# 27 frames of sewing have passed since the reel touched the cloth.
expect pos DressSewing 58 -347.55
expect angle DressSewing 0

# Right while the road bends left, then left while it bends back.
frames 60
tap RightButton
frames 16
tap RightButton
frames 14
tap RightButton
frames 13
tap RightButton
frames 16
tap RightButton
# Five presses right: 25 units right and turned 5 degrees.
expect pos DressSewing 83 *
expect angle DressSewing 5
frames 52
tap LeftButton
frames 17
tap LeftButton
frames 12
tap LeftButton
frames 11
tap LeftButton
frames 11
tap LeftButton
frames 11
tap LeftButton
frames 12
tap LeftButton
frames 17
tap LeftButton

# Three presses left of the start at the end: the cloth is at 58 - 15 and turned back 3 degrees.
expect pos DressSewing 43 *
expect angle DressSewing 357
frames 59
expect var SewingDone false
expect shown Congratulation false
frames 1
expect var SewingDone true
expect var isDoneLevel3 true
expect var SewingFail false
expect pref isComplet_31 1
expect pos DressSewing 43 470.25
expect shown Congratulation true
expect shown RetryButton false
expect interactable LeftButton false
expect interactable RightButton false
# It stays where it is: the cloth no longer rises.
frames 10
expect pos DressSewing 43 470.25

#! --scene SewingScene --var CharacterSelected=3 --var LevelSelect=3
# A failed seam and a retry, for girl 3: without a press the needle leaves the road as it bends,
# the attempt stops and the Retry button comes; Retry starts the attempt again from the cloth's
# start, and that attempt is steered to the end. SewingFail stays set.
frames 1
expect sprite ClothTrayPiece Stage-3/tray-3
expect active Character3 true
drag SewingTrayMachine SewingCollider
expect sprite Character3 Stage-3/character/G-3/2
expect shown Hands3 true
drag ClothTrayPiece SewingCollider
expect sprite SewingMachineCloth Stage-3/machine-3
drag ReelTray SewingMachineCloth
expect sprite DressSewing Stage-3/stitching_screen/dress_3
expect pos DressSewing 58 -347.55

# No press: 205 frames in, the needle meets the road's right border.
frames 178
expect var SewingFail false
expect shown RetryButton false
frames 1
expect var SewingFail true
expect var SewingDone false
expect log RETRY ITS COLLIDE::
expect event Failed Level3
expect shown RetryButton true
expect interactable LeftButton false
expect interactable RightButton false
expect pos DressSewing 58 70.75
# Everything stands: the cloth, the needle's stroke; the buttons answer no press.
frames 30
tap RightButton
tap LeftButton
expect pos DressSewing 58 70.75
expect angle DressSewing 0
expect var SewingDone false

# Retry: back to the start; the press's own frame already rises the cloth once.
tap RetryButton
expect shown RetryButton false
expect pos DressSewing 58 -408.65
expect angle DressSewing 0
expect interactable LeftButton true
expect interactable RightButton true
expect var SewingFail true
expect log No of Childs3
frames 1
expect pos DressSewing 58 -406.3

# The second attempt, steered: right while the road bends left, then left.
frames 85
tap RightButton
frames 16
tap RightButton
frames 14
tap RightButton
frames 13
tap RightButton
frames 16
tap RightButton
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

frames 59
expect var SewingDone false
frames 1
expect var SewingDone true
expect shown Congratulation true
expect pref isComplet_33 1
expect var SewingFail true

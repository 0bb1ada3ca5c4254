#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
# The whole Cutting stage for girl 1: three sprays in any order, three ironings, the four chalk
# lines, eight pins in order and the four cuts; the last cut saves isComplet_21.
frames 1
expect sprite Cloth Stage-2/1
expect sprite LeftPiece Stage-2/1-2-1
expect sprite LowerPiece Stage-2/1-1
expect tag SprayTable Untagged
expect tag IronTable NotMove

# Spray, in any order; a spot already sprayed does nothing.
drag SprayTable Press2
expect tag SprayTable NotMove
expect var SprayAnim2 true
expect sound 1
wait 1.2
expect tag SprayTable Untagged
expect var SprayDone true
drag SprayTable Press2
expect tag SprayTable Untagged
drag SprayTable Press1
wait 1.2
drag SprayTable Press3
wait 1.2
expect tag SprayTable NotMove
expect tag IronTable Untagged
expect pos SprayTable -263.3 -257.56

# Iron the wet spots (the way to the third one crosses the first, which is done by then).
drag IronTable waterSpray1
expect var PressAnim1 true
expect tag IronTable NotMove
wait 1.6
expect pos IronTable -92.6 -283.9
expect var IronDone true
drag IronTable waterSpray3
wait 1.6
drag IronTable waterSpray2
wait 1.6
expect tag IronTable NotMove
expect tag ChalkTable Untagged

# Chalk: bring it to the left piece, then trace; every drag event turns it about the centre.
drag ChalkTable -228,-40
expect pos Chalk -267 152
expect tag Chalk Untagged
expect tag ChalkTable NotMove
drag Chalk 1500,152 101
expect fill LeftLineCut1 1
frames 2
expect tag Chalk NotMove
expect shown Chalk false
wait 0.6
expect tag ChalkTable Untagged
drag ChalkTable 228,-40
expect pos Chalk 267 152
drag Chalk 1500,152 101
expect fill RightLineCut1 1
wait 0.7
drag ChalkTable 0,345
expect pos Chalk -88 276
drag Chalk 1500,276 101
expect fill UppertLineCut1 1
wait 0.7
drag ChalkTable 0,-373
expect pos Chalk -269 -346
drag Chalk 2500,-346 95
expect fill LowerLineCut1 0.9
expect var ChalkDotsDone true
wait 0.7
expect tag PinBoxTable Untagged
expect tag ChalkTable NotMove
expect shown ChalkTable true

# Eight pins, each spot in its turn.
drag PinBoxTable Pin1Collide1
expect shown Pin1 true
wait 0.6
drag PinBoxTable Pin1Collide2
expect shown Pin2 true
wait 0.6
drag PinBoxTable Pin2Collide1
expect shown Pin3 true
wait 0.6
drag PinBoxTable Pin2Collide2
expect shown Pin4 true
wait 0.6
drag PinBoxTable Pin3Collide1
expect shown Pin5 true
wait 0.6
drag PinBoxTable Pin3Collide2
expect shown Pin6 true
wait 0.6
drag PinBoxTable Pin4Collide1
expect shown Pin7 true
wait 0.6
drag PinBoxTable Pin4Collide2
expect shown Pin8 true
wait 0.6
expect var PinsAttachToClothes true
expect tag PinBoxTable NotMove
expect tag ScissorTable Untagged

# Cut: the scissors open at the start of each cut, and each drag event of the blade cuts on.
drag ScissorTable LeftScissorCollide
expect shown ScissorPart2 true
expect angle ScissorPart2 294
drag ScissorPart2 1500,177 97
expect var LeftPieceCut true
expect shown LeftPiece false
frames 2
expect tag ScissorTable Untagged
drag ScissorTable RightScissorCollide
expect angle ScissorPart2 92
drag ScissorPart2 1500,188 102
expect var RightPieceCut true
frames 2
drag ScissorTable UpperScissorCollide
drag ScissorPart2 1500,334 100
expect var UpperPieceCut true
frames 2
drag ScissorTable LowerScissorCollide
expect pos ScissorPart2 -255 -313
drag ScissorPart2 2500,-313 120
expect var LowerPieceCut true
expect var ScissorCutDone true
expect var isDoneLevel2 true
expect pref isComplet_21 1
expect shown LowerPiece false
frames 3
expect shown PointArrow false

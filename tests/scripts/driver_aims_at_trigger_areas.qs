#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
# A drop target named in a drag is aimed at the middle of its trigger area, where a child drops a
# tool on it: the four chalk lines start with the chalk table dragged onto the pieces by name. The
# pieces' pictures all cover the whole cloth; each one's trigger area is its own part of it, and
# the middle of the cloth is on none of them.
frames 1
drag SprayTable Press2
wait 1.2
drag SprayTable Press1
wait 1.2
drag SprayTable Press3
wait 1.2
drag IronTable waterSpray1
wait 1.6
drag IronTable waterSpray3
wait 1.6
drag IronTable waterSpray2
wait 1.6
expect tag ChalkTable Untagged

# The pieces' common centre: no piece there, the chalk goes back.
drag ChalkTable 0,0
expect tag ChalkTable Untagged
expect tag Chalk NotMove

drag ChalkTable LeftPiece
expect pos Chalk -267 152
drag Chalk 1500,152 101
expect fill LeftLineCut1 1
wait 0.7
drag ChalkTable RightPiece
expect pos Chalk 267 152
drag Chalk 1500,152 101
expect fill RightLineCut1 1
wait 0.7
drag ChalkTable UpperPiece
expect pos Chalk -88 276
drag Chalk 1500,276 101
expect fill UppertLineCut1 1
wait 0.7
drag ChalkTable LowerPiece
expect pos Chalk -269 -346
drag Chalk 2500,-346 95
expect var ChalkDotsDone true

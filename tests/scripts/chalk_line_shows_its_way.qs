#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
# Once the chalk is on a line, chevrons march ahead of it the way to trace: down round the left
# piece (clockwise), and to the right along the lower line. They are not there before the chalk
# is put on, nor after a line is done, and never between lines.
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
expect active TraceChevron1 false

drag ChalkTable -228,-40
expect pos Chalk -267 152
frames 1
expect active TraceChevron1 true
expect active TraceChevron3 true
# (Where they are along the line: tests/workshop/trace_guide_test.cpp.)
drag Chalk 1500,152 101
expect fill LeftLineCut1 1
frames 2
expect active TraceChevron1 false
wait 0.6
expect active TraceChevron1 false
# The lower line: the chevrons go along to the right of the chalk, at its height.
drag ChalkTable 228,-40
drag Chalk 1500,152 101
wait 0.7
drag ChalkTable 0,345
drag Chalk 1500,276 101
wait 0.7
expect active TraceChevron1 false
drag ChalkTable 0,-373
expect pos Chalk -269 -346
frames 1
expect active TraceChevron1 true
expect pos TraceChevron1 * -346
expect pos TraceChevron3 * -346
expect angle TraceChevron2 0
drag Chalk 2500,-346 95
expect var ChalkDotsDone true
frames 2
expect active TraceChevron1 false

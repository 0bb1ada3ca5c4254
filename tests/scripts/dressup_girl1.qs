#! --scene DressupScene --var CharacterSelected=1 --var LevelSelect=4
# The Dress-up stage for girl 1: nothing worn at the start, sandals 2 then 4 (the last one wins,
# and a table is locked for 0.4 s after its drop), buttons, a clip, and the fifth bag, which hangs
# a little higher than the others and gives her the picture holding it.
frames 1
expect active Character1 true
expect active Character2 false
expect active Character3 false
expect sprite Character1 Stage-4/Character/G-1
expect shown Sandle false
expect shown Button false
expect shown Clips false
expect shown Bags false
expect active SandlesBar true
expect active ButtonsBar false
expect active ClipsBar false
expect active BagsBar false
expect tag SandlesTable2 Untagged
expect pos SandlesTable2 -131 -400
expect pos SandlesTable4 71.00002 -400

# Sandals 2: worn at once, the table straight back on its slot and locked until 0.4 s after the
# drop (three short moves: the feet are reached on the first).
drag SandlesTable2 SandleColl 3
expect var SandlesPick true
expect sprite Sandle Stage-4/Sandles/2
expect shown Sandle true
expect pos SandlesTable2 -131 -400
expect tag SandlesTable2 NotMove
expect shown Arrow false
# Sandals 4 while table 2 is still locked: table 2 cannot be taken again meanwhile.
drag SandlesTable4 SandleColl 3
expect sprite Sandle Stage-4/Sandles/4
drag SandlesTable2 SandleColl 3
expect sprite Sandle Stage-4/Sandles/4
# About 0.25 s since table 2's drop: locked at 0.35 s, free again at 0.45 s.
wait 0.1
expect tag SandlesTable2 NotMove
wait 0.1
expect tag SandlesTable2 Untagged
wait 0.1
expect tag SandlesTable4 Untagged
expect pos SandlesTable2 -131 -400
expect pos SandlesTable4 71.00002 -400
expect sprite Sandle Stage-4/Sandles/4

# An item on the zone of another kind does nothing; the release sends it home.
tap ClipThumbnail
drag ClipsTable1 SandleColl
expect sprite Sandle Stage-4/Sandles/4
expect var ClipsPick false
expect tag ClipsTable1 Untagged
expect pos ClipsTable1 -214 -400
expect shown Arrow false

# A clip in her hair, buttons on her dress.
drag ClipsTable3 ClipsColl
expect sprite Clips Stage-4/Clips/3
expect shown Clips true
expect pos ClipsTable3 -21 -400
tap ButtonsThumbnail
expect active ButtonsBar true
expect active ClipsBar false
drag ButtonsTable1 ButtonsColl
expect sprite Button Stage-4/BUttons/1
expect shown Button true
expect pos ButtonsTable1 -225 -400
expect var ButtonsPick true
expect sprite Character1 Stage-4/Character/G-1

# The fifth bag: at (-75, -70) in her hand, and from the next frame on her picture holds it.
tap HandBagThumbnail
drag BagsTable5 HandColl
expect var HandBagPick true
expect sprite Bags Stage-4/Bags/5
expect shown Bags true
expect pos Bags -75 -70
expect pos BagsTable5 184 -435.2
expect sprite Character1 Stage-4/Character/G-1/1
wait 0.5
expect tag BagsTable5 Untagged
expect sprite Character1 Stage-4/Character/G-1/1
expect var SandlesPick true
expect var ClipsPick true

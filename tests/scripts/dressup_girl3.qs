#! --scene DressupScene --var CharacterSelected=3 --var LevelSelect=4
# The Dress-up stage for girl 3, in her own order: a clip first and then another, buttons, a bag,
# sandals last.
frames 1
expect active Character3 true
expect active Character2 false
expect sprite Character3 Stage-4/Character/G-3

tap ClipThumbnail
drag ClipsTable1 ClipsColl
expect sprite Clips Stage-4/Clips/1
expect pos ClipsTable1 -214 -400
drag ClipsTable5 ClipsColl
expect sprite Clips Stage-4/Clips/5
expect pos ClipsTable5 184 -400
expect var ClipsPick true
expect var SandlesPick false
expect var HandBagPick false

tap ButtonsThumbnail
drag ButtonsTable3 ButtonsColl
expect sprite Button Stage-4/BUttons/3
expect pos ButtonsTable3 -31.99999 -400

tap HandBagThumbnail
drag BagsTable1 HandColl
expect sprite Bags Stage-4/Bags/1
expect pos Bags -78 -87
expect pos BagsTable1 -214 -435.2
expect sprite Character3 Stage-4/Character/G-3/1

tap SandleThumbnail
drag SandlesTable1 SandleColl
expect sprite Sandle Stage-4/Sandles/1
expect pos SandlesTable1 -225 -400
expect var SandlesPick true
expect var ButtonsPick true

# Every table free again, and she keeps the picture holding her bag.
wait 0.5
expect tag ClipsTable1 Untagged
expect tag ClipsTable5 Untagged
expect tag ButtonsTable3 Untagged
expect tag BagsTable1 Untagged
expect tag SandlesTable1 Untagged
wait 2
expect sprite Character3 Stage-4/Character/G-3/1

# The pause and exit popups of every stage are here too.
tap PauseButton
wait 0.6
expect timescale 0
tap ResumeButton
wait 0.6
expect timescale 1
key back
wait 0.6
expect active ExitPopup true
expect timescale 0
tap NoButton
wait 0.6
expect active ExitPopup false
expect timescale 1

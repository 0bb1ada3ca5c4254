#! --scene DressupScene --var CharacterSelected=2 --var LevelSelect=4
# In Dress-up the check is the only way to the coin panel: it comes with the first thing she
# wears, and once she wears all four kinds (and has danced) it pulses with the hand hint beside it.
frames 1
expect active DoneButton false
expect active DoneHand false
drag SandlesTable2 SandleColl 3
frames 2
expect active DoneButton true
expect active DoneHand false
tap ClipThumbnail
drag ClipsTable3 ClipsColl
tap ButtonsThumbnail
drag ButtonsTable1 ButtonsColl
wait 1.5
# Three kinds worn: the check waits quietly.
expect active DoneHand false
expect scale DoneButton 1 1
tap HandBagThumbnail
drag BagsTable5 HandColl
expect var HandBagPick true
wait 0.6
expect active DoneHand false
wait 0.8
expect active DoneHand true
wait 0.2
tap DoneButton
expect sound 4
expect active CoinsPanel true
wait 2
expect text CoinsGet 400

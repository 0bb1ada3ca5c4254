#! --scene CharacterSelection
# then: restarted/wardrobe_girl2_dressed.qs
# Girl 2 is dressed and keeps it: she is bought and her Dress-up is open; the child picks her,
# the Dress-up stage, sandals 4, buttons 2, clips 5 and the fifth bag, and presses Done. When
# the coin panel has booked the stage her look is saved; back on character selection she wears
# it with Dress-up's pictures, the other girls stay plain. The script named above starts the
# game again on the same data folder.
set pref Character2Unlock 1
set pref Level4UnlockForCharacter2 1
frames 1
expect active Character2Look false
expect sprite Character2 Stage-1/Character/G-2
tap Character2
wait 2.5
expect scene LevelSelection
wait 1.5
tap Level4Button
wait 2.6
expect scene DressupScene
expect var CharacterSelected 2

drag SandlesTable4 SandleColl
tap ButtonsThumbnail
drag ButtonsTable2 ButtonsColl
tap ClipThumbnail
drag ClipsTable5 ClipsColl
tap HandBagThumbnail
drag BagsTable5 HandColl
expect sprite Character2 Stage-4/Character/G-2/1

# Nothing is kept until the panel has booked the stage (1 s, then 0.2 s a further tick).
tap DoneButton
wait 1
expect pref WardrobeGirl2Cloth 0
wait 1
expect pref TotalCoins 400
expect pref WardrobeGirl2Cloth 2
expect pref WardrobeGirl2Sandals 4
expect pref WardrobeGirl2Buttons 2
expect pref WardrobeGirl2Clips 5
expect pref WardrobeGirl2Bag 5
expect pref WardrobeGirl1Cloth 0
expect log wardrobe: girl 2 keeps cloth 2, sandals 4, buttons 2, clips 5, bag 5

tap CoinsNextButton
expect scene CharacterSelection
frames 1
expect active Character2Look true
expect sprite Character2Look/Dress Stage-4/Character/G-2/1
expect sprite Character2Look/Sandals Stage-4/Sandles/4
expect sprite Character2Look/Buttons Stage-4/BUttons/2
expect sprite Character2Look/Clips Stage-4/Clips/5
expect sprite Character2Look/Bag Stage-4/Bags/5
expect shown Character2Look/Bag true
expect pos Character2Look/Bag -85 -150
expect active Character1Look false
expect active Character3Look false
expect sprite Character1 Stage-1/Character/G-1

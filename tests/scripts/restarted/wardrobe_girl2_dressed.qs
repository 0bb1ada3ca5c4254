#! --scene MainMenu
# The game started again after wardrobe_girl2_dressed.qs, on its data folder: girl 2 still wears
# what she was dressed in, in the wardrobe (the hanger on the main menu) and on character
# selection, where she blinks in it. Dressed again with only a clip, she keeps that look whole:
# no bag, no sandals, no buttons.
frames 1
expect pref WardrobeGirl2Bag 5
tap WardrobeButton
expect sound 0
wait 0.5
expect scene Wardrobe
frames 1
expect active Girl2Look true
expect sprite Girl2Look/Dress Stage-4/Character/G-2/1
expect sprite Girl2Look/Sandals Stage-4/Sandles/4
expect sprite Girl2Look/Buttons Stage-4/BUttons/2
expect sprite Girl2Look/Clips Stage-4/Clips/5
expect sprite Girl2Look/Bag Stage-4/Bags/5
expect pos Girl2Look/Bag -85 -150
expect active Girl1Look false
expect active Girl3Look false
expect sprite Girl1 Stage-1/Character/G-1
tap BackButton
expect sound 0
wait 0.6
expect scene MainMenu
tap PlayButton
wait 3.6
expect scene CharacterSelection
frames 1
expect active Character2Look true
expect sprite Character2Look/Dress Stage-4/Character/G-2/1
expect sprite Character2Look/Sandals Stage-4/Sandles/4
expect sprite Character2Look/Clips Stage-4/Clips/5
expect active Character1Look false
expect active Character3Look false
# Her dressed blink follows the screen's blink of her plain figure (girl 2's is the third).
wait 6.8
expect shown Character2Eyes true
expect shown Character2Look/Dress/DressEyes true
wait 1
expect shown Character2Look/Dress/DressEyes false
tap Character2
wait 2.5
expect scene LevelSelection
wait 1.5
tap Level4Button
wait 2.6
expect scene DressupScene
tap ClipThumbnail
drag ClipsTable1 ClipsColl
tap DoneButton
wait 1.5
expect pref WardrobeGirl2Clips 1
expect pref WardrobeGirl2Bag 0
expect pref WardrobeGirl2Sandals 0
tap CoinsNextButton
frames 1
expect sprite Character2Look/Dress Stage-4/Character/G-2
expect shown Character2Look/Bag false
expect shown Character2Look/Sandals false
expect shown Character2Look/Buttons false
expect sprite Character2Look/Clips Stage-4/Clips/1

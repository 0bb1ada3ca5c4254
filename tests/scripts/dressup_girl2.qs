#! --scene DressupScene --var CharacterSelected=2 --var LevelSelect=4
# The Dress-up stage for girl 2: the thumbnails open one bar at a time with the button sound, a
# dragged item shows the hint arrow at its zone, and the bags: the first four hang at (-78, -87),
# the fifth at (-75, -70), whichever came before.
frames 1
expect active Character2 true
expect active Character1 false
expect sprite Character2 Stage-4/Character/G-2

# The bars: a thumbnail opens its bar and closes the others; tapping the open one closes it.
tap ButtonsThumbnail
expect sound 0
expect active ButtonsBar true
expect active SandlesBar false
tap ButtonsThumbnail
expect sound 0
expect active ButtonsBar false
expect active SandlesBar false
expect active ClipsBar false
expect active BagsBar false
tap ClipThumbnail
expect active ClipsBar true
tap SandleThumbnail
expect active SandlesBar true
expect active ClipsBar false

# Let go away from her: the sandal goes back to its slot, and the hint arrow, put at her feet
# when the drag began, goes away.
drag SandlesTable5 250,-150
expect pos SandlesTable5 163 -400
expect tag SandlesTable5 Untagged
expect pos Arrow -80 -290
expect shown Arrow false
expect var SandlesPick false
drag SandlesTable5 SandleColl
expect sprite Sandle Stage-4/Sandles/5

# Bags: the second, the fifth, then the fourth; the bag moves with each choice.
tap HandBagThumbnail
expect active BagsBar true
expect pos BagsTable2 -120 -435.2
drag BagsTable2 HandColl
expect sprite Bags Stage-4/Bags/2
expect pos Bags -78 -87
expect pos Arrow -170 -4
expect shown Arrow false
expect sprite Character2 Stage-4/Character/G-2/1
drag BagsTable5 HandColl
expect sprite Bags Stage-4/Bags/5
expect pos Bags -75 -70
drag BagsTable4 HandColl
expect sprite Bags Stage-4/Bags/4
expect pos Bags -78 -87
expect pos BagsTable4 82 -435.2
expect sprite Character2 Stage-4/Character/G-2/1

# The other bars keep what she wears while closed.
tap ClipThumbnail
expect active BagsBar false
expect shown Bags true
expect shown Sandle true
drag ClipsTable2 ClipsColl
expect pos Arrow -95 438
expect sprite Clips Stage-4/Clips/2
tap ButtonsThumbnail
drag ButtonsTable5 ButtonsColl
expect pos Arrow -68 258
expect sprite Button Stage-4/BUttons/5
expect pos ButtonsTable5 163 -400

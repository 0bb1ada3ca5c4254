#! --offline
# The whole game loop from the start-up scene, as a child plays it: the menu, Play, girl 1, the
# Preparation stage to its coin panel, Next, girl 1 again; stage 2 is still locked, the 100 coins
# just earned buy it ("00" left), its track segment fills in steps of 0.06 every 0.1 s after
# 0.9 s, then its button opens; the Cutting stage is played to the end.
# A returning player offline: the consent question answered, no ads.
set pref showConsent 1
wait 4.6
expect scene MainMenu
tap PlayButton
wait 3.6
expect scene CharacterSelection
expect text CoinsText 00
tap Character1
expect var CharacterSelected 1
wait 2.5
expect scene LevelSelection
wait 1.5
expect interactable Level2Button false
expect shown LockButton1 true
tap Level1Button
wait 2.6
expect scene PreparationScene
expect var LevelSelect 1

# The Preparation stage: four measurements, a cloth she does not like, the one she likes,
# scissors, chalk and the apron.
wait 1.5
drag InchTapeTable ShouderCollider
wait 1.6
drag InchTapeTable ChestCollider
wait 1.6
drag InchTapeTable WaistCollider
wait 1.6
drag InchTapeTable ArmCollider
wait 3.1
drag ClothTable1 Basket
wait 1.1
drag ClothTable3 Basket
wait 2.1
drag ScissorTablePrep HandCollider
frames 1
drag ChalkTablePrep HandCollider2
drag apronTable ApronCollider 1
wait 1.5
expect var Level1Complete true
wait 0.1
expect active CoinsPanel true
wait 2
expect pref TotalCoins 100
expect pref isComplet_1 1
wait 1
tap CoinsNextButton
expect scene CharacterSelection
frames 1
expect text CoinsText 100

# Girl 1 again: stage 2 is still locked, and its lock pulses, since she finished Preparation.
tap Character1
wait 2.5
expect scene LevelSelection
wait 1.5
expect interactable Level2Button false
expect shown LockButton1 true
expect fill Line1 0
tap LockButton1
expect pref Level2UnlockForCharacter1 1
expect pref TotalCoins 0
expect text CoinsText 00
expect shown LockButton1 false
wait 0.95
expect fill Line1 0
wait 0.1
expect fill Line1 0.06
wait 0.1
expect fill Line1 0.12
wait 0.1
expect fill Line1 0.18
wait 1.3
expect fill Line1 0.96
expect interactable Level2Button false
wait 0.1
expect fill Line1 1
expect interactable Level2Button false
wait 0.1
expect interactable Level2Button true

# Into the Cutting stage through its button, now open.
wait 1
tap Level2Button
expect active Loading true
wait 2.6
expect scene CuttingScene
expect var LevelSelect 2
expect var CharacterSelected 1
wait 0.5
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
drag ChalkTable -228,-40
drag Chalk 1500,152 101
frames 2
wait 0.6
drag ChalkTable 228,-40
drag Chalk 1500,152 101
wait 0.7
drag ChalkTable 0,345
drag Chalk 1500,276 101
wait 0.7
drag ChalkTable 0,-373
drag Chalk 2500,-346 95
wait 0.7
drag PinBoxTable Pin1Collide1
wait 0.6
drag PinBoxTable Pin1Collide2
wait 0.6
drag PinBoxTable Pin2Collide1
wait 0.6
drag PinBoxTable Pin2Collide2
wait 0.6
drag PinBoxTable Pin3Collide1
wait 0.6
drag PinBoxTable Pin3Collide2
wait 0.6
drag PinBoxTable Pin4Collide1
wait 0.6
drag PinBoxTable Pin4Collide2
wait 0.6
drag ScissorTable LeftScissorCollide
drag ScissorPart2 1500,177 97
frames 2
drag ScissorTable RightScissorCollide
drag ScissorPart2 1500,188 102
frames 2
drag ScissorTable UpperScissorCollide
drag ScissorPart2 1500,334 100
frames 2
drag ScissorTable LowerScissorCollide
drag ScissorPart2 2500,-313 120
expect var ScissorCutDone true
expect pref isComplet_21 1
wait 4
expect active CoinsPanel true
expect pref TotalCoins 200
tap CoinsNextButton
expect scene CharacterSelection
frames 1
expect text CoinsText 200
expect var LevelSelect 2

#! --scene PreparationScene --var CharacterSelected=2 --var LevelSelect=1
# The whole Preparation stage for girl 2: four measurements, a cloth she does not like, the one
# she likes, scissors, chalk and the apron.
frames 1
expect active Character2 true
expect active Character1 false
expect active Character3 false
expect sprite ClothTable1 Stage-1/Table-Cloth/6
expect sprite ClothTable2 Stage-1/Table-Cloth/2
expect sprite ClothTable3 Stage-1/Table-Cloth/1
expect sprite ClothTable4 Stage-1/Table-Cloth/3
expect shown DressPopUp true
wait 1.5
expect shown DressPopUp false

# Shoulder: the tape stays where the rule parks it, the strip grows to 0.6, the chest is armed.
expect tag InchTapeTable Untagged
drag InchTapeTable ShouderCollider
expect tag InchTapeTable NotMove
expect pos InchTapeMove -172 82
expect shown InchTapeMove true
expect shown Arrow false
wait 1.1
expect scale InchTapeMove/#0 1 0.6
wait 0.5
expect tag InchTapeTable Untagged
expect shown InchTapeMove false
expect shown InchTapeTable true
expect shown PointArrow true
expect scale InchTapeMove/#0 1 0

# Chest.
drag InchTapeTable ChestCollider
expect pos InchTapeMove -138 1.4
wait 1.1
expect scale InchTapeMove/#0 1 0.42
wait 0.5

# Waist: the arrow turns to 297 degrees.
drag InchTapeTable WaistCollider
expect pos InchTapeMove -124.6 -107.3
expect angle Arrow 297
wait 1.1
expect scale InchTapeMove/#0 1 0.35
wait 0.5

# Arm: the last measurement; the cloth rolls come in and the tape table stays away.
drag InchTapeTable ArmCollider
expect var SizeMeasure true
expect pos InchTapeMove -122 97.7
expect angle Arrow 249
expect pos Arrow 280 -44
wait 1.1
expect scale InchTapeMove/#0 1 0.72
wait 2
expect shown InchTapeTable false
expect tag InchTapeTable NotMove
expect pos ClothTable1 -179.4 -391.19
expect pos ClothTable4 185.3 -391.19
expect shown Arrow true

# A cloth she does not like goes home at once and is locked for a second.
drag ClothTable4 Basket
expect tag ClothTable4 NotMove
expect pos ClothTable4 185.3 -391.19
expect shown DontLikePopup true
expect shown Character2/#2 true
wait 0.5
expect tag ClothTable4 NotMove
wait 0.6
expect tag ClothTable4 Untagged
expect shown DontLikePopup false
expect shown Character2/#2 false

# The one she likes goes into the basket.
drag ClothTable2 Basket
expect var ClothSelected true
expect shown LikePopup true
expect shown ClothTable2 false
expect tag ClothTable2 NotMove
expect sprite Basket/#0 Stage-1/basket-kapra-2
expect shown Basket/#0 true
expect shown PointArrow true
wait 0.1
expect pos Arrow 174 -224
wait 1
expect shown LikePopup false
wait 1
expect pos ClothTable1 -179.4 -820
expect pos ScissorTablePrep -150 -348
expect pos apronTable 182 -370

# Scissors to her hand: her picture switches to the one holding them.
expect tag ChalkTablePrep NotMove
drag ScissorTablePrep HandCollider
expect var ScissorMoveToHand true
expect tag ScissorTablePrep NotMove
expect pos Scissor 135.7 -308
expect shown Scissor false
expect shown Scissor/#0 true
expect tag ChalkTablePrep Untagged
frames 1
expect shown Character2/#0 true
expect shown Character2 false

# Chalk to her other hand.
drag ChalkTablePrep HandCollider2
expect tag ChalkTablePrep NotMove
expect pos Chalk -149.7 -309.3
expect shown Chalk/#0 true
expect tag apronTable Untagged

# The apron; the stage is complete 1.5 s after the drop.
drag apronTable ApronCollider 1
expect tag apronTable NotMove
expect shown Apron true
expect shown apronTable false
expect shown PointArrow false
expect var Level1Complete false
wait 1.4
expect var Level1Complete false
wait 0.1
expect var Level1Complete true
expect var ApronMove true

#! --scene PreparationScene --var CharacterSelected=2 --var LevelSelect=1
# Her wish stays in sight: the bubble of the start goes after 1.5 s, and when the cloth rolls come
# a smaller one pops up beside her until the cloth she likes is in the basket; it makes room for
# her sad bubble after a cloth she does not like. The coin panel shows the cloth she chose.
frames 1
expect shown DressPopUp true
expect active WishAgain false
wait 1.5
expect shown DressPopUp false
drag InchTapeTable ShouderCollider
wait 1.6
drag InchTapeTable ChestCollider
wait 1.6
drag InchTapeTable WaistCollider
wait 1.6
drag InchTapeTable ArmCollider
wait 1.1
expect active WishAgain false
wait 0.6
expect active WishAgain true
expect sprite WishAgain Stage-1/dress-popup-2
wait 1.5
expect scale WishAgain 0.72 0.72
# A cloth she does not like: her sad bubble, then her wish again.
drag ClothTable4 Basket
expect shown DontLikePopup true
frames 1
expect active WishAgain false
wait 1.1
expect shown DontLikePopup false
expect active WishAgain true
# The one she likes: her happy bubble, and the wish has done its work.
drag ClothTable2 Basket
expect shown LikePopup true
expect var ClothSelected true
wait 1.2
expect shown LikePopup false
expect active WishAgain false
# Done: the panel's cloth row shows the cloth she chose.
tap DoneButton
wait 1.5
expect sprite Stage1CoinsPopUp/Row2/Task Stage-1/Table-Cloth/2

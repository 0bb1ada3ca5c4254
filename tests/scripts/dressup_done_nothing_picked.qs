#! --scene DressupScene --var CharacterSelected=2 --var LevelSelect=4 --var ApronMove=true
# Done in the Dress-up stage with nothing picked: the panel opens and shows no tick, books
# nothing, clears the stage's step flags and reports the stage complete; Next can be pressed.
# (A child sees the check only once something is worn; a sandal's flag, set and taken back,
# brings it on the screen with nothing picked.)
frames 1
set var SandlesPick true
wait 0.5
set var SandlesPick false
tap DoneButton
expect sound 4
expect active CoinsPanel true
wait 1.5
expect shown Tick1 false
expect shown Tick4 false
expect text CoinsGet 00
expect pref TotalCoins 0
expect text TotalTopCoin 00
expect var ApronMove false
expect event Complete Level4
expect log comp_L_NO: 4
expect interactable CoinsNextButton true

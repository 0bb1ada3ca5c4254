#! --scene DressupScene --var CharacterSelected=1 --var LevelSelect=4
# A coin total at the top of the range: the Dress-up panel's 400 coins stop the saved total at
# the largest value (2147483647) rather than wrapping it to a negative number.
set pref TotalCoins 2147483600
frames 1
set var SandlesPick true
set var ButtonsPick true
set var HandBagPick true
set var ClipsPick true
# The check pops in once a paid task is done.
wait 0.5
tap DoneButton
wait 2
expect text CoinsGet 400
expect pref TotalCoins 2147483647
expect text TotalTopCoin 2147483647
expect log CoinsScreenTotal2147483647

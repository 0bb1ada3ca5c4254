#! --scene PreparationScene --var CharacterSelected=2 --var LevelSelect=1 --var SizeMeasure=true --var ClothSelected=true --var ScissorMoveToHand=true --var ApronMove=true --var Level1Complete=true
# Girl 2 has finished the Preparation stage: the panel opens on the first frame, the ticks pop in
# one by one at 1.0, 1.2, 1.4, 1.6 and 1.8 s, the coins are booked once after the last, and Next
# leads to character selection.
set pref TotalCoins 35
frames 1
expect active CoinsPanel true
expect sound 4
expect text TotalTopCoin 35
expect interactable CoinsNextButton false
frames 59
expect shown Tick1 false
frames 1
expect shown Tick1 true
expect text CoinsGet 10
frames 11
expect shown Tick2 false
frames 1
expect text CoinsGet 20
frames 12
expect text CoinsGet 30
frames 12
expect text CoinsGet 50
expect shown Tick5 false
expect pref TotalCoins 35
frames 12
expect shown Tick5 true
expect text CoinsGet 100
expect pref isComplet_2 1
expect var isDoneLevel1 true
expect pref TotalCoins 135
expect text TotalTopCoin 135
expect interactable CoinsNextButton true
expect event Complete Level1
expect log comp_L_NO: 1
wait 1
tap CoinsNextButton
expect scene CharacterSelection
expect var Level1Complete false
expect var ScissorMoveToHand true
expect event NextLevel Level1
expect pref TotalCoins 135

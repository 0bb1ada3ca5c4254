#! --scene CharacterSelection
# Buying girls and stages. Short of coins the offer shows and nothing changes; from her lock a
# girl is bought and the screen and the chosen girl stay; on a tap a girl is bought, chosen and
# level selection opens with her; there, buying stage 4 first draws stages 2 and 3 open too
# while their keys stay 0.
set pref TotalCoins 799
frames 1
expect text CoinsText 799
# A tap on girl 2's face (her lock covers her middle).
tap 0,140
expect sound 0
expect active MiniGamePopUp true
expect pref TotalCoins 799
expect pref Character2Unlock 0
expect var CharacterSelected 1
expect active Loading false
tap CrossButton
expect active MiniGamePopUp false

# Girl 3 from her lock.
set pref TotalCoins 1300
tap LockButton2
expect log UnlockClick
expect pref Character3Unlock 1
expect pref TotalCoins 100
expect text CoinsText 100
expect shown LockButton2 false
expect shown LockButton1 true
expect var CharacterSelected 1
expect var Lock2CharacterPressed true
expect active CelebrationBurst true
wait 3
expect scene CharacterSelection
expect active CelebrationBurst false

# Girl 2 on a tap, with exactly her price.
set pref TotalCoins 800
tap 0,140
expect sound 2
expect pref TotalCoins 0
expect text CoinsText 00
expect pref Character2Unlock 1
expect var CharacterSelected 2
expect active Loading true
wait 2.5
expect scene LevelSelection
expect var CharacterSelected 2
expect text CoinsText 00

# Stage 4 first, for girl 2.
wait 1.5
set pref TotalCoins 900
tap LockButton3
expect pref Level4UnlockForCharacter2 1
expect pref TotalCoins 0
expect text CoinsText 00
expect shown LockButton3 false
wait 3
expect fill Line3 1
expect interactable Level2Button true
expect interactable Level3Button true
expect interactable Level4Button true
expect pref Level2UnlockForCharacter2 0
expect pref Level3UnlockForCharacter2 0
expect shown LockButton1 true
expect shown LockButton2 true

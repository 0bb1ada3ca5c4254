#! --scene SewingScene --var CharacterSelected=3 --var LevelSelect=3
# The Sewing stage's coin panel shows the dress this girl wished for, not one dress for all.
frames 1
set var ReelMove true
wait 0.5
tap DoneButton
wait 1.2
expect shown Stage3CoinsPopUp/Wish true
expect sprite Stage3CoinsPopUp/Wish Stage-1/dress-popup-3

#! --scene MainMenu
# Sounds switched off in the parents' corner: the sound player asks for nothing any more, not for
# Play's button sound in the menu nor for the spray of a Cutting drop, while the drop itself
# works as before. (That no audio source plays either is checked in tests/menus.)
set pref Level2UnlockForCharacter1 1
frames 1
tap ParentsButton
expect gate 114
tap GateKey1
tap GateKey1
tap GateKey4
expect sound 0
expect active ParentsCorner true
expect text SoundLabel Sounds: on
tap SoundToggle
# Its own click is asked for just before the sounds go off.
expect sound 0
expect pref SoundOff 1
expect text SoundLabel Sounds: off
expect sprite SoundToggle Parents/switch-off
frames 1
tap ParentsCloseButton
expect sound none

tap PlayButton
expect sound none
wait 3.6
expect scene CharacterSelection
tap Character1
expect sound none
wait 2.5
expect scene LevelSelection
wait 1.5
tap Level2Button
wait 2.6
expect scene CuttingScene
wait 0.5
drag SprayTable Press2
expect var SprayAnim2 true
expect tag SprayTable NotMove
expect sound none
wait 1.2
expect var SprayAnim2 true
expect sound none
expect pref SoundOff 1

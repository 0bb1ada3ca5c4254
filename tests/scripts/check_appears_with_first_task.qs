#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2
# The yellow check does not invite a tap before there is something to finish: it is away when the
# stage opens and pops in (growing from nothing, with a soft sound) once the first paid task is
# done, here the first spray. Pressed, it opens the coin panel as it always did. In Dress-up it
# also pulses, with a hand pointing at it, once all four kinds are worn.
frames 1
expect active DoneButton false
wait 2
expect active DoneButton false
drag SprayTable Press2
wait 1.2
expect var SprayDone true
frames 1
expect active DoneButton true
wait 0.5
expect scale DoneButton 1 1
tap DoneButton
expect sound 4
expect active CoinsPanel true
wait 1.1
expect shown Tick1 true
expect text CoinsGet 20

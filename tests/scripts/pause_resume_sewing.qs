#! --scene SewingScene --var CharacterSelected=1 --var LevelSelect=3
# Pausing and resuming the Sewing stage: the game freezes once the popup has opened and runs
# again at once on Resume; "Pause" and then "Resume" go out, both for Level3.
tap PauseButton
wait 0.25
expect timescale 0
expect event Pause Level3
expect log L_NO: 3
tap ResumeButton
expect timescale 1
expect active PausePopup true
wait 0.5
expect active PausePopup false
expect event Resume Level3
expect log Resume_L_NO: 3

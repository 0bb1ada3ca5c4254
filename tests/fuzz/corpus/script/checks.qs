# Checks that are true of any start-up, through the real executable: scene, clocks, the game-state
# record and saved progress set and read back, a few frames of input, a dump and a screenshot.
expect timescale 1
set var LevelSelect 3
expect var LevelSelect 3
set var trackCounter 0.25
expect var trackCounter 0.25
set pref DriverCheck 41
expect pref DriverCheck 41
frames 3
tap 0,0
key escape
background
foreground
wait 0.5
expect pref DriverCheck 41
expect var LevelSelect 3
expect log scene '
dump
screenshot driver.png

# exit: 1
# A check that does not hold must fail the run with status 1, even when checks before it held
# and commands follow it. The start-up scene is build index 0.
expect timescale 1
frames 2
expect scene NoSuchSceneEver
frames 1

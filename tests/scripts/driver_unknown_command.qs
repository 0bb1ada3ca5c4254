# exit: 2
# A line the parser does not know makes the whole script an error before anything runs: the
# failing check below must never be reached (it would give status 1).
expect scene NoSuchSceneEver
jump 3

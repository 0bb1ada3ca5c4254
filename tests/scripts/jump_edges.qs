#! --scene Jumpgame
# Going right off the view: the spool touches the edge trigger (a log line), wraps round to the
# left side at the same height, and goes on bouncing; turned half round about y, it moves the way
# the axis and the tilt say.
frames 2
axis 1
frames 33
axis 0
expect log Edge trigger
expect pos Player * * 12
frames 1
tilt -0.25
frames 4
tilt 0
expect pos Player * * 12
wait 2
expect scene Jumpgame
expect shown HighScore false

#! --scene Jumpgame
# A finger held on the right half of the screen steers the spool right, on the left half left, as
# the arrow keys do (20 units a second); on the top bar (the pause button, the score) it steers
# nothing. Tilt and keys still steer beside it.
frames 2
expect pos Player 0 * 12
press 200,0
frames 15
release
# Sixteen frames of the finger: the one it goes down in to the one it lifts in.
expect pos Player 5.33 * 12
press -200,-300
frames 30
release
expect pos Player -5 * 12
press 200,580
frames 15
release
expect pos Player -5 * 12
expect timescale 1
# The keys as before, and a finger against them holds the spool still.
axis 1
frames 15
expect pos Player 0 * 12
press -200,0
frames 15
release
axis 0
# (The keys alone for the frame after the finger lifted: a third of a unit.)
expect pos Player 0.33 * 12

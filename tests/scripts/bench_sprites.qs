#! --scene BenchSprites
# The sprite benchmark's scene (bench/compare runs it beside a bare SDL2 program) loads, turns and
# counts: picture k shows Bench/shape(k mod 10) and turns at 1 radian per second from 0.1 k
# radians, and the text shows the frame number. Headless at 60 fps, frame 60 ends one second in.
frames 60
expect text FrameText Quiltora 60
expect sprite Sprite0 Bench/shape0
expect sprite Sprite59 Bench/shape9
expect pos Sprite59 660 -1160
expect angle Sprite0 57.296
expect angle Sprite7 97.403
expect angle Sprite59 35.341
frames 60
expect text FrameText Quiltora 120
expect angle Sprite0 114.592
expect angle Sprite59 92.637
# Drawn once offscreen: the pictures load and the backdrop colour becomes the clear.
screenshot bench_sprites.png

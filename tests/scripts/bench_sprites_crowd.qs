#! --scene BenchSprites600
# The sprite benchmark at scale: SpinCrowd fills the canvas with 600 turning copies of the scene's
# template on a 19 x 32 grid of 37.89-unit cells, copy k showing Bench/shape(k mod 10) and turning
# from 0.1 k radians, drawn over the backdrop and under the frame number.
frames 60
expect text FrameText Quiltora 60
expect sprite Crowd/#0 Bench/shape0
expect sprite Crowd/#599 Bench/shape9
expect sprite Crowd/#13 Bench/shape3
expect pos Crowd/#0 18.947 -25.263
expect pos Crowd/#18 701.053 -25.263
expect pos Crowd/#19 18.947 -63.158
expect pos Crowd/#599 397.895 -1200
expect scale Crowd/#599 0.2526 0.2526
expect angle Crowd/#0 57.296
expect angle Crowd/#599 -110.687
# Drawn once offscreen: all six hundred load and turn.
screenshot bench_sprites_crowd.png

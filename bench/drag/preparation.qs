#! --scene PreparationScene --var CharacterSelected=1 --var LevelSelect=1
# bench/compare drag: the stage at rest for 2 s (its art loads), then the finger takes the tool
# and moves it slowly across the stage for 10 s, as a child looking for the place to put
# it would; bench/compare reads the frame stats of the moving part.
frames 120
drag InchTapeTable 250,-500 600
frames 30

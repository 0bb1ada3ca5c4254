#! --scene CuttingScene --var CharacterSelected=1 --var LevelSelect=2 # a comment
frames 1
expect sprite Cloth Stage-2/1
#! not here

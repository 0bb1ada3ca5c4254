#pragma once
// PlaceholderName: the placements an ad may be asked for at. Only Gameplay changes anything (it
// asks for the big banner); every other value is treated alike.

enum class PlaceholderName {
    MainMenu = 0,
    Gameplay = 1,
    MidScene1 = 2,
    MidScene2 = 3,
    OnPause = 4,
    AppExit = 5,
    OnSuccess = 6,
    OnFailure = 7,
    SelectionScene = 8,
    onReward = 9,
};

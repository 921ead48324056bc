#pragma once
// The named sound cues other parts ask the sound manager for, and the wolf's sounds.
#include <cstdint>

enum class SoundsLocation : int32_t {
    MainMenu = 0,
    GamePlayMusic = 1,
    Pause = 2,
    LevelComplete = 3,
    LevelFail = 4,
    pickup = 5,
    ButtonSound = 6,
    PlayBtnSoun = 7,
    N_P_BtnSoun = 8,
    Resume = 9,
};
constexpr int EnumCount(SoundsLocation) {
    return 10;
}

enum class WolfSound : int32_t { howl = 0, scratch = 1, bark = 2 };
constexpr int EnumCount(WolfSound) {
    return 3;
}

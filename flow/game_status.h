#pragma once
// The play state of one level; read by the countdown and by scenarios.
#include <cstdint>

enum class GameStatus : int32_t {
    Start = 0,
    GamePlaying = 1,
    Pause = 2,
    GameOver = 3,
    LevelComplete = 4
};
constexpr int EnumCount(GameStatus) {
    return 5;
}

#pragma once
// The wild animal's modes, as stored in scenes.
#include <cstdint>

enum class AIState : int32_t { Petroling = 0, Attacking = 1 };
constexpr int EnumCount(AIState) {
    return 2;
}

enum class AIBehavior : int32_t { Innocent = 0, CanDamage = 1 };
constexpr int EnumCount(AIBehavior) {
    return 2;
}

enum class SlopeAdjustment : int32_t { useSlopeAdjustment = 0, DontUse = 1 };
constexpr int EnumCount(SlopeAdjustment) {
    return 2;
}

#pragma once
// What a delayed switch does to its targets once its wait is over. Any other value makes the
// switch do nothing, so a scene can park one without removing it.
#include <cstdint>

enum class Status : int32_t { Active = 0, DeActive = 1 };
enum class ActiveStatus : int32_t { Active = 0, DeActive = 1 };
enum class ObjActiveStatus : int32_t { Active = 0, DeActive = 1 };

constexpr int EnumCount(Status) {
    return 2;
}
constexpr int EnumCount(ActiveStatus) {
    return 2;
}
constexpr int EnumCount(ObjActiveStatus) {
    return 2;
}

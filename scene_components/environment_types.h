#pragma once
// The environment effects' enumerations. `EnvironmentType` orders a map's dressing variants;
// `MeshType` says which renderer an emission pulse drives.
#include <cstdint>

enum class EnvironmentType : int32_t { City = 0, Desert = 1, Subway = 2, Beach = 3 };
constexpr int EnumCount(EnvironmentType) {
    return 4;
}

enum class MeshType : int32_t { skinMesh = 0, Mesh = 1 };
constexpr int EnumCount(MeshType) {
    return 2;
}

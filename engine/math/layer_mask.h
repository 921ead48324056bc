#pragma once
// A set of the 32 layers (0..31), one bit each.
#include <cstdint>
#include <initializer_list>
#include <iosfwd>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    static constexpr int kLayerCount = 32;

    // The mask holding only `layer`; an empty mask when layer is outside 0..31.
    static constexpr LayerMask FromLayer(int layer) {
        if (layer < 0 || layer >= kLayerCount) return LayerMask{};
        return LayerMask{uint32_t{1} << layer};
    }
    // The mask holding each listed layer (layers outside 0..31 are ignored).
    static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
        LayerMask m;
        for (int layer : layers) m.value |= FromLayer(layer).value;
        return m;
    }
    static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return LayerMask{}; }

    // False for layers outside 0..31.
    constexpr bool Contains(int layer) const { return (value & FromLayer(layer).value) != 0; }
    constexpr bool IsEmpty() const { return value == 0; }

    constexpr LayerMask operator~() const { return LayerMask{~value}; }
    constexpr LayerMask& operator|=(LayerMask o) {
        value |= o.value;
        return *this;
    }
    constexpr LayerMask& operator&=(LayerMask o) {
        value &= o.value;
        return *this;
    }
};

constexpr LayerMask operator|(LayerMask a, LayerMask b) {
    return LayerMask{a.value | b.value};
}
constexpr LayerMask operator&(LayerMask a, LayerMask b) {
    return LayerMask{a.value & b.value};
}
constexpr bool operator==(LayerMask a, LayerMask b) {
    return a.value == b.value;
}
constexpr bool operator!=(LayerMask a, LayerMask b) {
    return a.value != b.value;
}

std::ostream& operator<<(std::ostream& os, LayerMask m);  // "LayerMask(0x...)"

}  // namespace engine

#pragma once
// Lists of registered components that services keep: a destroyed component is blanked at once
// (the list may be mid-iteration) and the holes are removed later.
#include <algorithm>
#include <vector>

#include "engine/core/component.h"

namespace engine {

template <class T>
void ForgetComponent(std::vector<T*>& list, Component& component, bool& holes) {
    for (T*& entry : list) {
        if (entry && static_cast<Component*>(entry) == &component) {
            entry = nullptr;
            holes = true;
        }
    }
}

template <class T>
void CompactComponents(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace engine

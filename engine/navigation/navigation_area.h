#pragma once
// The area number its object's colliders bake into the navigation mesh (0, the default, is the
// walkable area; up to 15). A query's area mask picks areas by bit.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {

class NavigationArea : public Component {
public:
    static void Describe(TypeBuilder<NavigationArea>& b);

    static constexpr int kMaxArea = 15;

    int area = 0;
};

}  // namespace engine

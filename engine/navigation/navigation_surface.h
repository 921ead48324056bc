#pragma once
// Bakes the scene's navigation mesh from the static colliders on its layers: boxes, spheres and
// capsules as triangles, mesh colliders as they are; triggers, character controllers and
// colliders that move with a rigid body are left out. The mesh is built when the scene has been
// read (the first query, agent or frame after that), so it is there before the first frame, and
// the same scene always gives the same mesh. One surface per scene; a later one is ignored.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class NavigationSurface : public Component {
public:
    static void Describe(TypeBuilder<NavigationSurface>& b);

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float stepHeight = 0.4f;
    float slopeLimit = 45.0f;  // degrees
    float cellSize = 0.25f;    // horizontal; the vertical cell is half of it
    LayerMask layers{~uint32_t{0}};

    // Builds again now from the colliders as they stand (after a scene is changed from code).
    void Bake();

    void OnCreate() override;
};

}  // namespace engine

/*
 * Hands a surface's work to the NavigationWorld service of its world. Creation only registers the
 * surface there and leaves the bake pending, while Bake builds at once. Describe gives the
 * settings their allowed ranges and exposes Bake as an operation.
 */
#include "engine/navigation/navigation_surface.h"

#include "engine/core/registry.h"
#include "engine/navigation/navigation_world.h"
#include "engine/runtime/world.h"

namespace engine {

void NavigationSurface::Bake() {
    world().Service<NavigationWorld>().Bake(*this);
}

void NavigationSurface::OnCreate() {
    world().Service<NavigationWorld>().AddSurface(*this);
}

void NavigationSurface::Describe(TypeBuilder<NavigationSurface>& b) {
    REELCRAFT_FIELD(b, agentRadius).Range(0, 100);
    REELCRAFT_FIELD(b, agentHeight).Range(0.01, 100);
    REELCRAFT_FIELD(b, stepHeight).Range(0, 100);
    REELCRAFT_FIELD(b, slopeLimit).Range(0, 90);
    REELCRAFT_FIELD(b, cellSize).Range(0.01, 10);
    REELCRAFT_FIELD(b, layers);
    b.Operation("Bake", &NavigationSurface::Bake);
}

}  // namespace engine

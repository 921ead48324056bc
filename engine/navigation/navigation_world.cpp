/*
 * Owns one world's baked mesh and moves its agents. AddSurface only marks a bake as pending;
 * mesh() or BeginFrame, whichever comes first, runs it, so colliders created after the surface are
 * still included. Navigate advances the enabled agents, and the null entries that destroyed agents
 * leave in the list stay until EndOfFrame compacts it.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/core/component_list.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_geometry.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/runtime/world.h"

namespace engine {

NavigationWorld::NavigationWorld(World& world) : world_(world) {}
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::AddSurface(NavigationSurface& surface) {
    if (surface_ && surface_ != &surface) {
        LogWarning("'" + surface.object().Path() +
                   "': a second navigation surface in the scene is ignored");
        return;
    }
    surface_ = &surface;
    pending_ = true;
}

void NavigationWorld::Bake(NavigationSurface& surface) {
    surface_ = &surface;
    // Cleared whether or not the build succeeds, so a scene without walkable area is baked and
    // warned about once, not on each query.
    pending_ = false;
    detail::NavigationGeometry geometry;
    detail::GatherNavigationGeometry(world_, surface.layers, geometry);
    detail::NavigationBakeSettings settings;
    settings.agentRadius = surface.agentRadius;
    settings.agentHeight = surface.agentHeight;
    settings.stepHeight = surface.stepHeight;
    settings.slopeLimit = surface.slopeLimit;
    settings.cellSize = surface.cellSize;
    mesh_ = detail::NavigationMesh::Build(geometry, settings);
    ++bakeCount_;
    if (!mesh_)
        LogWarning("'" + surface.object().Path() +
                   "': the navigation surface has no walkable area");
}

const detail::NavigationMesh* NavigationWorld::mesh() {
    if (pending_ && surface_) Bake(*surface_);
    return mesh_.get();
}

void NavigationWorld::BeginFrame() {
    if (pending_ && surface_) Bake(*surface_);
}

void NavigationWorld::Navigate(float dt) {
    // By index: an agent's move may create agents, which then join this very pass.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavigationAgent* a = agents_[i];
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
}

void NavigationWorld::EndOfFrame() {
    if (!holes_) return;
    holes_ = false;
    // Left to the end of the frame because compacting during Navigate would shift the entries
    // under its index.
    CompactComponents(agents_);
}

void NavigationWorld::OnComponentDestroyed(Component& component) {
    // Without its surface the mesh goes too, and with surface_ null again a later surface is
    // accepted.
    if (&component == surface_) {
        surface_ = nullptr;
        pending_ = false;
        mesh_.reset();
    }
    if (dynamic_cast<NavigationAgent*>(&component)) ForgetComponent(agents_, component, holes_);
}

}  // namespace engine

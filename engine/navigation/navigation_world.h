#pragma once
// The navigation of one world: the scene's baked mesh and its agents. The mesh is baked when
// first needed after a surface appears (a query, an agent's destination, or the next frame's
// start, so before that frame's first moment); agents move each frame after OnUpdate.
#include <memory>
#include <vector>

#include "engine/core/world_service.h"

namespace engine {

class World;
class NavigationAgent;
class NavigationSurface;

namespace detail {
class NavigationMesh;
}

class NavigationWorld final : public WorldService {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    void AddSurface(NavigationSurface& surface);
    void AddAgent(NavigationAgent& agent) { agents_.push_back(&agent); }
    // Bakes `surface`'s mesh now (it becomes the scene's surface).
    void Bake(NavigationSurface& surface);

    // The scene's mesh, baked first when a surface is waiting; null when there is none.
    const detail::NavigationMesh* mesh();
    int bakeCount() const { return bakeCount_; }

    void BeginFrame() override;
    void Navigate(float dt) override;
    void EndOfFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    World& world_;
    NavigationSurface* surface_ = nullptr;
    bool pending_ = false;
    std::unique_ptr<detail::NavigationMesh> mesh_;
    std::vector<NavigationAgent*> agents_;  // creation order; null once destroyed
    bool holes_ = false;
    int bakeCount_ = 0;
};

}  // namespace engine

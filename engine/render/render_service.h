#pragma once
// Per-world render state that is not a component's own: the cameras in creation order (for the
// main camera), the scene's render settings, and the particle systems it simulates at frame
// step 7 in scaled time.
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/core/world_service.h"

namespace engine {

class World;
class Camera;
class ParticleSystem;

class RenderService : public WorldService {
public:
    explicit RenderService(World& world) : world_(&world) {}

    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Add(ParticleSystem& system) { particleSystems_.push_back(&system); }
    void Add(RenderSettings& settings) { settings_.push_back(&settings); }

    Camera* MainCamera() const;
    RenderSettingsValues& Settings();
    // Live cameras in creation order (null entries are skipped) for the windowed player.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void Animate(float dt) override;
    void EndOfFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    World* world_;
    std::vector<Camera*> cameras_;  // null once destroyed, until the end of the frame
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<RenderSettings*> settings_;
    RenderSettingsValues fallback_;  // for a scene without a RenderSettings
    int fallbackScene_ = -1;
    bool holes_ = false;
};

}  // namespace engine

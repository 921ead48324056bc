/*
 * Keeps lists of the cameras, particle systems and settings that add themselves on creation, and
 * answers lookups by scanning them in that order. A destroyed component leaves a null entry until
 * EndOfFrame compacts the lists, so every scan checks for null first.
 */
#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/core/component_list.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"

namespace engine {

Camera* RenderService::MainCamera() const {
    for (Camera* c : cameras_) {
        if (c && c->isActiveAndEnabled() && c->object().CompareTag(Camera::kMainCameraTag))
            return c;
    }
    return nullptr;
}

RenderSettingsValues& RenderService::Settings() {
    // The first active component in creation order wins; later ones count only while it is
    // inactive.
    for (RenderSettings* s : settings_)
        if (s && s->isActiveAndEnabled()) return *s;
    const int scene = world_->activeScene().serial;
    // Defaults changed by game code last until a call finds another scene active, then start
    // afresh.
    if (scene != fallbackScene_) {
        fallback_ = RenderSettingsValues{};
        fallbackScene_ = scene;
    }
    return fallback_;
}

void RenderService::Animate(float dt) {
    for (size_t i = 0; i < particleSystems_.size(); ++i) {
        ParticleSystem* p = particleSystems_[i];
        if (p && p->isActiveAndEnabled()) p->Simulate(dt);
    }
}

void RenderService::EndOfFrame() {
    if (!holes_) return;
    holes_ = false;
    CompactComponents(cameras_);
    CompactComponents(particleSystems_);
    CompactComponents(settings_);
}

// The casts need the component's derived part still intact; from the base destructor they would
// match nothing.
void RenderService::OnComponentDestroyed(Component& component) {
    if (dynamic_cast<Camera*>(&component)) ForgetComponent(cameras_, component, holes_);
    if (dynamic_cast<ParticleSystem*>(&component))
        ForgetComponent(particleSystems_, component, holes_);
    if (dynamic_cast<RenderSettings*>(&component)) ForgetComponent(settings_, component, holes_);
}

}  // namespace engine

#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/world.h"

namespace engine {
namespace {

template <class T>
void Forget(std::vector<T*>& list, Component& component, bool& holes) {
    for (T*& entry : list) {
        if (entry && static_cast<Component*>(entry) == &component) {
            entry = nullptr;
            holes = true;
        }
    }
}

template <class T>
void Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace

Camera* RenderService::MainCamera() const {
    for (Camera* c : cameras_) {
        if (c && c->isActiveAndEnabled() && c->object().CompareTag(Camera::kMainCameraTag))
            return c;
    }
    return nullptr;
}

RenderSettingsValues& RenderService::Settings() {
    for (RenderSettings* s : settings_)
        if (s && s->isActiveAndEnabled()) return *s;
    const int scene = world_->activeScene().serial;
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
    Compact(cameras_);
    Compact(particleSystems_);
    Compact(settings_);
}

void RenderService::OnComponentDestroyed(Component& component) {
    if (dynamic_cast<Camera*>(&component)) Forget(cameras_, component, holes_);
    if (dynamic_cast<ParticleSystem*>(&component)) Forget(particleSystems_, component, holes_);
    if (dynamic_cast<RenderSettings*>(&component)) Forget(settings_, component, holes_);
}

}  // namespace engine

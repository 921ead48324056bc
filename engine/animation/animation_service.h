#pragma once
// Runs every animator and clip animation of a world at frame step 7, in scaled time (animators
// in unscaled time when their update mode asks for it).
#include <vector>

#include "engine/core/world_service.h"

namespace engine {

class World;
class Animator;
class ClipAnimation;

class AnimationService : public WorldService {
public:
    explicit AnimationService(World& world) : world_(&world) {}

    void Add(Animator& animator) { animators_.push_back(&animator); }
    void Add(ClipAnimation& animation) { clipAnimations_.push_back(&animation); }

    void Animate(float dt) override;
    void EndOfFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    World* world_;
    std::vector<Animator*> animators_;  // creation order; null once destroyed
    std::vector<ClipAnimation*> clipAnimations_;
    bool holes_ = false;
};

}  // namespace engine

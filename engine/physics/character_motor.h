#pragma once
// One character move: rise, lift by the step offset, slide sideways, then settle back down,
// each as capsule sweeps that stop a skin width short of what they meet.
#include "engine/physics/character_controller.h"
#include "engine/physics/scene_queries.h"

namespace engine::detail {

class CharacterMotor {
public:
    static constexpr int kMaxHits = 8;
    struct Hit {
        Collider* collider;
        Vector3 point;
        Vector3 normal;
    };

    CharacterMotor(SceneQueries& queries, const ColliderProxy& proxy,
                   const CharacterController& controller);

    // The capsule centre after moving from `start` by `displacement`.
    Vector3 Run(Vector3 start, Vector3 displacement);

    CollisionFlags flags = CollisionFlags::None;
    Hit hits[kMaxHits];
    int hitCount = 0;

private:
    enum class Phase { Up, Side, Down };

    SceneQueries& queries_;
    const ColliderProxy& proxy_;
    float cosSlopeLimit_;
    float skin_;
    float stepOffset_;
    float footBelowCenter_;
    float footAtStart_ = 0;
    bool sideHit_ = false;

    Vector3 Attempt(Vector3 start, Vector3 displacement, bool step);
    Vector3 Sweep(Vector3 position, Vector3 motion, Phase phase, bool record);
    void Record(const SweepHit& hit, Phase phase);
    bool StepEdge(const SweepHit& hit, Vector3 center);
    bool Walkable(Vector3 normal) const { return normal.y >= cosSlopeLimit_ - 1e-4f; }
    // Ground the controller may walk onto: gentle enough and within a step of its feet.
    bool Ground(const SweepHit& hit) const {
        return Walkable(hit.normal) && hit.point.y <= footAtStart_ + stepOffset_ + 1e-3f;
    }
};

}  // namespace engine::detail

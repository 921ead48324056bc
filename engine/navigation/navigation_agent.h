#pragma once
// An agent on the scene's navigation mesh. Setting a destination plans the path at once, so the
// remaining distance read in the same frame is exact. Each frame after OnUpdate the agent moves
// its object along the path in scaled time (speeding up at `acceleration`, halting at the
// stopping distance), turns it towards its motion and, unless `updateUpAxis` is off, tilts its up
// to the mesh normal. When something else moves the object, the agent plans again from there. A
// destination it cannot reach leads to the reachable point nearest it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class NavigationAgent : public Component {
public:
    static void Describe(TypeBuilder<NavigationAgent>& b);

    // Scene fields.
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // metres per second per second
    float stoppingDistance = 0;  // halts this far from the end of its path
    bool isStopped = false;
    bool updateUpAxis = true;
    int areaMask = -1;

    // Run-time state (readable by scenarios).
    Vector3 destination;
    float remainingDistance = 0;  // along the path; infinity without one
    Vector3 velocity;
    bool hasPath = false;
    bool pathPartial = false;  // the path ends at the reachable point nearest the destination

    // False (and no path) when the agent or the destination has no mesh near it.
    bool SetDestination(Vector3 target);
    void ResetPath();
    const std::vector<Vector3>& corners() const { return corners_; }

    // Moves along the path by scaled seconds (the NavigationWorld).
    void Advance(float dt);

    void OnCreate() override;

private:
    std::vector<Vector3> corners_;
    size_t next_ = 0;  // the corner being walked to
    float currentSpeed_ = 0;
    Vector3 placed_;  // where the agent last put its object
    Quaternion placedRotation_;
    Quaternion heading_;

    bool Plan(Vector3 from);
    float PathLength(Vector3 from) const;
};

}  // namespace engine

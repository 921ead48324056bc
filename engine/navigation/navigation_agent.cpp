/*
 * Walks an object along a path over the navigation mesh. A new destination goes through Plan,
 * which fills the corner list and sets the corner to walk to; each Advance then spends one frame's
 * distance on those corners, settles the object on the surface and turns it. The position and
 * rotation last written are kept, so that Advance can tell a move by other code from its own and
 * plan or turn from the new place. Plan drops the whole path when the mesh finds none, and
 * reaching the end leaves hasPath set.
 */
#include "engine/navigation/navigation_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Farther than this from where the agent left it, its object was moved by something else.
constexpr float kMovedBy = 1e-4f;

// The yaw alone: the object's facing flattened onto the ground.
Quaternion HeadingOf(Quaternion rotation) {
    Vector3 forward = rotation * Vector3::Forward();
    forward.y = 0;
    // A forward that points straight up or down has no direction left on the ground, so no look
    // rotation can be made from it.
    if (forward.SqrLength() < 1e-8f) return Quaternion::Identity();
    return Quaternion::LookRotation(forward);
}

}  // namespace

void NavigationAgent::OnCreate() {
    // Room for the longest corner list the mesh returns; clearing keeps the capacity, so later
    // plans do not allocate.
    corners_.reserve(detail::NavigationMesh::kMaxCorners);
    placed_ = transform().position();
    placedRotation_ = transform().rotation();
    heading_ = HeadingOf(placedRotation_);
    remainingDistance = kInfinity;
    world().Service<NavigationWorld>().AddAgent(*this);
}

bool NavigationAgent::SetDestination(Vector3 target) {
    destination = target;
    return Plan(transform().position());
}

void NavigationAgent::ResetPath() {
    corners_.clear();
    next_ = 0;
    hasPath = false;
    pathPartial = false;
    remainingDistance = kInfinity;
    velocity = Vector3::Zero();
}

bool NavigationAgent::Plan(Vector3 from) {
    const detail::NavigationMesh* mesh = world().Service<NavigationWorld>().mesh();
    bool partial = false;
    if (!mesh || !mesh->Path(from, destination, areaMask, corners_, partial)) {
        ResetPath();
        return false;
    }
    // The first corner is the start on the mesh: walk from the object's place to the next one.
    next_ = corners_.size() > 1 ? 1 : 0;
    hasPath = true;
    pathPartial = partial;
    // Counts this place as the agent's own, or the next Advance would take it for an outside move
    // and plan again.
    placed_ = from;
    remainingDistance = PathLength(from);
    return true;
}

float NavigationAgent::PathLength(Vector3 from) const {
    // Past the last corner nothing is left to walk, and Advance reads the 0 as having arrived.
    if (next_ >= corners_.size()) return 0;
    float length = Distance(from, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        length += Distance(corners_[i - 1], corners_[i]);
    return length;
}

void NavigationAgent::Advance(float dt) {
    Transform& t = transform();
    Vector3 position = t.position();
    // A push after arrival also plans anew, so the agent walks back to its destination. When
    // planning fails, ResetPath has already zeroed the velocity.
    if (hasPath && (position - placed_).SqrLength() > kMovedBy * kMovedBy && !Plan(position))
        return;
    // Turned by something else since (a patrol while the agent stood): start from its facing.
    if (t.rotation() != placedRotation_) heading_ = HeadingOf(t.rotation());
    if (!hasPath || dt <= 0) {
        velocity = Vector3::Zero();
        return;
    }
    const float toStop = remainingDistance - stoppingDistance;
    if (isStopped || toStop <= 0) {
        currentSpeed_ = 0;
        velocity = Vector3::Zero();
        return;
    }
    currentSpeed_ = std::min(speed, currentSpeed_ + acceleration * dt);
    // There is no braking phase: the step is cut to what is left. With 0.2 to go and 0.35 due this
    // frame, the agent moves 0.2 and stands.
    float step = std::min(currentSpeed_ * dt, toStop);
    const Vector3 start = position;
    // One step may pass several corners: with corners 0.1 and then 1 further on, a step of 0.3
    // passes the first and goes 0.2 towards the second. The division below has d > step > 0, so it
    // never divides by zero.
    while (step > 0 && next_ < corners_.size()) {
        const Vector3 corner = corners_[next_];
        const float d = Distance(position, corner);
        if (d <= step) {
            position = corner;
            step -= d;
            ++next_;
        } else {
            position = position + (corner - position) * (step / d);
            step = 0;
        }
    }
    Vector3 normal = Vector3::Up();
    Vector3 onMesh;
    const detail::NavigationMesh* mesh = world().Service<NavigationWorld>().mesh();
    // Only the height comes from the mesh. It is set before the remaining distance and velocity,
    // which then include the climb.
    if (mesh && mesh->Surface(position, areaMask, onMesh, normal)) position.y = onMesh.y;
    remainingDistance = PathLength(position);
    velocity = (position - start) / dt;

    Vector3 flat = position - start;
    flat.y = 0;
    if (flat.SqrLength() > 1e-10f)
        heading_ = RotateTowards(heading_, Quaternion::LookRotation(flat), angularSpeed * dt);
    // The tilt goes into the result only; heading_ stays a flat yaw, so slopes do not pile up in
    // it from frame to frame.
    const Quaternion rotation =
        updateUpAxis ? Quaternion::FromToRotation(Vector3::Up(), normal) * heading_ : heading_;
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform, because a rounding difference from the values passed in could
    // look like an outside change next frame.
    placed_ = t.position();
    placedRotation_ = t.rotation();
}

void NavigationAgent::Describe(TypeBuilder<NavigationAgent>& b) {
    REELCRAFT_FIELD(b, speed).Range(0, 1000);
    REELCRAFT_FIELD(b, angularSpeed).Range(0, 100000);
    REELCRAFT_FIELD(b, acceleration).Range(0, 100000);
    REELCRAFT_FIELD(b, stoppingDistance).Range(0, 100000);
    REELCRAFT_FIELD(b, isStopped);
    REELCRAFT_FIELD(b, updateUpAxis);
    REELCRAFT_FIELD(b, areaMask);
    b.State("destination", &NavigationAgent::destination);
    b.State("remainingDistance", &NavigationAgent::remainingDistance);
    b.State("velocity", &NavigationAgent::velocity);
    b.State("hasPath", &NavigationAgent::hasPath);
    b.State("pathPartial", &NavigationAgent::pathPartial);
    // The lambda drops the bool result; hasPath tells whether the plan succeeded.
    b.OperationWith<Vector3>("SetDestination",
                             [](NavigationAgent& a, Vector3 target) { a.SetDestination(target); });
    b.Operation("ResetPath", &NavigationAgent::ResetPath);
}

}  // namespace engine

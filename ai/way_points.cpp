/*
 * Each update has three steps: choose the current point, step the index on if the object is close
 * enough, then turn and move along the object's own forward axis. An empty list leaves the object
 * where it is.
 */
#include "ai/way_points.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void WayPoints::OnUpdate() {
    if (wayPoints.empty()) return;
    engine::Transform& t = transform();
    const auto count = static_cast<int32_t>(wayPoints.size());
    // An index outside the list restarts at 0, for example 5 in a list of 3; the unsigned casts
    // below rely on this.
    if (wayPointIndex < 0 || wayPointIndex >= count) wayPointIndex = 0;
    const engine::Object* point = wayPoints[static_cast<size_t>(wayPointIndex)].Get();
    if (point && engine::Distance(t.position(), point->transform().position()) < Stop) {
        // With 3 points, index 2 wraps to (2 + 1) % 3 = 0. The new point is fetched at once, so
        // this frame already steers to it.
        wayPointIndex = (wayPointIndex + 1) % count;
        point = wayPoints[static_cast<size_t>(wayPointIndex)].Get();
    }
    // A destroyed way-point is not steered to; the object keeps its heading.
    if (point) t.LookAt(point->transform().position());
    t.SetPosition(t.position() +
                  t.forward() * (static_cast<float>(speed) * world().time().deltaTime));
}

void WayPoints::Describe(engine::TypeBuilder<WayPoints>& b) {
    REELCRAFT_FIELD(b, wayPoints);
    REELCRAFT_FIELD(b, Stop);
    REELCRAFT_FIELD(b, speed);
    b.State("wayPointIndex", &WayPoints::wayPointIndex);
}

/*
 * Moves the float over the water frame by frame from two influences: a path of random points when
 * the loot is a fish, and a pull towards the angler while the attract input is held. FloatBehavior
 * adds the two, eases the sum into _smoothedDirection and moves the float along it. The path is
 * built once and kept in _savedPathData for later fish. The pull runs straight to the angler
 * unless an obstacle would leave the float too far out to land; then the water map in route_ gives
 * the direction.
 */
#include "fishing/float/fishing_float_pathfinder.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/physics/physics.h"
#include "engine/runtime/world.h"
#include "fishing/float/fishing_float.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing::Float {

namespace {

// Radius of the disc around one path point in which the next is drawn: a random (0.5, 0) lands 4
// units away along x.
constexpr float kPathPointSpread = 8.0f;
// A point higher than this above the water finds no surface and is treated as lying on level
// water.
constexpr float kWaterProbeLength = 0.5f;
constexpr float kAttractWeight = 1.5f;
constexpr float kEdgeProbeLength = 1.0f;
// Added sideways to a pull of length 1 that meets a wall head-on, this turns it by about 35
// degrees.
constexpr float kEdgeSlideWeight = 0.7f;
// Below this distance to the angler the float heads for the obstacle without
// sliding along it.
constexpr float kEdgeSlideMinDistance = 3.0f;
// The water map around the angler reaches this much beyond the float, in steps of this size, so
// a float swimming about does not rebuild it; and never further than the last value.
constexpr float kRouteMargin = 4.0f;
constexpr float kRouteReachStep = 4.0f;
constexpr float kRouteMaxReach = 32.0f;

// Removes the part of the vector along the normal. On level water that just drops the height.
engine::Vector3 OntoWaterPlane(engine::Vector3 v, engine::Vector3 waterNormal) {
    return engine::ProjectOnPlane(v, waterNormal);
}

}  // namespace

// Meant to run once per frame, since it moves the float by one time step. Each early return leaves
// the float where it is for that frame.
void FishingFloatPathfinder::FloatBehavior(
    const std::shared_ptr<LootData::FishingLootData>& lootData,
    engine::Ref<engine::Object> fishingFloat, engine::Vector3 transformPosition,
    float maxLineLength, float finalSpeed, bool attractInput, engine::LayerMask fishingLayer,
    float catchDistance) {
    engine::Object* floatObject = fishingFloat.Get();
    if (!floatObject) return;
    engine::Transform& floatTransform = floatObject->transform();
    const engine::Vector3 f = floatTransform.position();
    engine::Vector3 pathDirection;
    engine::Vector3 attractDirection;

    // Only fish swim. Other loot gets no path direction and moves by the pull alone.
    if (lootData && lootData->_lootType == LootData::LootType::Fish) {
        if (_isFirstPathSaved && !_savedPathData.empty()) {
            // Every later fish follows the first fish's path, renewed each frame.
            _pathData = _savedPathData;
        } else {
            const auto* floatComponent = floatObject->GetComponent<FishingFloat>();
            const float checkerRadius = floatComponent ? floatComponent->_checkerRadius : 0.05f;
            InitializePath(_pathData, _maxPathPoints, f, transformPosition, checkerRadius,
                           maxLineLength, fishingLayer);
            // An empty path is not saved, so a later call can still provide the first one.
            if (!_isFirstPathSaved && !_pathData.empty()) {
                _savedPathData = _pathData;
                _isFirstPathSaved = true;
            }
        }
        // This return and the one below come before the pull, so a fish without a usable path does
        // not move even while the angler reels.
        if (_pathData.empty()) return;
        // Near the end of a leg its start is dropped, so the float turns to the following point
        // early: on a leg of 8 units this happens closer than 2 to its end. It takes more than two
        // points, or none would be left to swim to.
        if (_pathData.size() > 2 &&
            engine::Distance(f, _pathData[1]._pathPoint) <
                0.25f * engine::Distance(_pathData[0]._pathPoint, _pathData[1]._pathPoint)) {
            _pathData.erase(_pathData.begin());
        }
        // A path needs a point to swim to beyond its start.
        if (_pathData.size() < 2) return;
        // Index 0 is the start of the current leg and index 1 its end, also after the drop above.
        pathDirection = (_pathData[1]._pathPoint - f).Normalized();
    }

    if (attractInput) {
        const engine::Vector3 waterNormal = CheckWaterNormal(f, fishingLayer);
        attractDirection = AttractDirection(f, transformPosition, waterNormal, fishingLayer);
        // Zero means there is no detour to take, and the straight pull from the line above stays
        // in force.
        const engine::Vector3 around =
            RouteAroundObstacles(*floatObject, transformPosition, catchDistance, fishingLayer);
        if (around != engine::Vector3::Zero())
            attractDirection = OntoWaterPlane(around, waterNormal).Normalized();
    }

    const engine::Vector3 wanted = (pathDirection + kAttractWeight * attractDirection).Normalized();
    const float dt = floatObject->world().time().deltaTime;
    // Turns only part of the way each frame, so the float does not jerk when the input or the path
    // changes. With a _smoothedSpeed of 3 and a frame of 1/60 s the part is 0.05.
    _smoothedDirection = engine::Slerp(_smoothedDirection, wanted, _smoothedSpeed * dt);
    floatTransform.SetPosition(f +
                               floatTransform.rotation() * (_smoothedDirection * finalSpeed * dt));
}

// Tells whether a straight pull would end at an obstacle out of landing range. With the angler 10
// m away and a rock 6 m ahead at the same height, the pull ends 5 m from the float and 5 m from
// the angler, so a catchDistance of 2 makes it stranded.
bool FishingFloatPathfinder::PullIsStranded(engine::Vector3 fishingFloatPosition,
                                            engine::Vector3 transformPosition, float catchDistance,
                                            engine::LayerMask fishingLayer) const {
    const engine::Vector3 level{transformPosition.x - fishingFloatPosition.x, 0,
                                transformPosition.z - fishingFloatPosition.z};
    const engine::Vector3 d = level.Normalized();
    // The float is straight above or below the angler, so there is no level direction to test.
    if (d == engine::Vector3::Zero()) return false;
    const float distance = engine::Distance(fishingFloatPosition, transformPosition);
    engine::RaycastHit hit;
    // The ray runs one metre past the angler, so a bank right at the angler's position is still
    // hit.
    if (!engine::Physics::Raycast(engine::CurrentWorld(), fishingFloatPosition, d, distance + 1.0f,
                                  ~fishingLayer, &hit))
        return false;
    // The pull stops a metre short of what it hits; from there the float must still be landable.
    const engine::Vector3 standoff = hit.point + (fishingFloatPosition - hit.point).Normalized();
    return engine::Distance(standoff, transformPosition) > catchDistance;
}

// Returns zero when the straight pull will do. That test comes first because it takes a single
// ray, while the map may have to be built.
engine::Vector3 FishingFloatPathfinder::RouteAroundObstacles(const engine::Object& fishingFloat,
                                                             engine::Vector3 transformPosition,
                                                             float catchDistance,
                                                             engine::LayerMask fishingLayer) {
    const engine::Vector3 f = fishingFloat.transform().position();
    if (!PullIsStranded(f, transformPosition, catchDistance, fishingLayer))
        return engine::Vector3::Zero();
    const auto* floatComponent = fishingFloat.GetComponent<FishingFloat>();
    WaterRoute::Request request;
    request.angler = transformPosition;
    request.waterHeight = f.y;
    const float wanted = engine::Distance(f, transformPosition) + kRouteMargin;
    // A float 9 m away wants 13 and gets 16, and keeps 16 for any distance above 8 and up to 12.
    // At 40 m the limit of 32 applies.
    request.reach =
        engine::Min(kRouteMaxReach, std::ceil(wanted / kRouteReachStep) * kRouteReachStep);
    request.landingDistance = catchDistance;
    request.water = fishingLayer;
    request.obstacles = ~fishingLayer;
    // Layers that the float ignores in its surface test must not block its route either.
    if (floatComponent)
        request.obstacles = request.obstacles & ~floatComponent->_fishingFloatLayerMask;
    // The map is kept between frames and built again only when it no longer fits the request.
    if (!route_.Serves(request)) route_.Build(engine::CurrentWorld(), request);
    return route_.Direction(f);
}

// Resets the path in use so that InitializePath may run again. The saved path, its flag and the
// smoothed direction stay as they are.
void FishingFloatPathfinder::ClearPathData() {
    _pathData.clear();
    _initizlizePath = true;
}

void FishingFloatPathfinder::InitializePath(std::vector<PathData>& pathData, int maxPathPoints,
                                            engine::Vector3 fishingFloatPosition,
                                            engine::Vector3 transformPosition,
                                            float fishingFloatCheckerRadius, float maxLineLength,
                                            engine::LayerMask fishingLayer) {
    if (!_initizlizePath) return;
    // The first entry is the float's own position, so an empty list with 5 points to add ends up
    // with 6 entries.
    if (pathData.empty())
        pathData.push_back(
            {fishingFloatPosition, CheckWaterNormal(fishingFloatPosition, fishingLayer)});
    for (int i = 0; i < maxPathPoints; ++i) {
        // Each point grows from the one before it. The result is a value, so the push_back that
        // follows may move the vector's storage without harm.
        const PathData next = GetPathPoint(pathData[static_cast<size_t>(i)], transformPosition,
                                           fishingFloatCheckerRadius, maxLineLength, fishingLayer);
        pathData.push_back(next);
    }
    // Blocks further builds until ClearPathData sets the flag again.
    _initizlizePath = false;
}

// Draws a random point around the current one, pulls it back from obstacles and only then takes
// the water normal, as the adjusted point may lie over a different slope.
PathData FishingFloatPathfinder::GetPathPoint(const PathData& currentPathData, engine::Vector3,
                                              float, float, engine::LayerMask fishingLayer) {
    const engine::Vector2 c = engine::CurrentWorld().random().InsideUnitCircle();
    const engine::Vector3 offset = OntoWaterPlane(
        {kPathPointSpread * c.x, 0, kPathPointSpread * c.y}, currentPathData._waterNormal);
    const engine::Vector3 point = AdjustPathPointToEnvironment(
        currentPathData._pathPoint, currentPathData._pathPoint + offset, fishingLayer);
    PathData result{point, CheckWaterNormal(point, fishingLayer)};
    // Advances the sequencer at the first path point this pathfinder ever makes. ClearPathData
    // does not reset the flag, so later paths do not advance it again.
    if (!isOnce) {
        if (auto* sequencer = SequentialActivator::instance.Get()) sequencer->ActivateNextObject();
        isOnce = true;
    }
    return result;
}

engine::Vector3 FishingFloatPathfinder::CheckWaterNormal(engine::Vector3 pathPointPosition,
                                                         engine::LayerMask fishingLayer) const {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine::CurrentWorld(), pathPointPosition, engine::Vector3::Down(),
                                 kWaterProbeLength, fishingLayer, &hit))
        return hit.normal;
    // With no water found within the probe, straight up keeps later projections level.
    return engine::Vector3::Up();
}

engine::Vector3 FishingFloatPathfinder::AdjustPathPointToEnvironment(
    engine::Vector3 currentPathPoint, engine::Vector3 newPathPoint, engine::LayerMask) const {
    // The shore test uses the default query layers on purpose: the fishing layer
    // is not applied.
    engine::World& world = engine::CurrentWorld();
    engine::RaycastHit hit;
    // A blocked point is set back by one unit towards the current one: from 0 to 8 with a hit at 5
    // it becomes 4. A hit closer than one unit puts it behind the current point.
    if (engine::Physics::Linecast(world, currentPathPoint, newPathPoint,
                                  engine::Physics::DefaultQueryMask(world), &hit))
        return hit.point + (currentPathPoint - hit.point).Normalized();
    return newPathPoint;
}

// Gives a direction of length 1 while the way is free. Zero comes back when the float is level
// with the angler's spot and has nowhere to go.
engine::Vector3 FishingFloatPathfinder::AttractDirection(engine::Vector3 fishingFloatPosition,
                                                         engine::Vector3 transformPosition,
                                                         engine::Vector3 waterNormal,
                                                         engine::LayerMask fishingLayer) const {
    const engine::Vector3 level{transformPosition.x - fishingFloatPosition.x, 0,
                                transformPosition.z - fishingFloatPosition.z};
    const engine::Vector3 d = OntoWaterPlane(level, waterNormal).Normalized();
    if (d == engine::Vector3::Zero()) return d;
    const float distance = engine::Distance(fishingFloatPosition, transformPosition);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::CurrentWorld(), fishingFloatPosition, d, distance + 1.0f,
                                  ~fishingLayer, &hit))
        return d;
    // Here the result is the way to a point one metre short of the obstacle and keeps its length:
    // a hit 6 m ahead gives 5, and a hit 1 m ahead gives zero, which ends the pull there.
    engine::Vector3 r =
        hit.point + (fishingFloatPosition - hit.point).Normalized() - fishingFloatPosition;
    if (distance >= kEdgeSlideMinDistance)
        r = AvoidEdgeCollision(r, fishingFloatPosition, waterNormal, fishingLayer);
    return r;
}

engine::Vector3 FishingFloatPathfinder::AvoidEdgeCollision(engine::Vector3 direction,
                                                           engine::Vector3 fishingFloatPosition,
                                                           engine::Vector3 waterNormal,
                                                           engine::LayerMask fishingLayer) const {
    const engine::Vector3 probe = direction.Normalized();
    // Zero means the float already stands at the stopping point, and there is no direction to
    // probe.
    if (probe == engine::Vector3::Zero()) return direction;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::CurrentWorld(), fishingFloatPosition, probe,
                                  kEdgeProbeLength, ~fishingLayer, &hit))
        return direction;
    // The cross product with up runs level along the wall, to a side fixed by the wall's normal. A
    // normal of (0, 0, -1) gives (1, 0, 0), so a pull of (0, 0, 1) becomes about (0.57, 0, 0.82).
    engine::Vector3 side = engine::Cross(hit.normal, engine::Vector3::Up()).Normalized();
    side = OntoWaterPlane(side, waterNormal).Normalized();
    return (direction + kEdgeSlideWeight * side).Normalized();
}

// The saved path and its flag belong together: FloatBehavior reuses the points only when the flag
// is set and the list is not empty.
void FishingFloatPathfinder::Describe(engine::TypeBuilder<FishingFloatPathfinder>& b) {
    b.State("_pathData", &FishingFloatPathfinder::_pathData);
    b.State("_initizlizePath", &FishingFloatPathfinder::_initizlizePath);
    b.State("_smoothedDirection", &FishingFloatPathfinder::_smoothedDirection);
    b.State("_savedPathData", &FishingFloatPathfinder::_savedPathData);
    b.State("_isFirstPathSaved", &FishingFloatPathfinder::_isFirstPathSaved);
    b.State("isOnce", &FishingFloatPathfinder::isOnce);
}

}  // namespace Reelcraft::Fishing::Float

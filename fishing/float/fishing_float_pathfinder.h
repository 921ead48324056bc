#pragma once
// Moves a float across the water for the reel step: a hooked fish swims along a path of random
// points, and while the reel is held the direction blends with a pull towards the angler that
// steers around obstacles. Owned by the fishing controller; not a component.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "fishing/float/path_data.h"
#include "fishing/float/water_route.h"
#include "fishing/loot_data/fishing_loot_data.h"

namespace Reelcraft::Fishing::Float {

class FishingFloatPathfinder {
public:
    static void Describe(engine::TypeBuilder<FishingFloatPathfinder>& b);

    static constexpr int _maxPathPoints = 4;
    static constexpr float _smoothedSpeed = 7;

    std::vector<PathData> _pathData;
    bool _initizlizePath = true;
    engine::Vector3 _smoothedDirection{0, 0, 0};
    std::vector<PathData> _savedPathData;
    bool _isFirstPathSaved = false;
    bool isOnce = false;

    // Moves the float for one frame; lootData may be empty (an empty float being reeled in).
    // `catchDistance` is where the float is taken out of the water: a pull that would leave the
    // float stuck short of it behind an obstacle goes round the obstacle instead.
    void FloatBehavior(const std::shared_ptr<LootData::FishingLootData>& lootData,
                       engine::Ref<engine::Object> fishingFloat, engine::Vector3 transformPosition,
                       float maxLineLength, float finalSpeed, bool attractInput,
                       engine::LayerMask fishingLayer, float catchDistance);
    void ClearPathData();

    void InitializePath(std::vector<PathData>& pathData, int maxPathPoints,
                        engine::Vector3 fishingFloatPosition, engine::Vector3 transformPosition,
                        float fishingFloatCheckerRadius, float maxLineLength,
                        engine::LayerMask fishingLayer);
    PathData GetPathPoint(const PathData& currentPathData, engine::Vector3 transformPosition,
                          float fishingFloatCheckerRadius, float maxLineLength,
                          engine::LayerMask fishingLayer);
    engine::Vector3 CheckWaterNormal(engine::Vector3 pathPointPosition,
                                     engine::LayerMask fishingLayer) const;
    engine::Vector3 AdjustPathPointToEnvironment(engine::Vector3 currentPathPoint,
                                                 engine::Vector3 newPathPoint,
                                                 engine::LayerMask fishingLayer) const;
    engine::Vector3 AttractDirection(engine::Vector3 fishingFloatPosition,
                                     engine::Vector3 transformPosition, engine::Vector3 waterNormal,
                                     engine::LayerMask fishingLayer) const;
    engine::Vector3 AvoidEdgeCollision(engine::Vector3 direction,
                                       engine::Vector3 fishingFloatPosition,
                                       engine::Vector3 waterNormal,
                                       engine::LayerMask fishingLayer) const;

    // Whether the straight pull ends a metre short of an obstacle farther than `catchDistance`
    // from the angler: the float would stop there and never be landed.
    bool PullIsStranded(engine::Vector3 fishingFloatPosition, engine::Vector3 transformPosition,
                        float catchDistance, engine::LayerMask fishingLayer) const;
    // The way round whatever strands the pull; zero when the pull is not stranded or no water
    // route leads in.
    engine::Vector3 RouteAroundObstacles(const engine::Object& fishingFloat,
                                         engine::Vector3 transformPosition, float catchDistance,
                                         engine::LayerMask fishingLayer);

private:
    WaterRoute route_;
};

}  // namespace Reelcraft::Fishing::Float

#pragma once
// A guide line on the ground along the navigation path from the player to a destination (or to
// the current checkpoint of a CheckPoints on the same object). Its texture crawls by 0.01 per
// drawing; without a path the line keeps its last shape.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class LineRenderer;
struct Material;
}  // namespace engine
class CheckPoints;

class PathDrawer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PathDrawer>& b);

    static constexpr float kStartDelay = 1;
    static constexpr float kCrawlPerDrawing = 0.01f;

    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> destination;
    std::shared_ptr<engine::Material> pathMaterial;
    float yOffset = 0.1f;
    float DistanceFactor = 10;
    bool UseDistanceFactor = false;
    bool RemoveAfterReach = false;
    bool IsReached = false;
    engine::Ref<CheckPoints> Checkpoints;
    bool IsSarted = false;

    void UpdateDestination(engine::Ref<engine::Object> newDestination);
    // One query and, with a path, one point per corner; the texture crawls either way.
    void DrawPath();

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::shared_ptr<engine::Material> lineMaterial;
    float ofset = 0;
    std::vector<engine::Vector3> corners;  // kept between queries so they allocate nothing

    engine::Routine Begin();
    bool Far() const;
    void ShowLine(bool shown);
};

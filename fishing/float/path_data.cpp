/*
 * Lists a path point's position and water normal as fields on its type builder.
 */
#include "fishing/float/path_data.h"

#include "engine/core/registry.h"

namespace Reelcraft::Fishing::Float {

void PathData::Describe(engine::TypeBuilder<PathData>& b) {
    REELCRAFT_FIELD(b, _pathPoint);
    REELCRAFT_FIELD(b, _waterNormal);
}

}  // namespace Reelcraft::Fishing::Float

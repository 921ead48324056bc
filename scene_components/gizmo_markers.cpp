/*
 * Registers the markers' fields by name so that their values can be carried in content.
 */
#include "scene_components/gizmo_markers.h"

#include "engine/core/registry.h"

void GizmoObjects::Describe(engine::TypeBuilder<GizmoObjects>& b) {
    REELCRAFT_FIELD(b, shape);
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, size);
}

void DrawGizmos::Describe(engine::TypeBuilder<DrawGizmos>& b) {
    REELCRAFT_FIELD(b, radius);
}

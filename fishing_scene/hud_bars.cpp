/*
 * Registers the fields of the two bars with the type builder. Each Describe lists its struct's
 * fields in declaration order and holds no bar logic.
 */
#include "fishing_scene/hud_bars.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void FishingLineLoadBar::Describe(engine::TypeBuilder<FishingLineLoadBar>& b) {
    REELCRAFT_FIELD(b, _UIObject);
    REELCRAFT_FIELD(b, _loadBar);
    REELCRAFT_FIELD(b, _fillDirection);
    REELCRAFT_FIELD(b, _enableColorGradient);
    REELCRAFT_FIELD(b, _loadBarImage);
    REELCRAFT_FIELD(b, _minLineLoadColor);
    REELCRAFT_FIELD(b, _maxLineLoadColor);
    // A third colour that only this bar has; the cast bar stops at its minimum and maximum.
    REELCRAFT_FIELD(b, _overloadLineColor);
}

void CastForceBar::Describe(engine::TypeBuilder<CastForceBar>& b) {
    REELCRAFT_FIELD(b, _UIObject);
    REELCRAFT_FIELD(b, _castBar);
    REELCRAFT_FIELD(b, _fillDirection);
    REELCRAFT_FIELD(b, _enableColorGradient);
    REELCRAFT_FIELD(b, _castBarImage);
    REELCRAFT_FIELD(b, _minCastForceColor);
    REELCRAFT_FIELD(b, _maxCastForceColor);
}

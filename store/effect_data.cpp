/*
 * Registers the record's fields and holds no other logic; a field added to the struct needs its
 * own line in Describe to be registered too.
 */
#include "store/effect_data.h"

#include "engine/core/registry.h"

void EffectData::Describe(engine::TypeBuilder<EffectData>& b) {
    REELCRAFT_FIELD(b, m_bFoldoutOpen);
    REELCRAFT_FIELD(b, m_fTimeSec);
    REELCRAFT_FIELD(b, m_goEffect);
    REELCRAFT_FIELD(b, m_bTransformFoldout);
    REELCRAFT_FIELD(b, m_goPos);
    REELCRAFT_FIELD(b, m_goRotation);
    REELCRAFT_FIELD(b, m_goScale);
    REELCRAFT_FIELD(b, m_bSortingFoldout);
    REELCRAFT_FIELD(b, m_SortingLayerID);
    REELCRAFT_FIELD(b, m_SortingOrder);
}

#pragma once
// A plain record of where an effect is placed and drawn; kept for content, read by nothing.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/vector3.h"

struct EffectData {
    static void Describe(engine::TypeBuilder<EffectData>& b);

    bool m_bFoldoutOpen = true;
    float m_fTimeSec = 0;
    engine::Ref<engine::Object> m_goEffect;
    bool m_bTransformFoldout = true;
    engine::Vector3 m_goPos{0, 0, 0};
    engine::Vector3 m_goRotation{0, 0, 0};
    engine::Vector3 m_goScale{1, 1, 1};
    bool m_bSortingFoldout = true;
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;
};

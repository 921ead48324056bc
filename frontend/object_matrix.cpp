/*
 * Multiplies each parent's matrix on the left of the object's own, recursing up to the root, so
 * the object's local transform applies first.
 */
#include "frontend/object_matrix.h"

#include "engine/core/object.h"

namespace frontend {

Matrix4 ObjectMatrix(const engine::Object& object) {
    const engine::Transform& t = object.transform();
    const Matrix4 local =
        Matrix4::TranslationRotationScale(t.localPosition(), t.localRotation(), t.localScale());
    if (const engine::Object* parent = object.parent()) return ObjectMatrix(*parent) * local;
    return local;
}

}  // namespace frontend

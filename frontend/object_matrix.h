#pragma once
// An object's local-to-world matrix composed through its parents, shear from non-uniform parent
// scale included (Transform::lossyScale alone would lose it).
#include "frontend/matrix4.h"

namespace engine {
class Object;
}

namespace frontend {

Matrix4 ObjectMatrix(const engine::Object& object);

}  // namespace frontend

#pragma once
// The controller's few touches of a rigid body: the cast and the landing throw, the pulls of the
// reel step. Each reports false when the object carries no rigid body.
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace Reelcraft::Fishing {

bool SetBodyVelocity(engine::Object& object, engine::Vector3 velocity);
bool AddBodyImpulse(engine::Object& object, engine::Vector3 impulse);

}  // namespace Reelcraft::Fishing

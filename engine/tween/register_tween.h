#pragma once

namespace engine {

// Registers the tween enumerations (Ease, LoopType, ShakeRandomness) by name for scene fields.
void RegisterTweenTypes();

}  // namespace engine

#pragma once
// Registers the animation types: Animator, ClipAnimation, the AnimatorController asset and its
// records. Call once at start-up, before any scene loads; state behaviour types are registered
// separately with RegisterStateBehaviour<T>("Name").
namespace engine {
void RegisterAnimationTypes();
}

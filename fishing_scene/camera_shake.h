#pragma once
// The rotation shake the fishing scene gives its main camera at the automatic pull and at a
// time-out. Skipped quietly when the scene has no main camera.
namespace engine {
class World;
}

// Full randomness, fade-out on; loops -1 shakes until the tween is killed.
void ShakeMainCamera(engine::World& world, float duration, float strength, int vibrato,
                     float randomness, int loops);

#pragma once
// Registers the render types: cameras, renderers, lines, particles, lights, render settings and
// the Material asset. Call once at start-up, before any scene loads.
namespace engine {
void RegisterRenderTypes();
}

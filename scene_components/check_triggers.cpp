/*
 * Activates an object once a collider tagged Player enters; other tags are ignored, and nothing
 * here hides the object again.
 */
#include "scene_components/check_triggers.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"

void CheckTriggers::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (engine::Object* particles = Particles.Get()) particles->SetActive(true);
}

void CheckTriggers::Describe(engine::TypeBuilder<CheckTriggers>& b) {
    REELCRAFT_FIELD(b, Particles);
}

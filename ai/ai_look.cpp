/*
 * Keeps turning towards one target while its handle is live and searches for a new one when it is
 * not.
 */
#include "ai/ai_look.h"

#include "ai/nearest_tagged.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void AILook::OnPhysicsStep() {
    if (engine::Object* looked = target.Get()) {
        // The blend grows with the step length: a 0.02 s step gives 0.02 * 3 = 0.06.
        TurnTowards(object(), *looked, world().time().fixedDeltaTime * kTurnRate);
        return;
    }
    if (engine::Object* nearest =
            NearestTagged(world(), transform().position(), TargetTag, kUnlimited, found_))
        target = nearest;
}

void AILook::Describe(engine::TypeBuilder<AILook>& b) {
    REELCRAFT_FIELD(b, TargetTag);
    REELCRAFT_FIELD(b, target);
}

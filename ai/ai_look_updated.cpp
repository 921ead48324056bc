/*
 * The per-frame counterpart: it turns towards a live target and otherwise searches.
 */
#include "ai/ai_look_updated.h"

#include "ai/nearest_tagged.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

void AILookUpdated::OnUpdate() {
    if (engine::Object* looked = target.Get()) {
        // At 60 frames a second the fraction is 20 / 60, about 0.33.
        TurnTowards(object(), *looked, world().time().deltaTime * kTurnRate);
        return;
    }
    // `Distance` limits only this search; a target once found is kept even when it moves farther
    // away.
    if (engine::Object* nearest =
            NearestTagged(world(), transform().position(), TargetTag, Distance, found_))
        target = nearest;
}

void AILookUpdated::Describe(engine::TypeBuilder<AILookUpdated>& b) {
    REELCRAFT_FIELD(b, TargetTag);
    REELCRAFT_FIELD(b, Distance);
    REELCRAFT_FIELD(b, target);
}

/*
 * Three independent motions share one physics step, each behind its own flag. Floating and scaling
 * keep separate timers and direction flags, which are registered as state rather than as fields.
 */
#include "scene_components/animation_script.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/runtime/world.h"

void AnimationScript::OnPhysicsStep() {
    if (!isAnimated) return;
    const float dt = world().time().fixedDeltaTime;
    engine::Transform& t = transform();
    if (isRotating) t.Rotate(rotationAngle * (rotationSpeed * dt), engine::Space::Self);
    if (isFloating) {
        floatTimer += dt;
        // The speed is not multiplied by dt, so a leg's length depends on the step count: 0.1 over
        // 50 steps moves 5 m along the object's own up.
        t.Translate(engine::Vector3::Up() * floatSpeed, engine::Space::Self);
        if (floatTimer >= floatRate) {
            if (goingUp) {
                goingUp = false;
                floatTimer = 0;
                // The direction lives in the sign of floatSpeed itself, so the public field
                // changes while floating.
                floatSpeed = -floatSpeed;
            } else {
                goingUp = true;
                floatTimer = 0;
            }
        }
    }
    if (isScaling) {
        scaleTimer += dt;
        const engine::Vector3 target = scalingUp ? endScale : startScale;
        // This moves a share of the remaining gap, so the scale slows as it nears the target:
        // scaleSpeed 2 with a 0.02 s step covers 4% of what is left. A flip below takes effect
        // from the next step.
        t.SetLocalScale(engine::Lerp(t.localScale(), target, engine::Clamp01(scaleSpeed * dt)));
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0;
            scalingUp = !scalingUp;
        }
    }
}

void AnimationScript::Describe(engine::TypeBuilder<AnimationScript>& b) {
    REELCRAFT_FIELD(b, isAnimated);
    REELCRAFT_FIELD(b, isRotating);
    REELCRAFT_FIELD(b, rotationAngle);
    REELCRAFT_FIELD(b, rotationSpeed);
    REELCRAFT_FIELD(b, isFloating);
    REELCRAFT_FIELD(b, floatSpeed);
    REELCRAFT_FIELD(b, floatRate);
    REELCRAFT_FIELD(b, isScaling);
    REELCRAFT_FIELD(b, startScale);
    REELCRAFT_FIELD(b, endScale);
    REELCRAFT_FIELD(b, scaleSpeed);
    REELCRAFT_FIELD(b, scaleRate);
    b.State("goingUp", &AnimationScript::goingUp);
    b.State("floatTimer", &AnimationScript::floatTimer);
    b.State("scalingUp", &AnimationScript::scalingUp);
    b.State("scaleTimer", &AnimationScript::scaleTimer);
}

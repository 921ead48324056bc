#pragma once
// A haunted spot's trigger. A ghost (tag "Ghoost") passing plays one random scare effect, with
// its sound and a vibration whatever the vibration setting, at most once per 5 s of game time;
// anything tagged "ScarySFX" that enters plays its own sound.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "scene_components/fx_class.h"

namespace engine {
class Object;
}

class ScaryFX : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ScaryFX>& b);

    static constexpr float kQuietSeconds = 5;

    engine::Ref<engine::Object> FxContainer;  // its children are the effects
    std::vector<FX_Class> fx_class;
    int RandomNum = 0;  // the last effect played
    bool Isplaying = false;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine PlayEffect();
};

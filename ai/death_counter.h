#pragma once
// A kill counter with a HUD read-out "total/kills": the level completes when every direct child
// of the enemies' container has been counted dead. The scene wires the deaths to OnDeathCount.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Text;
}

class DeathCounter : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DeathCounter>& b);

    engine::Ref<engine::Object> EnemiesContainer;
    int TotalEnemies = 0;
    int RemainingEnemies = 0;  // kills so far, counting up from 0
    engine::Ref<engine::Text> EnemiesText;
    engine::Ref<engine::Object> CounterHud;

    void OnDeathCount();
    void EnemiesTextShown();

    void OnStart() override;
};

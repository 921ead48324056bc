#pragma once
// Chooses, before its first frame, between the full game and the demo by the stored "Demo":
// 1 activates ActualGame, 0 activates DemoGame, any other value neither. It never deactivates.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class StartOfTheGame : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<StartOfTheGame>& b);

    engine::Ref<engine::Object> ActualGame;
    engine::Ref<engine::Object> DemoGame;

    void OnStart() override;
};

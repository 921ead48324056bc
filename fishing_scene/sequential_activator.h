#pragma once
// The fishing scene's coordinator of one catch: step objects, the fish's health, the automatic
// final pull and the presentation of the landed fish. The fishing core reaches it only through
// `instance`, with a live test on every use.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

class SequentialActivator : public engine::Component {
public:
    static inline engine::Ref<SequentialActivator> instance;

    float FishHealth = 1;
    bool FishIsInSafeHand = false;
    bool FishingEnd = false;
    engine::Ref<engine::Object> FishingFloat;

    void ActivateNextObject();
    void FinishFishing();
    void ResetToInitialState();

    void OnStart() override;
};

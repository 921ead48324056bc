#pragma once
// The fishing scene's coordinator of one catch: the step objects, the hooked fish's health, the
// automatic final pull once the health is spent, and the presentation of the landed fish. Others
// reach it through `instance`, with a live test on every use.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace Reelcraft::Fishing {
class FishingSystem;
}

class SequentialActivator : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SequentialActivator>& b);

    using ObjectRef = engine::Ref<engine::Object>;
    using FishList = std::vector<ObjectRef>;

    static inline engine::Ref<SequentialActivator> instance;

    // Seconds the stage shows before the fade, and the fade before the reveal.
    static constexpr float kTimeAfterCs = 1.7f;
    static constexpr float kFadeSeconds = 0.5f;
    // Combo counts from which the rare and the legendary fish are presented.
    static constexpr int kRareCombo = 5;
    static constexpr int kLegendaryCombo = 10;

private:
    std::vector<ObjectRef> gameObjectsArray;

public:
    ObjectRef Player;
    FishList CommonFishContainer;
    FishList RareFishContainer;
    FishList LegendaryFishContainer;
    ObjectRef FishContainer;
    ObjectRef CsCam;
    ObjectRef FishingFloat;

private:
    int currentIndex = 0;
    bool hasCalledThisFrame = false;

public:
    engine::Ref<Reelcraft::Fishing::FishingSystem> FishingSystemScript;
    bool FishingEnd = false;
    // The scene sets the starting health; a full fish takes 10 s of reeling.
    float FishHealth = 1;
    float FishHealthWhenAutoPull = 0.08f;
    bool FishIsInSafeHand = false;
    bool OnPullingCameraShake = false;

    void ActivateNextObject();
    void ResetToInitialState();
    void FinishFishing();
    // Chooses the presentation fish by the combo and starts its presentation; null when the
    // scene holds no presentation fish.
    engine::Object* GetRandomFishObject();
    engine::Routine HangingFish(float timeAfterCs, ObjectRef selectedFish, ObjectRef CsFish);

    int stepIndex() const { return currentIndex; }
    void SetSteps(std::vector<ObjectRef> steps) { gameObjectsArray = std::move(steps); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // Broken content is reported once per sequencer.
    bool warnedNoSteps_ = false;
    bool warnedNoFish_ = false;
    bool warnedNoReveal_ = false;
    bool warnedNoSafeHandMarker_ = false;

    void HideSteps();
    void WarnNoSteps();
    // The tier container for the combo, or the nearest non-empty one (lower tiers first).
    const FishList* ChooseFishContainer(int combo) const;
    // What a reveal's ResetUiFish does, for catches that have nothing to reveal.
    void CompleteCatch();
    engine::Routine CompleteCatchNextFrame();
};

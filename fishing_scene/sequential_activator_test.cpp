// The catch sequencer: step advances, the automatic final pull, the presentation of the landed
// fish by combo, and the reveal completing the level; also scenes missing fish or services.
#include "fishing_scene/sequential_activator.h"

#include <array>

#include "fishing_scene/cs_fsih_ref.h"
#include "fishing_scene/fishing_scene_test_rig.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/reset_ui_fish.h"
#include "flow/game_manager.h"

namespace fishing_scene_testing {
namespace {

// The tests count this text in the log, so it has to match the sequencer's warning word for word.
constexpr const char* kNoFish =
    "The catch sequencer has no presentation fish; the catch "
    "completes without its presentation.";

// Builds a complete catch scene on top of the rig: three steps of which only step 0 is shown, a
// hidden stage holding one hidden fish per tier, and a hidden reveal linked to each fish. Tests
// drive the sequencer directly and read the outcome from what is shown and from the level
// manager's status.
class SequencerTest : public FishingSceneRig {
protected:
    SequentialActivator* sequencer = nullptr;
    ImageFillController* meter = nullptr;
    gameManager* manager = nullptr;
    FovCameraController* fov = nullptr;
    std::array<engine::Object*, 3> steps{};
    engine::Object* player = nullptr;
    engine::Object* stage = nullptr;
    engine::Object* csCam = nullptr;
    engine::Object* fade = nullptr;
    engine::Object* meterContainer = nullptr;
    // Per tier (common, rare, legendary): the presentation fish and its reveal.
    std::array<engine::Object*, 3> fish{};
    // Shares its index with fish: reveals[1] belongs to the rare fish[1].
    std::array<engine::Object*, 3> reveals{};

    // References are filled in before the closing Step, so the first full frame already runs with
    // the whole scene wired.
    SequencerTest() {
        engine::Camera* camera = MainCamera();
        fov = camera->object().AddComponent<FovCameraController>();

        meter = world.CreateObject("Tension Meter")->AddComponent<ImageFillController>();
        meterContainer = world.CreateObject("Meter Container");
        meter->FillContainer = meterContainer;

        engine::Object* level = world.CreateObject("Level");
        fade = Hidden("Fade", level);
        manager = level->AddComponent<gameManager>();
        manager->FadingImg = fade;

        engine::Object* sequencerObject = world.CreateObject("Sequencer");
        sequencer = sequencerObject->AddComponent<SequentialActivator>();
        std::vector<engine::Ref<engine::Object>> stepRefs;
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i] = Hidden(("Step " + std::to_string(i)).c_str());
            stepRefs.emplace_back(steps[i]);
        }
        // The steps were all created hidden; showing the first gives the starting state that
        // ResetToInitialState is later expected to restore.
        steps[0]->SetActive(true);
        sequencer->SetSteps(stepRefs);
        player = world.CreateObject("Player");
        stage = Hidden("Stage");
        csCam = Hidden("Cs Cam");
        sequencer->Player = player;
        sequencer->FishContainer = stage;
        sequencer->CsCam = csCam;
        sequencer->FishingSystemScript = system;
        for (size_t tier = 0; tier < fish.size(); ++tier) {
            fish[tier] = Hidden(("Fish " + std::to_string(tier)).c_str(), stage);
            // Created outside the stage, unlike the fish, so hiding the stage at the end of the
            // presentation cannot hide the reveal with it.
            reveals[tier] = Hidden(("Reveal " + std::to_string(tier)).c_str());
            reveals[tier]->AddComponent<ResetUiFish>();
            fish[tier]->AddComponent<CsFsihRef>()->FishRef = reveals[tier];
        }
        sequencer->CommonFishContainer = {fish[0]};
        sequencer->RareFishContainer = {fish[1]};
        sequencer->LegendaryFishContainer = {fish[2]};
        Step();
    }

    // Gives the index of the one visible step, or -1 when none is. With steps 0 and 1 both up,
    // shown goes from -1 to 0 and then to -2, and a third visible step leaves it at -2, so a step
    // that was not hidden cannot pass for a valid index.
    int ShownStep() const {
        int shown = -1;
        for (size_t i = 0; i < steps.size(); ++i)
            if (Shown(steps[i])) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;  // -2: more than one
    }

    // Gives -1 for null and for an object that is not one of the three fixture fish.
    int TierOf(const engine::Object* chosen) const {
        for (size_t tier = 0; tier < fish.size(); ++tier)
            if (fish[tier] == chosen) return static_cast<int>(tier);
        return -1;
    }

    // A float with the four marker children of the float template, the safe-hand one hidden.
    engine::Object* MakeFloat() {
        engine::Object* f = world.CreateObject("Float");
        for (int i = 0; i < 4; ++i) world.CreateObject("Marker " + std::to_string(i), f);
        // Starts hidden so that a test can tell when the sequencer shows it.
        f->GetChild(2)->SetActive(false);
        sequencer->FishingFloat = f;
        return f;
    }
};

// The threshold is inclusive: a health of 0.0801 changes nothing over 30 frames, while exactly
// 0.08 starts the pull in the next frame.
TEST_F(SequencerTest, AutomaticPullStartsAtTheThresholdAndHoldsForTheRestOfTheScene) {
    engine::Object* fishingFloat = MakeFloat();
    sequencer->ActivateNextObject();
    // Drained by the controller while reeling; just above the threshold nothing happens.
    sequencer->FishHealth = 0.0801f;
    Step(30);
    EXPECT_FALSE(system->_attractInput);
    EXPECT_EQ(system->_catchDistance, 3.5f);
    EXPECT_EQ(ShownStep(), 1);
    EXPECT_FALSE(sequencer->FishIsInSafeHand);
    EXPECT_EQ(Tweens(), 0u);

    sequencer->FishHealth = 0.08f;
    Step();
    EXPECT_TRUE(system->_attractInput) << "forced on after the controller read the button";
    // The pull also lengthens the catch distance, from the 3.5 checked above to 4.0.
    EXPECT_EQ(system->_catchDistance, 4.0f);
    EXPECT_EQ(ShownStep(), -1) << "every step hidden";
    EXPECT_TRUE(Shown(fishingFloat->GetChild(2)));
    EXPECT_TRUE(sequencer->FishIsInSafeHand);
    EXPECT_FALSE(Shown(meterContainer));
    EXPECT_TRUE(sequencer->OnPullingCameraShake);

    // Two more seconds of pulling: a shake started anew in each frame would raise the tween count
    // above 1.
    Step(120);
    EXPECT_EQ(Tweens(), 1u) << "one endless shake, started once";
    // With the float gone and a step shown again by hand, the next frame must still force the
    // input and hide the step, so neither depends on the float or happens just once.
    world.Destroy(fishingFloat);
    steps[0]->SetActive(true);
    Step();
    EXPECT_TRUE(system->_attractInput);
    EXPECT_EQ(ShownStep(), -1);
    EXPECT_TRUE(sequencer->FishIsInSafeHand) << "never cleared";
}

// The forced input and the hidden steps need only the low health. The safe-hand flag and the
// hidden meter also wait for a float to be present.
TEST_F(SequencerTest, AutomaticPullWithoutAFloatNeitherSetsTheSafeHandNorHidesTheMeter) {
    sequencer->FishHealth = 0;
    Step();
    EXPECT_TRUE(system->_attractInput);
    EXPECT_EQ(ShownStep(), -1);
    EXPECT_FALSE(sequencer->FishIsInSafeHand);
    EXPECT_TRUE(Shown(meterContainer));
}

TEST_F(SequencerTest, StepsAdvanceOncePerFrameAndWrapAround) {
    sequencer->ActivateNextObject();
    sequencer->ActivateNextObject();  // same frame: ignored
    EXPECT_EQ(ShownStep(), 1);
    // Each round opens a new frame, which allows one more advance: from step 1 to 2, then past the
    // last step back to 0, then to 1.
    for (const int expected : {2, 0, 1}) {
        Step();
        sequencer->ActivateNextObject();
        EXPECT_EQ(ShownStep(), expected);
        EXPECT_EQ(sequencer->stepIndex(), expected);
    }
    // Called in the same frame as the loop's last advance. Without the reset, the
    // ActivateNextObject below would be ignored like the second call at the top.
    sequencer->ResetToInitialState();
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_EQ(sequencer->stepIndex(), 0);
    sequencer->ActivateNextObject();
    EXPECT_EQ(ShownStep(), 1) << "the reset frees this frame's advance";
}

TEST_F(SequencerTest, ASingleStepShowsItselfAgainAndNoStepsChangeNothing) {
    // With one step the next index wraps from 0 to 0, so the object hidden and the object shown
    // are the same; hiding it last would leave nothing visible.
    sequencer->SetSteps({steps[0]});
    sequencer->ActivateNextObject();
    EXPECT_TRUE(Shown(steps[0]));
    EXPECT_EQ(sequencer->stepIndex(), 0);

    sequencer->SetSteps({});
    // Six calls meet the empty list here, yet the warning is expected once.
    for (int i = 0; i < 3; ++i) {
        Step();
        sequencer->ActivateNextObject();
        sequencer->ResetToInitialState();
    }
    EXPECT_TRUE(Shown(steps[0]));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The catch sequencer has no step objects; there is no step to show."),
              1);
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete) << "the reset still stops fishing";
}

TEST_F(SequencerTest, LandedFishIsStagedThenFadedThenRevealedAndTheRevealCompletesTheLevelOnce) {
    // Leaves step 0 first, so that finding step 0 shown at the end proves a reset took place.
    sequencer->ActivateNextObject();
    sequencer->FinishFishing();
    EXPECT_FALSE(Shown(player));
    EXPECT_TRUE(Shown(fish[0])) << "combo 0: a common fish";
    EXPECT_TRUE(Shown(stage));
    EXPECT_TRUE(Shown(csCam));

    // The frame counts bracket each moment instead of pinning it to a frame: the fade appears
    // between frames 100 and 104, the reveal between frames 128 and 134. Changing a delay in the
    // sequencer means moving these brackets.
    Step(100);  // 1.67 s
    EXPECT_FALSE(Shown(fade));
    Step(4);  // 1.73 s
    EXPECT_TRUE(Shown(fade));
    EXPECT_FALSE(Shown(reveals[0]));
    Step(24);  // 2.13 s
    EXPECT_FALSE(Shown(reveals[0]));
    EXPECT_TRUE(Shown(stage));
    Step(6);  // 2.23 s
    EXPECT_TRUE(Shown(reveals[0]));
    EXPECT_FALSE(Shown(stage));
    EXPECT_FALSE(Shown(csCam));

    // The reveal became visible during the steps above; its own first frame is what resets the
    // steps, completes the level and sets the field of view.
    Step();  // the reveal's first frame
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    EXPECT_EQ(fov->targetFieldOfView(), 60.0f);

    // Shown again later, the reveal resets nothing more.
    sequencer->ActivateNextObject();
    // Hides and shows the reveal while step 1 is up. A second reset would bring back step 0.
    reveals[0]->SetActive(false);
    Step();
    reveals[0]->SetActive(true);
    Step(2);
    EXPECT_EQ(ShownStep(), 1);
}

// Combos up to 4 give a common fish, 5 to 9 a rare one and 10 or more a legendary one, with
// negative and very large values held to the end tiers. An empty tier is replaced by the nearest
// lower one with fish, and only when there is none below by the nearest higher one.
TEST_F(SequencerTest, TheComboChoosesTheTierAndEmptyTiersFallBackToTheNearestLowerFirst) {
    struct Case {
        int combo;
        // An empty initializer sets all three to false, meaning that each tier has its fish.
        std::array<bool, 3> empty;  // common, rare, legendary
        int tier;
    };
    const Case cases[] = {
        {0, {}, 0},
        {4, {}, 0},
        {5, {}, 1},
        {9, {}, 1},
        {10, {}, 2},
        {14, {}, 2},
        {15, {}, 2},
        {90, {}, 2},
        {-3, {}, 0},
        {5, {false, true, false}, 0},
        {12, {false, false, true}, 1},
        {0, {true, false, false}, 1},
        {12, {false, true, true}, 0},
        {0, {true, true, false}, 2},
    };
    for (const Case& c : cases) {
        meter->comboValue = c.combo;
        // The containers are rebuilt for each case, since the case before may have left some of
        // them empty.
        sequencer->CommonFishContainer.clear();
        sequencer->RareFishContainer.clear();
        sequencer->LegendaryFishContainer.clear();
        if (!c.empty[0]) sequencer->CommonFishContainer = {fish[0]};
        if (!c.empty[1]) sequencer->RareFishContainer = {fish[1]};
        if (!c.empty[2]) sequencer->LegendaryFishContainer = {fish[2]};
        EXPECT_EQ(TierOf(sequencer->GetRandomFishObject()), c.tier) << "combo " << c.combo;
    }
    // Within a tier the draw picks uniformly by index.
    engine::Object* second = Hidden("Second rare");
    // This fish is not in the fixture's array, so TierOf would give -1 for it and the object is
    // compared directly. A draw of 0.99 over two entries gives 1.98, which is index 1.
    sequencer->RareFishContainer = {fish[1], second};
    meter->comboValue = 7;
    world.random().Script({0.99f});
    EXPECT_EQ(sequencer->GetRandomFishObject(), second);
}

// With no fish in any tier there is nothing to stage, so the stage and its camera stay hidden and
// the level completes without the usual delay of about two seconds.
TEST_F(SequencerTest, WithoutPresentationFishTheCatchCompletesTheLevelOnTheNextFrame) {
    sequencer->CommonFishContainer.clear();
    sequencer->RareFishContainer.clear();
    sequencer->LegendaryFishContainer.clear();
    sequencer->ActivateNextObject();
    sequencer->FinishFishing();
    // Not at once: the controller is still landing the loot when it calls this.
    EXPECT_EQ(manager->gameStatus, GameStatus::GamePlaying);
    EXPECT_FALSE(Shown(stage));
    Step();
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_EQ(fov->targetFieldOfView(), 60.0f);
    EXPECT_FALSE(Shown(stage));
    EXPECT_FALSE(Shown(csCam));
    // A second catch takes the same path, but the warning must not be logged again.
    sequencer->FinishFishing();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoFish), 1);
}

TEST_F(SequencerTest, AFishWithoutItsRevealIsStagedAndTheCatchStillCompletes) {
    // Cuts the link from fish to reveal, leaving the fish itself in its tier.
    world.Destroy(fish[0]->GetComponent<CsFsihRef>());
    sequencer->FinishFishing();
    EXPECT_TRUE(Shown(stage));
    // Runs past the moment when the reveal would appear. With no reveal to complete the level, the
    // sequencer has to take down the stage and finish the catch itself.
    Run(2.3f);
    EXPECT_FALSE(Shown(stage));
    EXPECT_FALSE(Shown(csCam));
    EXPECT_EQ(manager->gameStatus, GameStatus::LevelComplete);
    EXPECT_EQ(fov->targetFieldOfView(), 60.0f);
    EXPECT_EQ(log.Count("Presentation fish 'Fish 0' has no reveal object (CsFsihRef); the catch "
                        "completes without it."),
              1);
}

// The reset runs after a failed catch too: it must clear the hooked loot and return to step 0
// without turning GameOver into LevelComplete.
TEST_F(SequencerTest, ResetAfterALineBreakStopsFishingAndTheLevelStaysFailed) {
    manager->OnLevelFail();
    sequencer->ActivateNextObject();
    // Set by hand so that the reset has a hooked loot to clear.
    system->_advanced._caughtLoot = true;
    sequencer->ResetToInitialState();
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_FALSE(system->_advanced._caughtLoot);
    EXPECT_EQ(manager->gameStatus, GameStatus::GameOver);
}

// A sequencer alone: no controller, meter, level manager, field-of-view controller or camera.
TEST(SequencerAlone, SkipsEveryMissingServiceAndStillPresents) {
    // Locals are destroyed in reverse order, so the type registration and the log outlive the
    // world that is declared after them.
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;
    auto* sequencer = world.CreateObject("Sequencer")->AddComponent<SequentialActivator>();
    engine::Object* fishObject = world.CreateObject("Fish");
    fishObject->SetActive(false);
    engine::Object* reveal = world.CreateObject("Reveal");
    reveal->SetActive(false);
    reveal->AddComponent<ResetUiFish>();
    fishObject->AddComponent<CsFsihRef>()->FishRef = reveal;
    sequencer->RareFishContainer = {fishObject};
    world.Step(kDt);

    // This float has no children, so the marker lookup fails. The safe-hand flag is still set,
    // because it needs the float and not the marker, and three frames of pulling log the problem
    // once.
    engine::Object* fishingFloat = world.CreateObject("Float");
    sequencer->FishingFloat = fishingFloat;
    sequencer->FishHealth = 0;
    world.RunFrames(3, kDt);
    EXPECT_TRUE(sequencer->FishIsInSafeHand);
    EXPECT_EQ(log.Count("The fishing float has no safe-hand marker (child 2)."), 1);

    // No meter reads as combo 0, whose empty tier falls back to the rare fish.
    sequencer->FinishFishing();
    EXPECT_TRUE(fishObject->activeSelf());
    // Long enough to pass the reveal, which the full scene shows by 2.23 s.
    world.RunSeconds(2.4f, kDt);
    EXPECT_TRUE(reveal->activeSelf());
}

}  // namespace
}  // namespace fishing_scene_testing

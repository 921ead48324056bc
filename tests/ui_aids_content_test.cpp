// The interface aids where a player meets them: the level complete dialog's swinging pointer and
// its pop, the lake's mist, the ranger's typed chat and the wood's wisp, the how-to-play hint
// card and the map screen's lucky-spot sticker. Played through input and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/animation/clip_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/level_complete_popup.h"
#include "scene_components/moving_pointer.h"
#include "scene_components/set_alpha.h"
#include "tests/gameplay_test_rig.h"
#include "tests/menu_test_rig.h"
#include "tests/story_test_rig.h"

namespace {

using gameplay_testing::kDt;

constexpr const char* kComplete = "DialogCanvas/Dialogs/LevelComplete";
constexpr const char* kPointer = "DialogCanvas/Dialogs/LevelComplete/MultiplierBar/Pointer";

class PopupTest : public gameplay_testing::GameplayLevel {
protected:
    engine::Object* dialog = nullptr;
    MovingPointer* pointer = nullptr;
    LevelCompletePopup* popup = nullptr;

    // Plays the first level to its complete dialog; the frame it shows is the last one run.
    // With `withAds` the game starts at the splash, which leaves the ads manager behind.
    void Complete(bool withAds = false) {
        if (withAds) {
            world.settings().SetInt("SceneNumber", 1);
            world.settings().SetInt("Demo", 1);
            engine::AdsService::Of(world).Configure(engine::ads_test::SynchronousConfig());
            ASSERT_TRUE(world.LoadSceneNow("01_Splash"));
            ASSERT_TRUE(RunUntil([&] { return world.activeScene().name == "02_MainMenu"; }, 3));
            world.random().Seed(gameplay_testing::kSeed);
            world.LoadScene(gameplay_testing::kScene);
            world.Step(kDt);
            Bind();
        } else {
            ASSERT_NO_FATAL_FAILURE(Load(gameplay_testing::kSeed));
        }
        world.Step(kDt);
        ASSERT_NO_FATAL_FAILURE(Cast());
        ASSERT_NO_FATAL_FAILURE(WaitForBite(30.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return sequencer->FishHealth <= 0.08f; }, 60.0f));
        ASSERT_TRUE(ReelInTheGreen([&] { return Float() == nullptr; }, 30.0f));
        ASSERT_TRUE(RunUntil([&] { return DialogShown(gameplay_testing::kCompleteDialog); }, 8));
        dialog = Find(kComplete);
        pointer = ComponentAt<MovingPointer>(kPointer);
        popup = dialog->GetComponent<LevelCompletePopup>();
        ASSERT_TRUE(pointer && popup);
    }
    float PointerX() const {
        return Find(kPointer)->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    }
};

TEST_F(PopupTest, ThePointerTakesTheZonesValuesInTheOrderItCrossesThemAndClaimHoldsIt) {
    ASSERT_NO_FATAL_FAILURE(Complete());
    // Its swing starts at -290, left of the bar (the first zone begins at -249).
    world.Step(kDt);
    EXPECT_EQ(popup->movingPointer.Get(), pointer);
    EXPECT_EQ(pointer->currentMultiplier, 0);
    EXPECT_EQ(popup->currentMultiplier, 0);
    EXPECT_LT(PointerX(), -250);

    // Out to 290 in a second and back: the zones x2 x3 x5 x3 x2 one way, then the other.
    std::vector<int> seen;
    std::vector<float> xs;
    for (int frame = 0; frame < 125; ++frame) {
        world.Step(kDt);
        xs.push_back(PointerX());
        if (pointer->currentMultiplier != 0 &&
            (seen.empty() || seen.back() != pointer->currentMultiplier))
            seen.push_back(pointer->currentMultiplier);
        EXPECT_EQ(popup->currentMultiplier, pointer->currentMultiplier);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 5, 3, 2, 3, 5, 3, 2}));
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 285) << "the curve really swings it";

    // Claim on the way out, over the middle zone: the pointer halts and its value stays.
    ASSERT_TRUE(RunUntil([&] { return PointerX() > -20 && PointerX() < 20; }, 2.5f));
    world.Step(kDt);
    ASSERT_TRUE(Shown(std::string(kComplete) + "/ClaimBtn"));
    const int atClaim = pointer->currentMultiplier;
    EXPECT_EQ(atClaim, 5);
    Click(std::string(kComplete) + "/ClaimBtn");
    const float heldAt = PointerX();
    world.RunSeconds(1.5f, kDt);
    EXPECT_EQ(PointerX(), heldAt);
    EXPECT_EQ(pointer->currentMultiplier, atClaim);
    EXPECT_EQ(popup->currentMultiplier, atClaim);
    EXPECT_FALSE(Find(kPointer)->GetComponent<engine::ClipAnimation>()->isPlaying());
    // The multiplier changes no reward: the plain claim pays its 50.
    EXPECT_EQ(Stored("Cash"), 50);
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(PopupTest, AVideoClaimStopsThePointerAndStillPaysTwiceTheFixedReward) {
    ASSERT_NO_FATAL_FAILURE(Complete(true));
    // On the middle zone, x5: the video pays 100 all the same.
    ASSERT_TRUE(RunUntil([&] { return pointer->currentMultiplier == 5; }, 2.0f));
    Click(std::string(kComplete) + "/ClaimWithRewardBtn");
    const float heldAt = PointerX();
    world.RunSeconds(3.0f, kDt);
    EXPECT_EQ(Stored("Cash"), 100);
    EXPECT_EQ(PointerX(), heldAt);
    EXPECT_EQ(popup->currentMultiplier, 5);
}

// A dialog shown in the frame just run pops from scale 0 to 1 over 1 s along elastic in, which
// keeps it within a few hundredths of 0 for half the second (-0.0156 at 0.5 s), and does not pop
// again when shown a second time.
void ExpectPop(engine::World& world, engine::Object& dialog) {
    engine::Transform& t = dialog.transform();
    world.Step(kDt);  // its first frame: scaled to 0, the tween under way
    EXPECT_NEAR(t.localScale().x, 0, 1e-3f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_NEAR(t.localScale().x, -0.0156f, 0.02f);
    world.RunSeconds(0.5f, kDt);
    EXPECT_NEAR(t.localScale().x, 1, 1e-3f);
    world.RunSeconds(0.1f, kDt);
    EXPECT_EQ(t.localScale(), (engine::Vector3{1, 1, 1}));
    dialog.SetActive(false);
    world.Step(kDt);
    dialog.SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(t.localScale(), (engine::Vector3{1, 1, 1})) << "a second showing does not pop";
}

TEST_F(PopupTest, TheCompleteDialogPopsFromZeroOnItsFirstShowingOnly) {
    ASSERT_NO_FATAL_FAILURE(Complete());
    ExpectPop(world, *dialog);
}

TEST_F(PopupTest, TheFailedDialogPopsToo) {
    world.settings().SetInt("FirstPlay", 1);
    world.settings().SetInt("Level_Number", 9);  // 90 seconds, then "Time is up"
    ASSERT_NO_FATAL_FAILURE(Load(gameplay_testing::kSeed));
    ASSERT_TRUE(RunUntil([&] { return DialogShown(gameplay_testing::kFailedDialog); }, 100));
    ExpectPop(world, *manager->Dialogs.at(gameplay_testing::kFailedDialog).Get());
}

TEST_F(PopupTest, ThreeStarsPopInWithAPlankEachAndTheConfettiGoesAfterThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(Complete());
    auto* plank = ComponentAt<engine::AudioSource>(std::string(kComplete) + "/Stars");
    engine::Object* confetti = Find(std::string(kComplete) + "/Confetti");
    ASSERT_TRUE(plank && confetti);
    // Each pop starts 0.1 s (6 frames) after the one before and plays the plank as it starts.
    // The first comes in the frame the dialog shows (frame 0), as the row is enabled.
    std::vector<int> plays;
    uint64_t serial = 0;  // never played before
    for (int frame = 0; frame <= 60; ++frame) {
        if (frame > 0) world.Step(kDt);
        if (plank->playSerial() != serial) plays.push_back(frame);
        serial = plank->playSerial();
    }
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_LE(plays[0], 1);
    EXPECT_NEAR(plays[1] - plays[0], 6, 1);
    EXPECT_NEAR(plays[2] - plays[1], 6, 1);
    for (int star = 1; star <= 3; ++star) {
        const std::string path = std::string(kComplete) + "/Stars/Star" + std::to_string(star);
        EXPECT_EQ(Find(path)->transform().localScale(), (engine::Vector3{1, 1, 1})) << path;
    }
    // The confetti switches itself off 3 s after the dialog shows: on 2 frames before, off 2
    // frames after.
    world.RunSeconds(3.0f - 62 * kDt, kDt);
    EXPECT_TRUE(confetti->activeSelf());
    world.RunSeconds(4 * kDt, kDt);
    EXPECT_FALSE(confetti->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
}

class GameplayMistTest : public gameplay_testing::GameplayLevel {};

TEST_F(GameplayMistTest, TheMistBanksFadeOutByAFifthPerSecond) {
    ASSERT_NO_FATAL_FAILURE(Load(gameplay_testing::kSeed));
    SetAlpha* mist = ComponentAt<SetAlpha>("Mist");
    ASSERT_NE(mist, nullptr);
    std::vector<engine::MeshRenderer*> banks;
    Find("Mist")->GetComponentsInChildren(banks);
    ASSERT_EQ(banks.size(), 3u);
    const float step = 0.2f * kDt;
    // 1 at the start; 0.5 after 2.5 s; 0 after 5 s, overshooting by one frame's step at most.
    world.RunSeconds(2.5f, kDt);
    EXPECT_NEAR(mist->Offset, 0.5f, step + 1e-4f);
    for (engine::MeshRenderer* bank : banks)
        EXPECT_NEAR(bank->sharedMaterial()->color.a, mist->Offset, 1e-6f);
    world.RunSeconds(2.5f + 2 * kDt, kDt);
    EXPECT_LE(mist->Offset, 0);
    EXPECT_GE(mist->Offset, -step - 1e-4f);
    const float settled = mist->Offset;
    world.RunSeconds(1, kDt);
    EXPECT_EQ(mist->Offset, settled) << "it stops once past 0";
    for (engine::MeshRenderer* bank : banks) EXPECT_LE(bank->sharedMaterial()->color.a, 0);
}

class StoryAidsTest : public story_testing::LevelTest {};

TEST_F(StoryAidsTest, TheRangersChatIsTypedAsItShowsAndTheWispBrightensWithTheClock) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(2, 1, "09_StoryMode"));
    engine::Object* wisp = world.FindByPath("Wisp");
    ASSERT_NE(wisp, nullptr);
    auto* wispMesh = wisp->GetComponent<engine::SkinnedMeshRenderer>();
    Step(2);
    // Half the game clock (seconds since the game started, the level selection included).
    EXPECT_NEAR(wispMesh->sharedMaterial()->color.a, 0.5f * world.time().Now(), 0.5f * kDt);

    const std::string messages = "Canvas/hud/Tasks/Task2/RangerChat/Messages/";
    engine::Object* first = world.FindByPath(messages + "Message1");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntil([&] { return first->activeInHierarchy(); }, 8.0f)) << Problems();
    auto* text = first->GetComponent<engine::Text>();
    const std::string full = "Ranger: Morning! Glad you came.";
    Step();  // its first frame: cleared, and the first character at once
    EXPECT_EQ(text->text(), "R");
    // Typed from its first frame, one character every 0.05 s (3 frames).
    std::vector<int> grewAt;
    for (int frame = 0; frame < 150 && text->text() != full; ++frame) {
        const size_t before = text->text().size();
        Step();
        if (text->text().size() != before) grewAt.push_back(frame);
        EXPECT_EQ(full.rfind(text->text(), 0), 0u) << "a prefix of the message: " << text->text();
    }
    EXPECT_EQ(text->text(), full);
    ASSERT_EQ(grewAt.size(), full.size() - 1);
    for (size_t i = 1; i < grewAt.size(); ++i) EXPECT_EQ(grewAt[i] - grewAt[i - 1], 3) << i;

    // Past 2 s of game time its alpha is past 1 and still growing.
    const float alpha = wispMesh->sharedMaterial()->color.a;
    EXPECT_GT(alpha, 1);
    Step(30);
    EXPECT_NEAR(wispMesh->sharedMaterial()->color.a, alpha + 0.25f, 0.5f * kDt + 1e-4f);
    EXPECT_EQ(Problems(), "");
}

class MenuAidsTest : public menu_testing::MenuTest {
protected:
    void Tap(engine::Vector2 at) {
        world->input().SetTouches({{0, at, {}, engine::TouchPhase::Began}});
        Step();
        world->input().SetTouches({{0, at, {}, engine::TouchPhase::Ended}});
    }
};

TEST_F(MenuAidsTest, ATapFadesTheHowToPlayHintInHoldsItAndFadesItOut) {
    ASSERT_NO_FATAL_FAILURE(Load("HowToPlay"));
    Step();
    auto* card = At<engine::CanvasGroup>("HintCanvas/HintCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->alpha, 0);
    Tap({1000, 600});  // frame 1 of the cycle
    Step(58);
    EXPECT_LT(card->alpha, 1);
    Step(1);  // 1 s in
    EXPECT_NEAR(card->alpha, 1, 1e-5f);
    Tap({200, 300});  // a second tap during the cycle: ignored
    EXPECT_NEAR(card->alpha, 1, 1e-5f);
    // Held 2 s, then 1 s down: 0 after 4 s in all, give or take the frame each step of the
    // cycle takes to finish.
    RunSeconds(1.9f);
    EXPECT_NEAR(card->alpha, 1, 1e-5f);
    RunSeconds(0.6f);
    EXPECT_GT(card->alpha, 0.3f);
    EXPECT_LT(card->alpha, 0.7f);
    RunSeconds(0.5f - 4 * kDt);
    EXPECT_GT(card->alpha, 0);
    Step(7);  // 4 s and 3 frames
    EXPECT_EQ(card->alpha, 0);
    RunSeconds(1.0f);
    EXPECT_EQ(card->alpha, 0) << "the ignored tap started nothing";
}

TEST_F(MenuAidsTest, TheLuckySpotStickerSitsOnOneOfTheMapPreviews) {
    std::vector<int> picked;
    // Three runs on different draws: each lands on the preview its draw picks.
    for (const float draw : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(draw);
        world->random().Script({draw});
        ASSERT_NO_FATAL_FAILURE(Load("EnvSelection"));
        Step();
        const engine::Vector2 sticker =
            At<engine::RectTransform>("StickerCanvas/LuckySpot")->screenPosition();
        int on = -1;
        // Each preview's spot sits on its top edge, clear of the map's name.
        const char* maps[] = {"Canvas/Maps/LakesideBtn/StickerSpot",
                              "Canvas/Maps/AutumnBtn/StickerSpot",
                              "Canvas/Maps/WinterBtn/StickerSpot"};
        for (int i = 0; i < 3; ++i) {
            const engine::Vector2 anchor = At<engine::RectTransform>(maps[i])->screenPosition();
            if ((sticker - anchor).Length() < 0.5f) on = i;
        }
        picked.push_back(on);
    }
    // Range(0, 3) takes floor(u * 3).
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2}));
}

}  // namespace

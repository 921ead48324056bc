// The rider's lives on a hand-built HUD: icons hidden from the top down, a missing icon skipped
// and said once, a refill at any count above 0, and nothing after the last life.
#include <gtest/gtest.h>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "store/equestrain_life.h"

namespace {

TEST(EquestrainLifeTest, IconsGoTopDownAMissingOneIsSkippedAndARefillComesAtAnyCount) {
    app::EnsureTypesRegistered();
    engine::CapturingLog log;
    engine::World world;
    auto* lives = world.CreateObject("Hud")->AddComponent<EquestrainLife>();
    lives->TotalLives = 4;
    // Icon 3 is missing: the first life lost has none to hide.
    engine::Object* icons[3] = {world.CreateObject("L0"), world.CreateObject("L1"),
                                world.CreateObject("L2")};
    lives->LifeImages = {icons[0], icons[1], icons[2]};
    engine::Object* button = world.CreateObject("WatchVideoBtn");
    button->SetActive(false);
    lives->WatchVideoBtn = button;
    world.Step();
    ASSERT_EQ(lives->RemainingLives, 4);
    lives->lifeUpdate();
    EXPECT_EQ(lives->RemainingLives, 3);
    EXPECT_TRUE(button->activeSelf());
    lives->lifeUpdate();
    EXPECT_FALSE(icons[2]->activeSelf());
    EXPECT_TRUE(icons[1]->activeSelf());
    // A refill with two lives left brings back all four and every icon.
    lives->RewardSuccessfull();
    EXPECT_EQ(lives->RemainingLives, 4);
    EXPECT_TRUE(icons[2]->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    for (int i = 0; i < 4; ++i) lives->lifeUpdate();
    EXPECT_EQ(lives->RemainingLives, 0);
    EXPECT_FALSE(icons[0]->activeSelf());
    lives->lifeUpdate();
    EXPECT_EQ(lives->RemainingLives, 0);
    int warnings = 0;
    for (const engine::LogLine& line : log.lines())
        warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);  // icon 3, said once for both times it was missed
}

}  // namespace

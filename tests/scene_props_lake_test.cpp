// The fishing lake's props while the level runs: the moored dinghies bob half a metre about where
// they were moored with a period of 2 pi seconds, the buoy floats up for a second, then down for
// two and up for two, and the windmill's rotor turns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "tests/gameplay_test_rig.h"

namespace {

using gameplay_testing::kDt;

class LakeProps : public gameplay_testing::GameplayLevel {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(7)); }
};

TEST_F(LakeProps, TheDinghiesBobWithinHalfAMetreWithAPeriodOfAboutTwoPi) {
    engine::Object* props = Find("LakeProps");
    ASSERT_NE(props, nullptr);
    std::vector<engine::Object*> boats;
    for (engine::Object* o : props->children())
        if (o->name() == "Dinghy") boats.push_back(o);
    ASSERT_EQ(boats.size(), 2u);
    // Moored at y 0.15: the first frame already moved them by 0.5 sin(t).
    std::vector<float> rises;  // game times where the first boat passes its mooring going up
    float previous = boats[0]->transform().position().y;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        world.Step(kDt);
        for (engine::Object* boat : boats)
            ASSERT_LE(std::fabs(boat->transform().position().y - 0.15f), 0.5f + 1e-4f);
        const float y = boats[0]->transform().position().y;
        if (previous < 0.15f && y >= 0.15f) rises.push_back(world.time().Now());
        previous = y;
    }
    ASSERT_GE(rises.size(), 2u);
    EXPECT_NEAR(rises[1] - rises[0], 6.283f, 2 * kDt);
}

TEST_F(LakeProps, TheBuoyRisesForASecondThenSinksForTwoAndRisesForTwo) {
    engine::Object* buoy = Find("LakeProps/Buoy");
    ASSERT_NE(buoy, nullptr);
    // Heights sampled every 0.1 s from the buoy's first step; each leg's middle moves one way.
    std::vector<float> y;
    const float start = world.time().Now();
    while (world.time().Now() - start < 5.05f) {
        if (world.time().Now() - start >= 0.1f * static_cast<float>(y.size()))
            y.push_back(buoy->transform().position().y);
        world.Step(kDt);
    }
    struct Leg {
        int from, to;  // tenths of a second, inside the leg
        float sign;
    };
    for (const Leg leg : {Leg{1, 9, 1}, Leg{11, 29, -1}, Leg{31, 49, 1}}) {
        for (int i = leg.from; i < leg.to; ++i) EXPECT_GT((y[i + 1] - y[i]) * leg.sign, 0) << i;
    }
    // 50 steps of 4 mm a leg: 0.2 m above, then 0.2 m below where it was moored.
    EXPECT_NEAR(y[10] - y[0], 0.2f, 0.02f);
    EXPECT_NEAR(y[30] - y[0], -0.2f, 0.02f);
}

TEST_F(LakeProps, TheWindmillRotorTurns) {
    engine::Object* rotor = Find("LakeProps/Windmill/Rotor");
    ASSERT_NE(rotor, nullptr);
    const engine::Quaternion before = rotor->transform().localRotation();
    world.RunSeconds(1, kDt);
    // 45 degrees a second about its own z.
    const float cosHalf = std::fabs(engine::Dot(before, rotor->transform().localRotation()));
    EXPECT_NEAR(std::acos(std::min(1.0f, cosHalf)) * 2 * engine::kRad2Deg, 45, 1.5f);
}

}  // namespace

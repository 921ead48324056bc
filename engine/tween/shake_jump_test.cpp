/*
 * Plays shake, jump and rotation tweens in a real World at 1/60 s per frame and judges the motion
 * by sampled angles, heights and end poses. Tests with several cases reuse the fixture's world and
 * target, so a case sets the pose afresh and runs its tween to the end before the next begins. The
 * seed test builds its own worlds instead, because it compares whole runs from a fresh random
 * source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/transform_tweens.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

class TweenShapeTest : public ::testing::Test {
protected:
    // Must stay above target, whose initialiser uses it: members are built in declaration order.
    World world;
    Object* target = world.CreateObject("target");
    Transform& transform() { return target->transform(); }

    // The angle away from `start` on each frame until the tweens are done.
    std::vector<float> AnglesUntilDone(Quaternion start) {
        std::vector<float> angles;
        // The cap keeps a tween that never ends from hanging the test.
        while (Tweens(world).activeCount() > 0 && angles.size() < 10000) {
            world.Step(1.0f / 60.0f);
            angles.push_back(Angle(transform().localRotation(), start));
        }
        return angles;
    }
};

// Largest value in the half-open range [from, to), or 0 if the range is empty; `to` must not
// exceed v's size.
float MaxOf(const std::vector<float>& v, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = Max(m, v[i]);
    return m;
}

TEST_F(TweenShapeTest, ShakeFadesAndComesBackToItsStartRotation) {
    for (const bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut);
        const Quaternion start = Quaternion::Euler(10, 45, -5);
        transform().SetLocalRotation(start);
        const uint64_t drawsBefore = world.random().DrawCount();
        DoShakeRotation(transform(), 2, 20, 10, 90, fadeOut).SetEase(Ease::Linear);
        const std::vector<float> angles = AnglesUntilDone(start);
        // 2 s at 60 frames a second is 120 steps. The slices below read up to index 114, so a
        // shorter run has to stop here.
        ASSERT_EQ(angles.size(), 120u);
        EXPECT_GT(world.random().DrawCount(), drawsBefore);
        EXPECT_TRUE(ApproxEqual(transform().localRotation(), start, 1e-3f));

        // The late slice starts near 1.5 s, around swing 15 of 20, where fading leaves 5/19 or
        // about 0.26 of the strength; the 0.4 limit allows for random directions.
        const float early = MaxOf(angles, 0, 30);
        const float late = MaxOf(angles, 90, 115);
        EXPECT_GT(early, 10.0f);
        EXPECT_LE(MaxOf(angles, 0, angles.size()), 20.0f * 1.8f);  // |(20, 20, 20)| with slack
        if (fadeOut) {
            EXPECT_LT(late, early * 0.4f);
        } else {
            EXPECT_GT(late, early * 0.5f);
        }
    }
}

TEST_F(TweenShapeTest, ShakeFollowsTheWorldsRandomSource) {
    auto shakeAnglesWithSeed = [](uint32_t seed) {
        WorldOptions options;
        options.seed = seed;
        World w(std::move(options));
        Object* o = w.CreateObject("o");
        DoShakeRotation(o->transform(), 0.5f, Vector3(0, 30, 0), 10, 180, false,
                        ShakeRandomness::Harmonic);
        std::vector<float> yaw;
        for (int i = 0; i < 30; ++i) {
            w.Step(1.0f / 60.0f);
            yaw.push_back(o->transform().localEulerAngles().y);
        }
        return yaw;
    };
    EXPECT_EQ(shakeAnglesWithSeed(7), shakeAnglesWithSeed(7));
    EXPECT_NE(shakeAnglesWithSeed(7), shakeAnglesWithSeed(8));
}

struct JumpCase {
    int jumps;
    float power;
};

TEST_F(TweenShapeTest, JumpHopsPeakAtTheJumpPower) {
    for (const JumpCase c : {JumpCase{1, 2.0f}, JumpCase{3, 0.5f}}) {
        SCOPED_TRACE(c.jumps);
        transform().SetPosition(Vector3(0, 1, 0));
        // Over 1.2 s the hop ends (0.4 s apart for three jumps) fall on frames.
        DoJump(transform(), Vector3(6, 1, 0), c.power, c.jumps, 1.2f).SetEase(Ease::Linear);
        // 72 frames for one jump, 24 for each of three; both are even, so a frame falls on the
        // middle of the hop.
        const int framesPerHop = 72 / c.jumps;
        for (int hop = 0; hop < c.jumps; ++hop) {
            float peak = 0;
            for (int f = 0; f < framesPerHop; ++f) {
                world.Step(1.0f / 60.0f);
                peak = Max(peak, transform().position().y - 1.0f);
            }
            EXPECT_NEAR(peak, c.power, 1e-3f) << "hop " << hop;
            // The last landing is left to the exact position check after the loop.
            if (hop + 1 < c.jumps) {
                EXPECT_NEAR(transform().position().y, 1.0f, 1e-3f);
            }
        }
        EXPECT_EQ(transform().position(), Vector3(6, 1, 0));
    }
}

TEST_F(TweenShapeTest, AbsoluteTurnsTakeTheShortWayRelativeTurnsTheGivenAngle) {
    // 0 -> 270 of yaw is a quarter turn back through 315.
    DoRotate(transform(), Vector3(0, 270, 0), 1).SetEase(Ease::Linear);
    // Half of the 1 s turn: 45 degrees back from 0, read as 315.
    world.RunFrames(30);
    EXPECT_NEAR(transform().eulerAngles().y, 315.0f, 0.01f);
    // Runs the first tween out, or it would write over the rotation set next.
    world.RunFrames(30);

    // A relative 360 is one whole turn, through 180 on the way.
    transform().SetRotation(Quaternion::Identity());
    DoRotate(transform(), Vector3(0, 360, 0), 1).SetEase(Ease::Linear).SetRelative();
    world.RunFrames(30);
    EXPECT_NEAR(transform().eulerAngles().y, 180.0f, 0.01f);
    world.RunFrames(30);
    EXPECT_TRUE(ApproxEqual(transform().rotation(), Quaternion::Identity(), 1e-3f));
}

}  // namespace
}  // namespace engine

// AnimationCurve evaluation.
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/math.h"

namespace engine {
namespace {

struct Sample {
    float t, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples,
                   float tolerance = 1e-5f) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, tolerance) << "at t = " << s.t;
    }
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0), 0.0f);
    EXPECT_EQ(empty.Evaluate(5), 0.0f);
    AnimationCurve one;
    one.keys = {Keyframe{2, 7, 1, 1}};
    for (float t : {-10.0f, 0.0f, 2.0f, 3.0f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
    one.postWrap = CurveWrap::Loop;
    one.preWrap = CurveWrap::PingPong;
    EXPECT_EQ(one.Evaluate(10), 7.0f);
    EXPECT_EQ(one.Evaluate(-10), 7.0f);
}

TEST(AnimationCurve, LinearAtAndBetweenKeys) {
    const AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 10);
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.Evaluate(0), 0.0f);  // exactly the key values at the keys
    EXPECT_EQ(c.Evaluate(2), 10.0f);
    ExpectSamples(c, {{0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}, {0.1f, 0.5f}});
    // Clamp wrap holds the end values.
    ExpectSamples(c, {{-1, 0}, {-100, 0}, {3, 10}, {1e6f, 10}});
    const AnimationCurve down = AnimationCurve::Linear(1, 4, 3, -2);
    ExpectSamples(down, {{1, 4}, {2, 1}, {3, -2}, {2.5f, -0.5f}});
}

TEST(AnimationCurve, ConstantAndEaseInOut) {
    const AnimationCurve k = AnimationCurve::Constant(0, 5, 3);
    ExpectSamples(k, {{-1, 3}, {0, 3}, {2.5f, 3}, {5, 3}, {9, 3}});
    const AnimationCurve e = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Zero tangents: smoothstep 3s^2 - 2s^3.
    ExpectSamples(e, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
}

TEST(AnimationCurve, HermiteUsesTangentsScaledByTheSegmentLength) {
    AnimationCurve c;
    // Segment 0..2: from 0 (leaving at slope 2) to 1 (arriving at slope -1).
    // Segment 2..3: from 1 (leaving at slope 0) to 4 (arriving at slope 3).
    c.keys = {Keyframe{0, 0, 0, 2}, Keyframe{2, 1, -1, 0}, Keyframe{3, 4, 3, 0}};
    // With s = (t - t0) / dt, m0 = out * dt, m1 = in * dt:
    //   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
    // t = 1 (s = .5): 0.5*0 + 0.125*4 + 0.5*1 + (-0.125)*(-2) = 1.25
    // t = 0.5 (s = .25): 0.140625*4 + 0.15625*1 + (-0.046875)*(-2) = 0.8125
    // t = 2.5 (s = .5): 0.5*1 + 0 + 0.5*4 + (-0.125)*3 = 2.125
    ExpectSamples(c, {{0, 0}, {2, 1}, {3, 4}, {1, 1.25f}, {0.5f, 0.8125f}, {2.5f, 2.125f}});
    EXPECT_EQ(c.Evaluate(2), 1.0f);
    EXPECT_EQ(c.Evaluate(3), 4.0f);
    // The slope leaving the first key is its out tangent.
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 2.0f, 1e-2f);
    EXPECT_NEAR((c.Evaluate(2) - c.Evaluate(2 - h)) / h, -1.0f, 1e-2f);
}

TEST(AnimationCurve, StepsFromRepeatedTimesAndInfiniteTangents) {
    AnimationCurve jump;
    jump.keys = {Keyframe{0, 0}, Keyframe{1, 0}, Keyframe{1, 5}, Keyframe{2, 5}};
    ExpectSamples(jump, {{0.5f, 0}, {0.999f, 0}, {1, 5}, {1.5f, 5}, {2, 5}});

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped;
    stepped.keys = {Keyframe{0, 1, 0, inf}, Keyframe{1, 3, inf, inf}, Keyframe{2, 6, inf, 0}};
    ExpectSamples(stepped, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 3}, {1.5f, 3}, {2, 6}, {5, 6}});
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
    loop.preWrap = CurveWrap::Loop;
    loop.postWrap = CurveWrap::Loop;
    ExpectSamples(loop, {{1.25f, 0.25f}, {2.5f, 0.5f}, {-0.25f, 0.75f}, {-1.5f, 0.5f}, {1, 1}});

    AnimationCurve ping = AnimationCurve::Linear(0, 0, 1, 1);
    ping.preWrap = CurveWrap::PingPong;
    ping.postWrap = CurveWrap::PingPong;
    ExpectSamples(ping, {{1.25f, 0.75f}, {2, 0}, {2.25f, 0.25f}, {-0.25f, 0.25f}, {-1.5f, 0.5f}});

    // Keys that do not start at 0: the cycle is [2, 4].
    AnimationCurve shifted = AnimationCurve::Linear(2, 10, 4, 20);
    shifted.postWrap = CurveWrap::Loop;
    shifted.preWrap = CurveWrap::PingPong;
    ExpectSamples(shifted, {{5, 15}, {7, 15}, {1, 15}, {0.5f, 17.5f}, {3, 15}});
    // Mixed: clamp before, loop after.
    shifted.preWrap = CurveWrap::Clamp;
    ExpectSamples(shifted, {{1, 10}, {-50, 10}, {4.5f, 12.5f}});
}

TEST(AnimationCurve, AddKeyKeepsKeysSorted) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(Keyframe{1, 10}), 0);
    EXPECT_EQ(c.AddKey(Keyframe{0, 0}), 0);
    EXPECT_EQ(c.AddKey(Keyframe{2, 20}), 2);
    EXPECT_EQ(c.AddKey(Keyframe{1, 11}), 2);  // after the key with the same time
    ASSERT_EQ(c.keys.size(), 4u);
    EXPECT_EQ(c.keys[0].time, 0.0f);
    EXPECT_EQ(c.keys[1].value, 10.0f);
    EXPECT_EQ(c.keys[2].value, 11.0f);
    EXPECT_EQ(c.keys[3].time, 2.0f);
    EXPECT_EQ(c.StartTime(), 0.0f);
    EXPECT_EQ(c.EndTime(), 2.0f);
}

}  // namespace
}  // namespace engine

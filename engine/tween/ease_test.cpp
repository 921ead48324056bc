/*
 * Checks Evaluate over the whole Ease range and ties the enum's numbers to the names held in the
 * type registry. Two tests do arithmetic on the enum value, so they rely on the numbering having
 * no gaps and on the curve families being laid out as in, out, in-out. Fixed samples then pin down
 * single curves, which the symmetry checks could not tell apart.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/tween/tween_types.h"

namespace engine {
namespace {

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Starts at 0, so Unset is covered too and must keep the same end rules as the named curves.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // Compared exactly, because tweens must land on their end values; the -0.5 and 1.5 probes
        // check that progress outside [0, 1] is held there too.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "ease " << i;
    }
}

TEST(TweenEase, NumbersMatchTheStoredOrder) {
    // Scenes store eases as numbers, so these must never move.
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    // InSine is 2 and the families are three apart, so the eighth family starts at 2 + 3 * 7 = 23.
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::InOutElastic), 25);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    EXPECT_EQ(kEaseCount, 32);
}

TEST(TweenEase, RegisteredNamesFollowTheNumbers) {
    EnsureEngineTypesRegistered();
    const std::vector<std::string>* names = TypeRegistry().EnumNames(typeid(Ease));
    ASSERT_NE(names, nullptr);
    // Asserted before indexing, since operator[] on a vector does not check its range.
    ASSERT_EQ(names->size(), static_cast<size_t>(kEaseCount));
    EXPECT_EQ((*names)[static_cast<int>(Ease::OutQuad)], "OutQuad");
    EXPECT_EQ((*names)[static_cast<int>(Ease::InElastic)], "InElastic");
    EXPECT_EQ((*names)[static_cast<int>(Ease::InOutElastic)], "InOutElastic");
    EXPECT_EQ(names->back(), "InOutBounce");
    const std::vector<std::string>* loops = TypeRegistry().EnumNames(typeid(LoopType));
    ASSERT_NE(loops, nullptr);
    EXPECT_EQ((*loops)[static_cast<int>(LoopType::Yoyo)], "Yoyo");
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, KnownValues) {
    // The numbers follow from the usual formulas: InOutCubic gives 4 * 0.25^3 = 0.0625, InExpo
    // 2^(10 * 0.5 - 10) = 0.03125, InCirc 1 - sqrt(1 - 0.36) = 0.2. Unset shares OutQuad's 0.75
    // because that is the default ease.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},
        // Elastic-in barely leaves zero, then swings below it just before the end.
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InElastic, 0.85f, -0.353553f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBack, 0.2f, -0.0464506f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
    };
    for (const Midpoint& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Each family's out curve is its in curve turned half round, and its in-out curve is point
// symmetric about (0.5, 0.5); a wrong constant or branch in any formula breaks one of these.
TEST(TweenEase, FamiliesAreMirrorImages) {
    const Ease firstIn[] = {Ease::InSine,  Ease::InQuad,  Ease::InCubic, Ease::InQuart,
                            Ease::InQuint, Ease::InExpo,  Ease::InCirc,  Ease::InElastic,
                            Ease::InBack,  Ease::InBounce};
    for (const Ease in : firstIn) {
        const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
        const Ease inOut = static_cast<Ease>(static_cast<int>(in) + 2);
        // Ten samples, 0.05 to about 0.95, keep clear of the ends, where the results are fixed at
        // 0 and 1.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For quad at 0.05 both sides are 1 - 0.95^2 = 0.0975.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f)
                << "ease " << static_cast<int>(in) << " at " << t;
            EXPECT_NEAR(Evaluate(inOut, 1.0f - t), 1.0f - Evaluate(inOut, t), 1e-4f)
                << "ease " << static_cast<int>(inOut) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace engine

// Color, Color32, Rect and LayerMask.
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

// Checked during compilation, which also holds these operators and factories to being constexpr.
// Scaling takes in alpha, so the last channel is 0.5 and not 1.
static_assert(Color::White() * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
static_assert(LayerMask::FromLayer(3).value == 8u);
// There are 32 layers, 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so an
// out-of-range layer has to give the empty mask without shifting.
static_assert(LayerMask::FromLayer(32).value == 0u);
static_assert(Rect(0, 0, 1, 1).Contains(Vector2(0, 0)));

// The comparisons are exact, so the arithmetic cases use values that floats hold exactly, such as
// 0.25 and 0.5.
TEST(Color, ConstantsAndOperators) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Color::White(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Black(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color::Red(), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::Green(), Color(0, 1, 0, 1));
    EXPECT_EQ(Color::Blue(), Color(0, 0, 1, 1));
    EXPECT_EQ(Color::Yellow(), Color(1, 1, 0, 1));
    EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color::Gray(), Color(0.5f, 0.5f, 0.5f, 1));
    // Sums are not clamped and alpha takes part: 1 + 1 gives 2 here, and 1 - 1 gives 0 in the
    // subtraction below.
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::White() - Color::Red(), Color(0, 1, 1, 0));
    // Channel by channel; blue is 0.25 * 2 = 0.5.
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 2, 0.5f),
              Color(0.25f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * 2.0f, Color(1, 2, 0.5f, 2));
    EXPECT_EQ(2.0f * Color(0.5f, 1, 0.25f, 1), Color(1, 2, 0.5f, 2));
    EXPECT_EQ(Color(1, 2, 0.5f, 2) / 2.0f, Color(0.5f, 1, 0.25f, 1));
    EXPECT_NE(Color::Red(), Color::Blue());
    EXPECT_EQ(Color::Red().WithAlpha(0.5f), Color(1, 0, 0, 0.5f));
}

TEST(Color, LerpClampsT) {
    struct Case {
        float t;
        Color expected;
    };
    // Red and alpha rise, blue falls and green is equal at both ends, so one table covers each
    // direction of change and a channel that must stay put.
    const Color a{0, 0.5f, 1, 0}, b{1, 0.5f, 0, 1};
    const Case cases[] = {
        {0, a},  {1, b}, {0.5f, {0.5f, 0.5f, 0.5f, 0.5f}}, {0.25f, {0.25f, 0.5f, 0.75f, 0.25f}},
        {-2, a}, {3, b}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_TRUE(ApproxEqual(Lerp(a, b, c.t), c.expected, 1e-6f)) << Lerp(a, b, c.t);
    }
    // Without the clamp, t = 2 runs past the end: red is 0 + 1 * 2 = 2 and blue is 1 - 1 * 2 = -1.
    EXPECT_TRUE(ApproxEqual(LerpUnclamped(a, b, 2), Color(2, 0.5f, -1, 2), 1e-6f));
}

TEST(Color32, ToColor32RoundsHalfToEven) {
    struct Case {
        float channel;
        int expected;
    };
    // The halves depend on float arithmetic. 0.3f lies slightly above 0.3, but its float product
    // with 255 rounds to exactly 76.5, which goes to the even 76; worked in double it would stay
    // above 76.5 and give 77.
    const Case cases[] = {
        {0.5f, 128},          // 127.5 -> 128 (even)
        {0.3f, 76},           // 76.5 -> 76 (even; rounding half up would give 77)
        {0.1f, 26},           // 25.5 -> 26
        {0.7f, 178},          // 178.5 -> 178
        {0.9f, 230},          // 229.5 -> 230
        {0.002f, 1},          // 0.51 -> 1
        {0.0019f, 0},         // 0.4845 -> 0
        {0.25f, 64},          // 63.75 -> 64
        {0.0f, 0},            // 0
        {1.0f, 255},          // 255
        {1.0f / 255, 1},      // 1.0000001 -> 1
        {254.0f / 255, 254},  // 254 -> 254
        {1.5f, 255},          // clamped
        {-0.2f, 0},           // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "channel " << c.channel);
        // The same value goes into all four channels, so each channel's conversion meets every
        // case.
        const Color32 k = ToColor32(Color(c.channel, c.channel, c.channel, c.channel));
        // Widened to int so that a failure prints a number and not a character.
        EXPECT_EQ(int{k.r}, c.expected);
        EXPECT_EQ(int{k.g}, c.expected);
        EXPECT_EQ(int{k.b}, c.expected);
        EXPECT_EQ(int{k.a}, c.expected);
    }
    // Different values per channel would show up channels that were swapped, which the table above
    // cannot.
    EXPECT_EQ(ToColor32(Color(1, 0.5f, 0, 0.002f)), (Color32{255, 128, 0, 1}));
    // Every byte survives a round trip through Color.
    for (int i = 0; i <= 255; ++i) {
        // The loop counts in int because a uint8_t would wrap from 255 to 0 and never end.
        const auto b = static_cast<uint8_t>(i);
        // Dividing by 255 and multiplying back can land a hair off the whole number; rounding to
        // nearest recovers it, where truncation could lose one.
        EXPECT_EQ(ToColor32(ToColor(Color32{b, b, b, b})), (Color32{b, b, b, b})) << i;
    }
}

TEST(Color32, ToColorDividesBy255) {
    // 0 / 255 and 255 / 255 are exact in float, so plain equality will do; the fractions below
    // allow for rounding.
    EXPECT_EQ(ToColor(Color32{255, 0, 255, 255}), Color(1, 0, 1, 1));
    EXPECT_EQ(ToColor(Color32{0, 0, 0, 0}), Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(ToColor(Color32{128, 0, 0, 0}).r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(ToColor(Color32{51, 0, 0, 0}).r, 0.2f);
    // A default Color32 is opaque black, like a default Color.
    EXPECT_EQ(Color32{}, (Color32{0, 0, 0, 255}));
}

TEST(Color32, LerpTruncatesTowardsZero) {
    struct Case {
        int a, b;
        float t;
        int expected;
    };
    // Falling pairs matter as much as rising ones, since the difference is then negative. For 200
    // to 100 at 0.3 the float sum rounds to exactly 170, although 0.3f is slightly more than 0.3,
    // so truncation does not drop it to 169.
    const Case cases[] = {
        {0, 255, 0.5f, 127},  // 127.5 -> 127
        {255, 0, 0.5f, 127},  // 127.5 -> 127 (truncated, not rounded)
        {10, 20, 0.55f, 15},  // 15.5 -> 15
        {0, 3, 0.999f, 2},    // 2.997 -> 2
        {0, 255, 1.0f, 255},   {0, 255, 0.0f, 0},     {0, 255, 2.0f, 255},  // t clamped
        {0, 255, -1.0f, 0},                                                 // t clamped
        {200, 100, 0.3f, 170}, {100, 100, 0.7f, 100}, {1, 0, 0.5f, 0},      // 0.5 -> 0
        {0, 1, 0.99f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        const auto a = static_cast<uint8_t>(c.a), b = static_cast<uint8_t>(c.b);
        const Color32 r = Lerp(Color32{a, a, a, a}, Color32{b, b, b, b}, c.t);
        EXPECT_EQ(int{r.r}, c.expected);
        EXPECT_EQ(int{r.g}, c.expected);
        EXPECT_EQ(int{r.b}, c.expected);
        EXPECT_EQ(int{r.a}, c.expected);
    }
    // Each channel has its own ends: 127.5 truncates to 127 for red and alpha, while green and
    // blue meet 50 and 150 exactly.
    EXPECT_EQ(Lerp(Color32{0, 100, 200, 255}, Color32{255, 0, 100, 0}, 0.5f),
              (Color32{127, 50, 150, 127}));
}

TEST(Rect, AccessorsAndMinMax) {
    // The arguments are x, y, width and height, so xMax is 1 + 10 = 11 and the centre is (1 + 5, 2
    // + 2).
    const Rect r{1, 2, 10, 4};
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 11.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(6, 4));
    EXPECT_EQ(r.size(), Vector2(10, 4));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(11, 6));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    // MinMax takes two corners, so the last two arguments are 11 and 6 here, not the size 10 and
    // 4.
    EXPECT_EQ(Rect::MinMax(1, 2, 11, 6), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(10, 4)), r);
    EXPECT_EQ(Rect(), Rect(0, 0, 0, 0));
}

// With the max edges left out, a point on the border between two adjoining rectangles belongs to
// just one of them.
TEST(Rect, ContainsIncludesMinAndExcludesMax) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},       {{5, 2.5f}, true},      {{9.999f, 4.999f}, true},
        {{10, 0}, false},     {{0, 5}, false},        {{10, 5}, false},
        {{9.999f, 5}, false}, {{-0.0001f, 1}, false}, {{1, -0.0001f}, false},
        {{0, 4.999f}, true},  {{11, 2}, false},       {{5, 100}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // Empty and negative-size rectangles contain nothing.
    EXPECT_FALSE(Rect(0, 0, 0, 0).Contains(Vector2(0, 0)));
    // A negative size is not flipped into a positive one: no x is both at least 0 and below -5.
    EXPECT_FALSE(Rect(0, 0, -5, -5).Contains(Vector2(-1, -1)));
    // Off-origin rectangle.
    EXPECT_TRUE(Rect(-3, -3, 2, 2).Contains(Vector2(-3, -3)));
    // The max x is -3 + 2 = -1, so x alone rules the point out; y = -2 is within range.
    EXPECT_FALSE(Rect(-3, -3, 2, 2).Contains(Vector2(-1, -2)));
}

TEST(Rect, Overlaps) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Covers partial overlap, one rectangle inside the other either way round, and identical ones.
    // Sharing only an edge does not count, while a corner overlap of 0.01 does.
    const Case cases[] = {
        {{5, 5, 10, 10}, true},       {{2, 2, 1, 1}, true},    {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false},  // touching the right edge
        {{0, 10, 5, 5}, false},  // touching the top edge
        {{-5, 0, 5, 5}, false},  // touching the left edge
        {{9.99f, 9.99f, 1, 1}, true}, {{20, 20, 1, 1}, false}, {{0, 0, 10, 10}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other;
        // Asked both ways round, as the answer must not depend on which rectangle is the receiver.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other;
    }
}

TEST(LayerMask, LayersAndOperators) {
    EXPECT_EQ(LayerMask{}.value, 0u);
    EXPECT_EQ(LayerMask::FromLayer(0).value, 1u);
    EXPECT_EQ(LayerMask::FromLayer(5).value, 32u);
    // Layer 31 is the top bit, which fits because the mask is unsigned.
    EXPECT_EQ(LayerMask::FromLayer(31).value, 0x80000000u);
    EXPECT_EQ(LayerMask::FromLayer(-1), LayerMask{});
    EXPECT_EQ(LayerMask::FromLayer(32), LayerMask{});
    EXPECT_EQ(LayerMask::All().value, 0xFFFFFFFFu);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_TRUE(LayerMask::All().Contains(layer)) << layer;
        EXPECT_FALSE(LayerMask{}.Contains(layer)) << layer;
        EXPECT_TRUE(LayerMask::FromLayer(layer).Contains(layer)) << layer;
        // The complement of a single layer must lack that layer, for each of the 32 bits.
        EXPECT_FALSE((~LayerMask::FromLayer(layer)).Contains(layer)) << layer;
    }
    // Even the full mask contains no layer outside 0 to 31.
    EXPECT_FALSE(LayerMask::All().Contains(-1));
    EXPECT_FALSE(LayerMask::All().Contains(32));
    const LayerMask m = LayerMask::FromLayer(1) | LayerMask::FromLayer(4);
    // Bit 1 and bit 4 give 2 + 16 = 18.
    EXPECT_EQ(m.value, 0b10010u);
    EXPECT_TRUE(m.Contains(1));
    EXPECT_TRUE(m.Contains(4));
    EXPECT_FALSE(m.Contains(2));
    EXPECT_EQ(m & LayerMask::FromLayer(4), LayerMask::FromLayer(4));
    EXPECT_EQ(m & LayerMask::FromLayer(3), LayerMask{});
    EXPECT_EQ(~LayerMask{}, LayerMask::All());
    // Layer 40 is out of range and adds nothing, so the result equals the mask of 1 and 4.
    EXPECT_EQ(LayerMask::FromLayers({1, 4, 40}), m);
    LayerMask n;
    n |= LayerMask::FromLayer(7);
    n |= LayerMask::FromLayer(8);
    // Removes one layer and keeps the rest: 128 | 256 is 384, and clearing 128 leaves 256, which
    // is layer 8.
    n &= ~LayerMask::FromLayer(7);
    EXPECT_EQ(n, LayerMask::FromLayer(8));
    EXPECT_NE(n, m);
}

}  // namespace
}  // namespace engine

#include "engine/runtime/moment_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Plain : Component {};

std::vector<Component*> Called(const MomentList& list) {
    std::vector<Component*> called;
    list.SendToEach([&](Component& c) { called.push_back(&c); });
    return called;
}

// Destroyed entries stay (never followed) until they are a quarter of the list; the flags of
// the others survive the compaction, found again by their serials.
TEST(MomentListTest, GoneEntriesAreDroppedOnceAQuarterOfTheListAndFlagsSurvive) {
    Plain c[8];
    MomentList list;
    for (uint32_t i = 0; i < 8; ++i) {
        list.Add(c[i], 10 + i * 3);
        list.SetInPlay(10 + i * 3, true);
    }
    list.SetInPlay(10 + 7 * 3, false);
    list.Forget(10 + 2 * 3);
    list.Compact();
    EXPECT_EQ(list.size(), 8u);  // one of eight: kept
    EXPECT_EQ(Called(list), (std::vector<Component*>{&c[0], &c[1], &c[3], &c[4], &c[5], &c[6]}));
    list.Forget(10 + 5 * 3);
    list.Compact();
    EXPECT_EQ(list.size(), 6u);  // two of eight: dropped
    list.SetInPlay(10 + 7 * 3, true);
    list.SetInPlay(10 + 0 * 3, false);
    list.SetInPlay(10 + 2 * 3, true);  // gone: stays out of play
    EXPECT_EQ(Called(list), (std::vector<Component*>{&c[1], &c[3], &c[4], &c[6], &c[7]}));
}

}  // namespace
}  // namespace engine

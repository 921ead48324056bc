// Composed keys must match what earlier runs stored, digit for digit.
#include "flow/progress_keys.h"

#include <gtest/gtest.h>

namespace {

// Expected keys are written out as literals instead of being built from the same parts, so a
// changed prefix or separator fails here. The indices 10 and 12 cover two digits, and 0 must give
// "0", not an empty text.
TEST(ProgressKeysTest, ComposedKeysJoinTextAndPlainDecimals) {
    struct Case {
        std::string key;
        const char* expected;
    };
    for (const Case& c : {
             Case{ProgressKeys::LevelUnlockKey(1, 3), "levels_1_3"},
             Case{ProgressKeys::LevelUnlockKey(2, 10), "levels_2_10"},
             Case{ProgressKeys::LevelUnlockKey(0, 0), "levels_0_0"},
             Case{ProgressKeys::BuyItemKey(4), "BuyItem_4"},
             Case{ProgressKeys::BuyItemKey(12), "BuyItem_12"},
             Case{ProgressKeys::ItemIndexKey(4), "4"},
             Case{ProgressKeys::ItemIndexKey(0), "0"},
             Case{ProgressKeys::RewardedButtonKey("FreeCoins", 2), "FreeCoins2"},
         }) {
        // Compares contents, as one side is a std::string; EXPECT_EQ continues after a mismatch,
        // so one run reports every wrong key.
        EXPECT_EQ(c.key, c.expected);
    }
}

}  // namespace

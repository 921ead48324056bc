/*
 * Maps scene names to mode numbers and joins prefixes and numbers into setting keys. Changing a
 * prefix or separator would orphan the values already stored.
 */
#include "flow/progress_keys.h"

namespace ProgressKeys {

int GameModeOfScene(std::string_view scene) {
    if (scene == "08_GamePlay") return 1;
    if (scene == "09_StoryMode") return 2;
    if (scene == "10_EquestrainMode") return 3;
    return 0;
}

// The index counts from 0, so the fourth level of mode 1 is "levels_1_3".
std::string LevelUnlockKey(int mode, int levelIndex) {
    return "levels_" + std::to_string(mode) + "_" + std::to_string(levelIndex);
}

std::string BuyItemKey(int itemIndex) {
    return "BuyItem_" + std::to_string(itemIndex);
}

std::string ItemIndexKey(int itemIndex) {
    return std::to_string(itemIndex);
}

std::string RewardedButtonKey(std::string_view buttonName, int buttonIndex) {
    std::string key(buttonName);
    key += std::to_string(buttonIndex);
    return key;
}

}  // namespace ProgressKeys

#pragma once
// Every key of the stored settings, named once. Readers and writers all over the game go through
// these names so a typo cannot split one value into two keys.
#include <string>
#include <string_view>

namespace ProgressKeys {

// First run and settings.
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kVibration = "Vibration";
inline constexpr std::string_view kGSound = "G_Sound";  // float, written only
inline constexpr std::string_view kGMusic = "G_Music";  // float, written only
inline constexpr std::string_view kPrivacy = "Privacy";
inline constexpr std::string_view kConsent = "Consent";
inline constexpr std::string_view kRateUsDone = "RateUsDone";

// Progress.
inline constexpr std::string_view kFirstPlay = "FirstPlay";
inline constexpr std::string_view kLevelNumber = "Level_Number";  // counted from 1
inline constexpr std::string_view kSceneNumber = "SceneNumber";   // the game mode, 1 to 3
inline constexpr std::string_view kEnvironment = "Environment";   // the chosen map's index
inline constexpr std::string_view kCash = "Cash";

// Store and customisation.
inline constexpr std::string_view kEquipedItem = "EquipedItem";
inline constexpr std::string_view kEquipeItem = "EquipeItem";
inline constexpr std::string_view kCurrentItem = "CurrentItem";
inline constexpr std::string_view kEquipedItemhorse = "EquipedItemhorse";
inline constexpr std::string_view kMainHorseSkin = "MainHorseSkin";
inline constexpr std::string_view kHeadHairHorse = "HeadHairHorse";
inline constexpr std::string_view kSaddleHorse = "SaddleHorse";
inline constexpr std::string_view kTailHairHorse = "TailHairHorse";

// Tutorials and demo. A demo button's key is its own object's name.
inline constexpr std::string_view kDemo = "Demo";
inline constexpr std::string_view kTutorial = "Tutorial";
inline constexpr std::string_view kCarTutorial = "CarTutorial";
inline constexpr std::string_view kRoboTutorial = "RoboTutorial";

// The game mode whose levels the gameplay scene `scene` plays ("08_GamePlay" 1, "09_StoryMode" 2,
// "10_EquestrainMode" 3); 0 for any other scene.
int GameModeOfScene(std::string_view scene);

// Composed keys; numbers in plain decimal, no leading zeros.
// "levels_<mode>_<levelIndex>": 1 once the level (counted from 0) is unlocked in that mode.
std::string LevelUnlockKey(int mode, int levelIndex);
// "BuyItem_<index>": 1 once the item is owned.
std::string BuyItemKey(int itemIndex);
// "<index>" alone: 1 once the item was unlocked in the item selection.
std::string ItemIndexKey(int itemIndex);
// "<buttonName><index>": 1 once that rewarded-video button's reward was earned.
std::string RewardedButtonKey(std::string_view buttonName, int buttonIndex);

}  // namespace ProgressKeys

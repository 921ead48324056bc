#pragma once
// The autoplay bot's narration: one line per event with the game time, and a summary at the end.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_screen.h"

namespace app {

// One level as the bot played it.
struct LevelRecord {
    int level = 0;
    bool complete = false;
    int attempts = 1;
    std::string loot;  // the last hooked loot's name, tier and weight; empty when none bit
    int bestCombo = 0;
    double seconds = 0;  // game time from the level's start to its outcome
    std::string coins;   // the coin counter at completion
};

// The whole run's figures for the summary.
struct SessionTotals {
    double gameSeconds = 0;  // scaled game time
    double realSeconds = 0;  // unscaled game time: the simulated seconds a person would spend
    double wallSeconds = 0;
    int fullScreenAds = 0;  // interstitials, rewarded videos and app-open ads shown
    int bannersShown = 0;   // banner and medium rectangle shows
    std::string prices;     // the tackle shop's prices as read; empty when not visited
    int rodsBought = 0;
};

class Timeline {
public:
    explicit Timeline(std::ostream& out) : out_(out) {}

    void LevelStarted(double time, int level, int attempt, std::string_view coins);
    void Cast(double time, int level, double heldSeconds);
    void FloatOnWater(double time, int level, float distance);
    void FloatAshore(double time, int level);
    void Bite(double time, int level, const LootLabel& loot, float weight);
    void Combo(double time, int level, int combo);
    void AutomaticPull(double time, int level);
    void Landed(double time, int level, std::string_view loot);
    void LevelComplete(double time, int level, std::string_view coins);
    void Claimed(double time, int level, bool withVideo);
    void NextLevel(double time, int level);
    void LevelFailed(double time, int level, std::string_view why);
    void Retry(double time, int level);
    void GaveUp(double time, int level, std::string_view why);
    void Summary(const std::vector<LevelRecord>& levels, int levelsAsked,
                 const SessionTotals& totals, bool succeeded);

    // A screen's own lines, outside the levels: a scene shown, a note.
    void Screen(double time, std::string_view what);
    void Click(double time, std::string_view label);
    // An ad's show, hide, close or outcome as the ads report it.
    void Ad(double time, std::string_view format, std::string_view action);

    // "Perch (Common, 1.84 kg)"
    static std::string LootDescription(const LootLabel& loot, float weight);

    // Any other line of the timeline.
    void Note(double time, int level, std::string_view what);

private:
    std::ostream& out_;
};

}  // namespace app

/*
 * Applies the bot's reel rules in order of precedence; the first that fits decides.
 */
#include "app/autoplay_burst.h"

#include <cmath>

namespace app {

bool ReelHeld(const MeterView& meter, float lineLoad, double fightSeconds) {
    if (lineLoad >= kLineLoadCeiling) return false;
    if (meter.shown) return meter.fill < 0.5f * (meter.zoneMin + meter.zoneMax);
    if (meter.present) return true;
    // 2.5 s leaves 0.1, so held; 2.2 s leaves 1.0, so released.
    return std::fmod(fightSeconds, static_cast<double>(kRhythmPeriodSeconds)) < kRhythmHeldSeconds;
}

}  // namespace app

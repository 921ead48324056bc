#pragma once
// When the autoplay bot holds the reel during a fight, from what the HUD shows.
#include "app/autoplay_screen.h"

namespace app {

// From this share of the line-load bar the bot lets go whatever the meter says: a line held at
// full load breaks.
inline constexpr float kLineLoadCeiling = 0.9f;

// Without a tension meter the bot reels in a steady rhythm: held for this long of every period.
inline constexpr float kRhythmHeldSeconds = 0.8f;
inline constexpr float kRhythmPeriodSeconds = 1.2f;

// Holds while the meter's fill is below the green zone's middle (the fill rises) and lets go
// above it (the fill falls), so the fill hovers in the zone and the combo builds. Before the
// meter first shows, holding is what brings it up. `lineLoad` is the load bar's share, -1 when
// none is shown; `fightSeconds` the time since the bite.
bool ReelHeld(const MeterView& meter, float lineLoad, double fightSeconds);

}  // namespace app
